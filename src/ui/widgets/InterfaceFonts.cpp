#include "InterfaceFonts.h"

namespace InterfaceFonts
{
    bool japaneseFaceInstalled()
    {
        static const auto installed = juce::Font::findAllTypefaceNames().contains (japaneseFamily);
        return installed;
    }

    juce::FontOptions options (float height, int styleFlags)
    {
        auto result = juce::FontOptions (height, styleFlags);
        // A preferred fallback is used only for characters the default typeface lacks, and in the
        // style of the font that asks for it; without the face, the system's fallback stays.
        if (japaneseFaceInstalled())
            result = result.withFallbacks ({ japaneseFamily });
        return result;
    }

    juce::Font font (float height, int styleFlags)
    {
        return juce::Font (options (height, styleFlags));
    }

    juce::Font withJapaneseFace (juce::Font f)
    {
        if (! japaneseFaceInstalled())
            return f;

        auto fallbacks = f.getPreferredFallbackFamilies();
        if (fallbacks.contains (japaneseFamily))
            return f;

        fallbacks.insert (0, japaneseFamily);
        f.setPreferredFallbackFamilies (fallbacks);
        return f;
    }
} // namespace InterfaceFonts
