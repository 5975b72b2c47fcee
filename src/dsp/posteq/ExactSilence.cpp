#include "dsp/posteq/ExactSilence.h"

#include <cstring>

namespace
{
/** Whether count bytes hold only zero bits: 64 bits at a time, with a look after every 64 bytes,
    so sound (where the first samples already tell) costs next to nothing. */
bool allBitsClear (const void* data, size_t bytes) noexcept
{
    const auto* p = static_cast<const unsigned char*> (data);
    constexpr size_t word = sizeof (std::uint64_t), stride = 8 * word;
    size_t at = 0;
    for (; at + stride <= bytes; at += stride)
    {
        std::uint64_t w[8];
        std::memcpy (w, p + at, stride);
        if ((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) != 0)
            return false;
    }
    for (; at < bytes; ++at)
        if (p[at] != 0)
            return false;
    return true;
}
} // namespace

bool ExactSilence::isSilent (const float* samples, int count) noexcept
{
    return count <= 0 || allBitsClear (samples, (size_t) count * sizeof (float));
}

bool ExactSilence::isSilent (const double* samples, int count) noexcept
{
    return count <= 0 || allBitsClear (samples, (size_t) count * sizeof (double));
}
