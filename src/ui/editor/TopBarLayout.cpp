/*
 * Computes the top bar's rectangles in one pass from right to left in priority. It first reserves
 * room at the right edge, then places the preset block, hides right-hand controls if the block
 * does not fit, and finally gives the title what is left between the logo and the block.
 */
#include "ui/editor/TopBarLayout.h"

namespace
{
int topBarHalf (int value) noexcept { return value / 2; }
} // namespace

TopBarLayout::Output TopBarLayout::compute (const Input& in)
{
    Output out;

    const auto innerW = juce::jmax (0, in.width - 20);
    const auto innerH = juce::jmax (0, in.height - 10);
    const auto rowY = topBarHalf (innerH) - 10;

    const auto hasAudio = in.hasAudioSettings;
    const auto hasMute = in.hasMute;
    const auto muteW = hasMute ? (int) (in.muteTextWidth + 0.5f) + 4 : 0;
    // Room for the indicator plus a 5 px gap and the 30 px gear. A text 60.2 px wide gives muteW
    // 64 and, with the gear, 99 reserved.
    const auto reserved = hasMute ? muteW + (hasAudio ? 35 : 0) : (hasAudio ? 30 : 0);
    const auto rightLimit = innerW + 10 - reserved;
    const auto gap = reserved > 0 ? 5 : 0;

    auto logoFits = false;
    auto logoW = 0;
    auto logoH = 0;
    auto logoY = 0;
    if (in.logoWidth > 0.0f && in.logoHeight > 0.0f)
    {
        logoH = juce::jmin (innerH - 6, 30);
        logoW = (int) (in.logoWidth / in.logoHeight * (float) logoH);
        logoY = topBarHalf (innerH) - topBarHalf (logoH) + 5;
        logoFits = logoH > 0 && innerW >= logoW + 5;
    }

    const auto titleW = in.titleTextWidth;
    const auto minPresetX = (int) titleW + (titleW > 0.0f ? 1 : 0) + 15 + (logoFits ? logoW + 5 : 0);

    constexpr int block = presetWidth + 35;
    auto presetX = juce::jmax (topBarHalf (innerW) + 10 - topBarHalf (presetWidth), minPresetX);
    if (presetX + block + gap >= rightLimit)
        presetX = rightLimit - block - gap;

    auto hideMute = false, hideAudio = false, hideBypass = false;
    if (presetX <= 10)
    {
        presetX = 10;
        const auto need = 10 + block + gap;
        auto limit = rightLimit;
        // Up to 5 px of overlap is tolerated before a control goes. At width 600 with only the
        // gear, need is 570 against a limit of 560, so the gear is hidden, the limit becomes 590
        // and BYPASS stays.
        if (need - limit > 0)
        {
            if (hasMute && need - limit > 5)
            {
                hideMute = true;
                limit = innerW + (hasAudio ? -20 : 10);
            }
            if (hasAudio && need - limit > 5)
            {
                hideAudio = true;
                limit = innerW + 10;
            }
            hideBypass = need - limit > 5;
        }
    }

    if (logoFits && presetX < logoW + 15)
    {
        presetX = logoW + 15;
        if (presetX + block + gap > rightLimit)
        {
            hideMute = hideMute || hasMute;
            hideAudio = hideAudio || hasAudio;
            hideBypass = true;
        }
    }

    auto titleSpace = juce::jmax (presetX - 5, 10) - 10;
    auto titleX = 10;

    out.logoVisible = logoFits;
    if (logoFits)
    {
        out.logo = { 10.0f, (float) logoY, (float) logoW, (float) logoH };
        const auto advance = juce::jmin (logoW + 5, titleSpace);
        titleX = 10 + advance;
        titleSpace -= advance;
    }

    const auto scale = titleW > 0.0f ? (float) titleSpace / titleW : 1.0f;
    // A 300 px title in 225 px of space is scaled by 0.75 to 18 px. The lower clamp of 9 lies
    // below the 9.25 visibility threshold, so a title shrunk that far is hidden.
    const auto fontH = juce::jlimit (9.0f, titleFontHeight, titleFontHeight * scale);
    out.titleVisible = !(titleSpace < 24 || fontH <= smallestTitleFontHeight);
    out.titleFontHeight = fontH;
    if (out.titleVisible)
        out.title = { titleX, 5, titleSpace, innerH };

    out.preset = { presetX, rowY, presetWidth, controlSize };
    out.bypassVisible = !hideBypass;
    if (out.bypassVisible)
        out.bypass = { presetX + 525, rowY, controlSize, controlSize };

    auto right = innerW + 10;
    out.muteVisible = hasMute && !hideMute;
    if (out.muteVisible)
    {
        out.mute = { right - muteW, rowY, muteW, controlSize };
        right = right - muteW - 5;
    }

    out.audioSettingsVisible = hasAudio && !hideAudio;
    if (out.audioSettingsVisible)
        out.audioSettings = { right - controlSize, rowY, controlSize, controlSize };

    return out;
}
