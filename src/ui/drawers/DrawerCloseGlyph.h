#pragma once

// The close cross of the drawers' close buttons: one white path in a 24 × 24 view box, tinted by
// the button that shows it. Any thread.

#include <juce_core/juce_core.h>

namespace DrawerCloseGlyph
{
/** The SVG text of the cross. The transparent frame keeps the glyph's box at the full view box,
    so the cross keeps its margins inside the button. */
inline juce::String svg()
{
    return R"(<svg viewBox="0 0 24 24" width="24" height="24">)"
           R"(<path d="M0 0h24v24H0z" fill="none"/>)"
           R"(<path fill="#FFFFFF" d="M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 13.41 12z"/>)"
           R"(</svg>)";
}
} // namespace DrawerCloseGlyph
