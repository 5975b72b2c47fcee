// libFuzzer target: arbitrary bytes as a curve file, read as the import reads files. A broken rule
// of CurveFileChecks aborts; the sanitizers catch memory faults, leaks and undefined behaviour on
// the way (the bytes reach the framework's string functions only once decoded).

#include "CurveFileChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto broken = CurveFileChecks::checkBytes (data, size); broken.isNotEmpty())
    {
        std::fprintf (stderr, "curve file rule broken: %s\n", broken.toRawUTF8());
        std::abort();
    }
    return 0;
}
