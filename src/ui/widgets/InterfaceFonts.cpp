#include "InterfaceFonts.h"

#include "ui/locale/LocaleManager.h"

#include <fontconfig/fontconfig.h>

namespace InterfaceFonts
{
namespace
{
    /** The font file that holds the Japanese face in a style, as fontconfig finds it; empty
        when it is not installed or is not the collection's first face (the only one a
        typeface can be made from). */
    juce::File japaneseFaceFile (const char* style)
    {
        juce::File result;

        // A configuration of our own, destroyed when done: matching against fontconfig's
        // default one would make the library build a process-wide configuration that it
        // keeps until exit.
        std::unique_ptr<FcConfig, decltype (&FcConfigDestroy)> config (FcInitLoadConfigAndFonts(), &FcConfigDestroy);
        if (config == nullptr)
            return result;

        auto* pattern = FcNameParse (reinterpret_cast<const FcChar8*> ((juce::String (japaneseFamily) + ":style=" + style).toRawUTF8()));
        if (pattern == nullptr)
            return result;

        FcConfigSubstitute (config.get(), pattern, FcMatchPattern);
        FcDefaultSubstitute (pattern);
        FcResult matchResult{};
        if (auto* match = FcFontMatch (config.get(), pattern, &matchResult))
        {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            int index = -1;
            if (FcPatternGetString (match, FC_FAMILY, 0, &family) == FcResultMatch
                && FcPatternGetString (match, FC_FILE, 0, &file) == FcResultMatch
                && FcPatternGetInteger (match, FC_INDEX, 0, &index) == FcResultMatch
                && juce::String (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (family))) == japaneseFamily
                && index == 0)
                result = juce::File (juce::String (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (file))));
            FcPatternDestroy (match);
        }
        FcPatternDestroy (pattern);
        return result;
    }

    struct JapaneseFaces
    {
        juce::File regular = japaneseFaceFile ("Regular");
        juce::File bold = japaneseFaceFile ("Bold");
        std::vector<juce::Typeface::Ptr> loaded;
        bool tried = false;
    };

    JapaneseFaces& faces()
    {
        static JapaneseFaces instance;
        return instance;
    }
} // namespace

bool japaneseFaceInstalled()
{
    return faces().regular.existsAsFile();
}

bool loadJapaneseFace()
{
    auto& f = faces();
    if (!f.tried)
    {
        f.tried = true;
        // The framework lists installed typefaces by name only from single-face font files;
        // a typeface made from the collection's data is listed by its family and style for as
        // long as it lives, which is what a font's preferred fallback looks up.
        for (const auto& file : { f.regular, f.bold })
        {
            juce::MemoryBlock data;
            if (file.existsAsFile() && file.loadFileAsData (data))
                if (auto typeface = juce::Typeface::createSystemTypefaceFor ({ static_cast<const std::byte*> (data.getData()), data.getSize() }))
                    f.loaded.push_back (typeface);
        }
    }
    return !f.loaded.empty();
}

juce::FontOptions options (float height, int styleFlags)
{
    auto result = juce::FontOptions (height, styleFlags);
    // A preferred fallback is used only for characters the default typeface lacks, and in the
    // style of the font that asks for it; without the face, the system's fallback stays.
    if (japaneseFaceInstalled())
    {
        if (LocaleManager::getInstance().getCurrentLanguage() == "jp")
            loadJapaneseFace();
        result = result.withFallbacks ({ japaneseFamily });
    }
    return result;
}

juce::Font font (float height, int styleFlags)
{
    return juce::Font (options (height, styleFlags));
}

juce::Font withJapaneseFace (juce::Font f)
{
    if (!japaneseFaceInstalled())
        return f;

    if (LocaleManager::getInstance().getCurrentLanguage() == "jp")
        loadJapaneseFace();

    auto fallbacks = f.getPreferredFallbackFamilies();
    if (fallbacks.contains (japaneseFamily))
        return f;

    fallbacks.insert (0, japaneseFamily);
    f.setPreferredFallbackFamilies (fallbacks);
    return f;
}
} // namespace InterfaceFonts
