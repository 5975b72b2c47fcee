#include "PresetDialogFrame.h"

#include "ui/editor/DialogCard.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"

namespace PresetDialogFrame
{
juce::Rectangle<int> centredBounds (juce::Rectangle<int> hostArea, int dialogWidth, int dialogHeight) noexcept
{
    const auto w = juce::jmin (hostArea.getWidth() - 32, dialogWidth);
    const auto h = juce::jmin (hostArea.getHeight() - 32, dialogHeight);
    return { hostArea.getCentreX() - w / 2, hostArea.getCentreY() - h / 2, w, h };
}

void show (juce::Component& host, juce::Component& dialog)
{
    dialog.setVisible (true);
    host.addChildComponent (dialog);
    dialog.centreWithSize (juce::jmin (host.getWidth() - 32, dialog.getWidth()), juce::jmin (host.getHeight() - 32, dialog.getHeight()));
    dialog.toFront (true);
}

void detachAndPost (juce::Component& dialog, std::function<void()> call)
{
    if (auto* parent = dialog.getParentComponent())
        parent->removeChildComponent (&dialog);

    juce::MessageManager::callAsync ([call = std::move (call)]
                                     {
        if (call)
            call(); });
}

juce::Colour background()
{
    return Palette::get (Palette::dialogBackground);
}

juce::Colour textColour (float alpha)
{
    return DialogCard::textColour (alpha);
}

void paintCard (juce::Graphics& g, int width, int height, const juce::String& title, float glowHeight)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.fillAll (background());

    juce::ColourGradient border (Palette::get (Palette::baseAccentSecondary), 2.0f, 2.0f, Palette::get (Palette::dialogBorderEnd), w - 2.0f, h - 2.0f, false);
    border.addColour (0.5, Palette::get (Palette::dialogBorderGradientMid));
    g.setGradientFill (border);
    g.drawRoundedRectangle (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 10.0f, 2.0f);

    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::dialogGlowInner), w * 0.5f, h * 0.3f, Palette::get (Palette::dialogGlowOuter), w, h * 0.3f, true));
    g.fillRect (0, 0, width, glowHeight >= 1.0f ? height : (int) (glowHeight * h));

    g.setFont (InterfaceFonts::font (24.0f, juce::Font::bold));
    g.setColour (textColour (1.0f));
    drawFittedLine (g, title, juce::Rectangle<float> (20.0f, 15.0f, juce::jmax (0.0f, w - 40.0f), 35.0f), juce::Justification::centredTop);
}

void paintMessage (juce::Graphics& g, int width, const juce::String& message)
{
    g.setFont (InterfaceFonts::font (16.0f));
    g.setColour (textColour (0.85f));
    g.drawFittedText (message, juce::Rectangle<int> (30, 70, juce::jmax (0, width - 60), 100), juce::Justification::centred, 4);
}
} // namespace PresetDialogFrame
