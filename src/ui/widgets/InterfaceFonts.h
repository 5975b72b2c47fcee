#pragma once

// The fonts of the interface: the default typeface at a height and style, with Japanese text
// drawn in the Japanese face of Noto Sans CJK (Debian's fonts-noto-cjk) in the same weight as the
// Latin text beside it, so kana and kanji stay bold in a bold caption and Han characters take their
// Japanese forms. Latin, Cyrillic and accented text keep the default typeface. Without the
// Japanese face the system's own fallback (any installed CJK face) draws them, as before.
//
// Panels create their fonts here (or pass fonts they got elsewhere through withJapaneseFace)
// instead of constructing juce::FontOptions directly:
//
//     g.setFont (InterfaceFonts::font (14.0f, juce::Font::bold));
//     label.setFont (InterfaceFonts::font (12.0f));
//
// Message thread, like all font use of the interface.

#include <juce_graphics/juce_graphics.h>

namespace InterfaceFonts
{
/** The family that draws Japanese text. */
inline constexpr const char* japaneseFamily = "Noto Sans CJK JP";

/** Whether the Japanese face is installed (looked up once per process). */
bool japaneseFaceInstalled();

/** Makes the Japanese face available to the fonts' fallback (loaded once per process, about
    40 MB, so only when needed): the interface fonts load it themselves while Japanese is the
    interface language; fonts made earlier pick it up when they next draw. True when the face
    could be loaded. */
bool loadJapaneseFace();

/** The default typeface at a height (in JUCE's font-height units) and style flags
    (juce::Font::plain, bold, italic), with the Japanese face preferred for Japanese text. */
juce::FontOptions options (float height, int styleFlags = juce::Font::plain);

/** options as a font. */
juce::Font font (float height, int styleFlags = juce::Font::plain);

/** A font made elsewhere (by a look-and-feel, a label or an owner) with the Japanese face
    preferred for Japanese text; everything else about it is kept. */
juce::Font withJapaneseFace (juce::Font font);
} // namespace InterfaceFonts
