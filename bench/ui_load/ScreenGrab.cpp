/*
 * Copies the X root window pixel by pixel into a JUCE image and encodes it as PNG, releasing the X
 * objects before it touches the file.
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ScreenGrab
{
bool saveScreen (const juce::File& file)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    const auto screen = DefaultScreen (display);
    const auto root = RootWindow (display, screen);
    const auto width = DisplayWidth (display, screen);
    const auto height = DisplayHeight (display, screen);
    auto* ximage = XGetImage (display, root, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);
    if (ximage == nullptr)
    {
        XCloseDisplay (display);
        return false;
    }

    juce::Image image (juce::Image::RGB, width, height, false);
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto value = XGetPixel (ximage, x, y);
                // The shifts fit red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
                // 0x336699 becomes 0x33, 0x66, 0x99.
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value & ximage->red_mask) >> 16), (juce::uint8) ((value & ximage->green_mask) >> 8), (juce::uint8) (value & ximage->blue_mask)));
            }
    }
    XDestroyImage (ximage);
    XCloseDisplay (display);

    // A juce::FileOutputStream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace ScreenGrab
