// The gallery: builds one page of the interface in a real window and writes it as a PNG, so it can
// be looked at under Xvfb. A test program; not part of the product.
//
//   trueform_gallery list
//   trueform_gallery <page> [output.png] [--light] [--theme 1..10] [--lang jp] [--settle-ms 800] [--hold-ms 0] [extra…]
//
// --hold-ms keeps the window open after the picture, for screenshots of the whole screen
// (import -window root) or of menus and windows the page opens.

#include "GalleryPage.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"

#include <iostream>

// Holds a table of named interface pages and renders one of them to a PNG. Registration objects at
// namespace scope in the page sources fill the table before main looks a name up. main then parses
// the options, applies theme and language, and only after that builds the page, so its constructor
// already sees both. The page goes into a real window, its optional settle step runs, the message
// loop turns for the settle time, and the snapshot is written.
std::map<juce::String, GalleryPage>& galleryPages()
{
    // Built on the first call, because registrations in other source files run during static
    // initialisation in no fixed order and a namespace-scope map might not exist yet.
    static std::map<juce::String, GalleryPage> pages;
    return pages;
}

GalleryPageRegistration::GalleryPageRegistration (const juce::String& name, GalleryPage page)
{
    // Assigning through the index means a second page with the same name replaces the first.
    galleryPages()[name] = std::move (page);
}

GalleryPageRegistration::GalleryPageRegistration (const juce::String& name,
                                                  std::function<std::unique_ptr<juce::Component> (const GalleryOptions&)> create)
    : GalleryPageRegistration (name, GalleryPage{ std::move (create), {} })
{
}

void applyGalleryTheme (const GalleryOptions& options)
{
    ThemeSeeds seeds;
    // The option counts from 1 and the presets from 0, so --theme 3 takes preset 2. Zero, which
    // non-numeric text also gives, falls through to the light or default seeds.
    if (options.factoryTheme >= 1 && options.factoryTheme <= factoryThemePresetCount)
        seeds = factoryThemePreset (options.factoryTheme - 1);
    else if (options.light)
    {
        seeds.backgroundBase = juce::Colour (0xFFF2F0F5);
        seeds.sunlightPanelBacking = true;
    }
    Theme::ThemeManager::getInstance().setSeeds (seeds);
}

namespace
{
struct GalleryWindow : juce::DocumentWindow
{
    GalleryWindow()
        : juce::DocumentWindow ("Trueform gallery", juce::Colours::black, 0, true)
    {
    }
    // main owns the window on its stack and ends by time, so a close request does nothing.
    void closeButtonPressed() override {}
};

int usage()
{
    std::cerr << "usage: trueform_gallery list | <page> [output.png] [--light] [--theme 1..10] [--lang code] "
                 "[--settle-ms n] [--hold-ms n] [extra...]\n";
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that it is destroyed last, after the window and the page.
    const juce::ScopedJuceInitialiser_GUI juce;

    if (argc < 2)
        return usage();

    const juce::String pageName (argv[1]);
    if (pageName == "list")
    {
        for (const auto& [name, page] : galleryPages())
            std::cout << name << "\n";
        return 0;
    }

    const auto found = galleryPages().find (pageName);
    if (found == galleryPages().end())
    {
        std::cerr << "no page named " << pageName << " (trueform_gallery list)\n";
        return 2;
    }

    GalleryOptions options;
    juce::String outputName = pageName + ".png";
    int settleMs = 800, holdMs = 0;
    // An option with a value consumes two arguments. Given last, without its value, it lands in
    // extra, whose order matters because pages read extra[0].
    for (int i = 2; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--light")
            options.light = true;
        else if (arg == "--theme" && i + 1 < argc)
            options.factoryTheme = juce::String (argv[++i]).getIntValue();
        else if (arg == "--lang" && i + 1 < argc)
            options.language = argv[++i];
        else if (arg == "--settle-ms" && i + 1 < argc)
            settleMs = juce::String (argv[++i]).getIntValue();
        else if (arg == "--hold-ms" && i + 1 < argc)
            holdMs = juce::String (argv[++i]).getIntValue();
        else if (arg.endsWithIgnoreCase (".png"))
            outputName = arg;
        else
            options.extra.add (arg);
    }

    applyGalleryTheme (options);
    if (!LocaleManager::getInstance().loadEmbeddedLanguage (options.language))
    {
        std::cerr << "unknown language " << options.language << "\n";
        return 2;
    }

    auto content = found->second.create (options);
    if (content == nullptr)
        return 1;

    GalleryWindow window;
    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (0);
    // The window resizes itself to the page but does not delete it; the unique_ptr stays the
    // owner.
    window.setContentNonOwned (content.get(), true);
    window.setTopLeftPosition (0, 0);
    window.setVisible (true);
    if (found->second.settle)
        found->second.settle (*content);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);

    const auto image = content->createComponentSnapshot (content->getLocalBounds(), true, 1.0f);
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (outputName);
    // FileOutputStream appends to an existing file, so an old picture left in place would stay in
    // front of the new data.
    output.deleteFile();
    {
        // The inner scope closes the stream before the path is printed.
        juce::FileOutputStream stream (output);
        juce::PNGImageFormat png;
        if (!stream.openedOk() || !png.writeImageToStream (image, stream))
        {
            std::cerr << "could not write " << output.getFullPathName() << "\n";
            return 1;
        }
    }
    std::cout << output.getFullPathName() << "\n";

    if (holdMs > 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (holdMs);

    // Detach the page first, or the window would still point at a deleted component.
    window.clearContentComponent();
    content.reset();
    return 0;
}
