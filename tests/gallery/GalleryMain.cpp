// The widget gallery: builds every widget of the kit in a few states on one page and writes the
// page as a PNG, so the kit can be looked at under Xvfb. A test program; not part of the product.
//
//   trueform_gallery [output.png] [light]

#include "WidgetGallery.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "gallery.png");
    const auto light = argc > 2 && juce::String (argv[2]) == "light";

    const auto image = renderWidgetGallery (light);
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << output.getFullPathName() << "\n";
    return 0;
}
