/*
 * Assembles a themed modal window around JUCE's audio device selector, paints it from the palette
 * and tears it down again. The show method nests selector, content and wrapper from the inside out
 * and hands the wrapper to a dialog window, which then owns the tree. The caller keeps a safe
 * pointer to the window and the look-and-feel between calls, and closeDialog and
 * applyDialogColours work on that pair. Text colours are derived from the fills beneath them, so a
 * fill and its derived text must change together. Component IDs set during construction let
 * registerDemoTargets find the parts later.
 */
#include "ui/drawers/NativeAudioSettingsDialog.h"

#include "standalone/CustomStandaloneFilterWindow.h"
#include "ui/drawers/AudioSettingsControlDrawing.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float nativeOutlineWidth = 1.4f;
constexpr float nativeControlFontHeight = 14.0f;
constexpr float nativeCloseFontHeight = 11.0f;
constexpr float nativeTitleFontHeight = 18.0f;
constexpr float nativeGroupTitleHeight = 15.0f;
constexpr int nativeCloseButtonSide = 22;
constexpr int nativeMuteRowHeight = 30;
// Black at 0x40 of 0xFF, about a quarter. The wrapper's paint uses it and nativeContentFill counts
// it in, so changing the value here also changes the text colours computed for the content.
constexpr juce::uint32 nativeWrapperWash = 0x40000000;
// Raised in the look-and-feel's constructor and lowered in its destructor. It is a plain int
// without locking, hence the thread rule.
int liveNativeAudioLookAndFeels = 0; // message thread only

juce::Colour nativeColour (Palette::Id id) { return Palette::get (id); }
juce::Colour nativeDialogSurface() { return nativeColour (Palette::dialogBackground); }
juce::Colour nativeSurface() { return nativeColour (Palette::controlBaseFill); }
juce::Colour nativePrimary() { return nativeColour (Palette::accentColour); }
juce::Colour nativeSecondary() { return nativeColour (Palette::baseAccentSecondary); }
juce::Colour nativeAccent() { return nativeColour (Palette::dialogBorderMid); }
// Alpha 0xF2 leaves about 5 percent of what lies below visible, which is why nativeMenuFill
// composites this colour over the dialog fill instead of using it alone.
juce::Colour nativePopupBackground() { return nativeColour (Palette::baseDarkBackground).withAlpha ((juce::uint8) 0xF2); }

Readable::Fill nativeDialogFill() { return Readable::Fill (nativeDialogSurface()); }
/** What the content's texts lie on: the dialog surface, or the paused background under its wash. */
Readable::Fill nativeContentFill()
{
    // The look-and-feel is not told whether the wrapper has a background, so the fill takes in
    // both surfaces and the text colour is chosen with both in view.
    return Readable::Fill::over (nativeDialogFill(), juce::Colour (nativeWrapperWash))
           + Readable::Fill::over (KitColours::surface(), juce::Colour (nativeWrapperWash));
}
Readable::Fill nativeSurfaceFill() { return Readable::Fill::over (nativeContentFill(), nativeSurface()); }
Readable::Fill nativeMenuFill() { return Readable::Fill::over (nativeDialogFill(), nativePopupBackground()); }
// A highlighted menu row has three layers: the accent over the menu background over the dialog
// surface.
Readable::Fill nativePrimaryFill() { return Readable::Fill::over (nativeMenuFill(), nativePrimary()); }

juce::Colour nativeTextOn (const Readable::Fill& fill, juce::uint8 alpha = 0xFF)
{
    // The alpha goes onto the palette colour before the readability step, so that step sees the
    // text as faint as the caller asked for.
    return Readable::textColour (nativeColour (Palette::textPrimary).withAlpha (alpha), fill);
}

/** The three-stop gradient of the border and the title bar's edges. */
juce::ColourGradient nativeBorderGradient (float width, float height)
{
    // The gradient line runs from the top left to the bottom right corner of the given size, with
    // the accent added halfway. Callers must therefore pass the size of the area they paint, or
    // the end colour falls outside it or is reached too early.
    juce::ColourGradient gradient (nativeSecondary(), 0.0f, 0.0f, nativeColour (Palette::dialogBorderEnd), width, height, false);
    gradient.addColour (0.5, nativeAccent());
    return gradient;
}

bool isNativeCloseButton (const juce::Button& button)
{
    // The button is recognised by its text alone, so another text button labelled "X" under this
    // look-and-feel would also get the close button's shape and smaller font.
    return button.getButtonText() == NativeAudioSettingsDialog::NativeAudioLookAndFeel::closeButtonText;
}

// Colours set on the window itself take precedence over the look-and-feel's table, so refreshing
// the table alone would leave these two as they were. That is why both show and applyDialogColours
// call this.
void applyNativeWindowColours (juce::DialogWindow& window)
{
    window.setColour (juce::ResizableWindow::backgroundColourId, nativeDialogSurface());
    window.setColour (juce::DocumentWindow::textColourId, nativeTextOn (nativeDialogFill()));
}
} // namespace

//==============================================================================
NativeAudioSettingsDialog::NativeAudioLookAndFeel::NativeAudioLookAndFeel()
{
    ++liveNativeAudioLookAndFeels;
    // The qualified name states what holds anyway during construction: this class's version runs,
    // not an override in a subclass.
    NativeAudioLookAndFeel::refreshTheme();
}

NativeAudioSettingsDialog::NativeAudioLookAndFeel::~NativeAudioLookAndFeel()
{
    --liveNativeAudioLookAndFeels;
}

int NativeAudioSettingsDialog::NativeAudioLookAndFeel::getNumLiveInstances() noexcept
{
    return liveNativeAudioLookAndFeels;
}

// Only the table is overwritten, so this can be called again after a palette change. Components
// that copied a colour from it earlier keep the old one until they are told of a look-and-feel
// change, as applyDialogColours does.
void NativeAudioSettingsDialog::NativeAudioLookAndFeel::refreshTheme()
{
    // Two text colours are needed because the controls bring their own surface, while labels,
    // toggles and group titles lie directly on the content.
    const auto surfaceText = nativeTextOn (nativeSurfaceFill());
    const auto contentText = nativeTextOn (nativeContentFill());

    setColour (juce::ResizableWindow::backgroundColourId, nativeDialogSurface());
    setColour (juce::ComboBox::backgroundColourId, nativeSurface());
    setColour (juce::ComboBox::textColourId, surfaceText);
    setColour (juce::ComboBox::arrowColourId, surfaceText);
    setColour (juce::ComboBox::outlineColourId, nativeSecondary());
    setColour (juce::ComboBox::focusedOutlineColourId, nativePrimary());
    setColour (juce::PopupMenu::backgroundColourId, nativePopupBackground());
    setColour (juce::PopupMenu::textColourId, nativeTextOn (nativeMenuFill()));
    setColour (juce::PopupMenu::highlightedTextColourId, nativeTextOn (nativePrimaryFill()));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, nativePrimary());
    setColour (juce::Label::textColourId, contentText);
    // Fully transparent, so a label shows the content behind it; this is why its text is matched
    // to the content fill and not to the control surface.
    setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::TextButton::buttonColourId, nativeSurface());
    setColour (juce::TextButton::buttonOnColourId, nativePrimary());
    setColour (juce::TextButton::textColourOffId, surfaceText);
    setColour (juce::TextButton::textColourOnId, nativeTextOn (Readable::Fill::over (nativeContentFill(), nativePrimary())));
    setColour (juce::ListBox::backgroundColourId, nativeSurface());
    setColour (juce::ListBox::textColourId, surfaceText);
    setColour (juce::ListBox::outlineColourId, nativeSecondary());
    setColour (juce::ToggleButton::textColourId, contentText);
    setColour (juce::ToggleButton::tickColourId, Readable::graphicColour (nativePrimary(), nativeContentFill()));
    // A fixed grey: unlike its neighbours it does not follow the palette.
    setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xFF555555));
    setColour (juce::AlertWindow::backgroundColourId, nativeDialogSurface());
    setColour (juce::AlertWindow::textColourId, nativeTextOn (nativeDialogFill()));
    setColour (juce::AlertWindow::outlineColourId, nativeSecondary());
    setColour (juce::ScrollBar::backgroundColourId, nativeSurface());
    setColour (juce::ScrollBar::trackColourId, nativeSurface());
    setColour (juce::ScrollBar::thumbColourId, nativeSecondary());
    setColour (juce::GroupComponent::outlineColourId, nativeSecondary());
    setColour (juce::GroupComponent::textColourId, contentText);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    AudioSettingsControlDrawing::drawPillComboBox (g, width, height, box, nativeSecondary(), nativePrimary(), nativeOutlineWidth, { 8.0f, 7.0f });
}

juce::Font NativeAudioSettingsDialog::NativeAudioLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return InterfaceFonts::font (nativeControlFontHeight, juce::Font::bold);
}

juce::Font NativeAudioSettingsDialog::NativeAudioLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (nativeControlFontHeight, juce::Font::bold);
}

juce::Font NativeAudioSettingsDialog::NativeAudioLookAndFeel::getLabelFont (juce::Label&)
{
    return InterfaceFonts::font (nativeControlFontHeight);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                                                                           bool, bool, const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // The order of the alpha differs on purpose of effect: the first ink is made readable and then
    // thinned to 0x33, about 20 percent, while the second goes through the readability step with
    // its alpha of 0x80 already set.
    const AudioSettingsControlDrawing::MenuRowInks inks { nativeTextOn (nativeMenuFill()).withAlpha ((juce::uint8) 0x33),
                                                          nativeTextOn (nativeMenuFill(), 0x80) };
    // Tick state, submenu flag, shortcut text, icon and custom text colour are not passed on, so a
    // menu that relies on them shows none of them here.
    AudioSettingsControlDrawing::drawMenuRow (g, *this, area, isSeparator, isActive, isHighlighted, text, inks, getPopupMenuFont(), minimumCaptionScale);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    // The size is one pixel short so that a body starting at 0.5 keeps a one-pixel outline inside
    // the button: 22 pixels give 21, the body spans 0.5 to 21.5 and the stroke 0 to 22.
    const auto fw = juce::jmax (0.0f, (float) button.getWidth() - 1.0f);
    const auto fh = juce::jmax (0.0f, (float) button.getHeight() - 1.0f);
    const auto text = nativeColour (Palette::textPrimary);

    if (isNativeCloseButton (button))
    {
        const auto body = juce::Rectangle<float> (0.5f, 0.5f, fw, fh);
        // The same two washes are written out in createDocumentWindowButton, where the "X" gets
        // its colour. Change them in both places, or the text is matched to a background that is
        // no longer painted.
        const auto wash = juce::Colour (highlighted ? 0x55000000u : 0x33000000u);
        g.setColour (wash);
        g.fillRoundedRectangle (body, 12.0f);
        const auto under = Readable::Fill::over (nativeDialogFill(), wash);
        // The outline is matched to the wash just painted over the title bar, so it is worked out
        // anew for the hovered and the normal state.
        g.setColour (Readable::graphicColour (highlighted ? text : text.withAlpha ((juce::uint8) 0xAA), under));
        g.drawRoundedRectangle (body, 12.0f, 1.0f);
        return;
    }

    // The wider inset makes room for the 1.4-pixel outline: for a width of 80, fw is 79, the body
    // spans 1.2 to 78.8 and the stroke 0.5 to 79.5.
    const auto body = juce::Rectangle<float> (1.2f, 1.2f, juce::jmax (0.0f, fw - 1.4f), juce::jmax (0.0f, fh - 1.4f));
    const auto from = juce::Point<float> (0.5f, 0.5f);
    const auto to = juce::Point<float> (fw + 0.5f, fh + 0.5f);
    // A button held down looks the same as one that is toggled on, and this state wins over
    // hovering.
    const auto on = down || button.getToggleState();
    if (on)
        g.setGradientFill (juce::ColourGradient (nativePrimary(), from, nativeColour (Palette::accentPrimaryLight).withAlpha ((juce::uint8) 0xE6), to, false));
    else if (highlighted)
        g.setGradientFill (juce::ColourGradient (nativePrimary(), from, nativeColour (Palette::accentPrimaryLight).withAlpha ((juce::uint8) 0xB2), to, false));
    else
        g.setColour (nativeSurface());
    // Half the height as corner radius turns the ends into half circles and makes the pill shape
    // at any height.
    g.fillRoundedRectangle (body, fh / 2.0f);

    if (on)
        g.setGradientFill (juce::ColourGradient (nativeColour (Palette::pressedOutlineStart), from, nativeColour (Palette::activeOutlineEnd), to, false));
    else
        g.setGradientFill (juce::ColourGradient (nativeSecondary(), from, nativePrimary(), to, false));
    g.drawRoundedRectangle (body, fh / 2.0f, nativeOutlineWidth);
}

juce::Font NativeAudioSettingsDialog::NativeAudioLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    // The button height is ignored, so the font size stays fixed however tall the button is laid
    // out.
    return InterfaceFonts::font (isNativeCloseButton (button) ? nativeCloseFontHeight : nativeControlFontHeight, juce::Font::bold);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawResizableWindowBorder (juce::Graphics& g, int width, int height, const juce::BorderSize<int>&, juce::ResizableWindow&)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (nativeDialogSurface());
    // The whole window is filled first, because the border and the glow below are painted over it
    // and the glow is translucent.
    g.fillRect (0.0f, 0.0f, w, h);
    g.setGradientFill (nativeBorderGradient (w, h));
    // JUCE draws the thickness inwards, so the line covers pixels 1 to 3 and the outermost pixel
    // keeps the surface colour.
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f)), 2.0f);
    // A radial glow: the distance between the two points is its radius, 0.6 of the height, so 300
    // pixels for a height of 500. It fades from alpha 0x20, about 13 percent, to nothing, and
    // stays clear beyond the radius.
    g.setGradientFill (juce::ColourGradient (nativeAccent().withAlpha ((juce::uint8) 0x20), w / 2.0f, h / 2.0f,
                                             nativeAccent().withAlpha ((juce::uint8) 0x00), w / 2.0f + 0.6f * h, h / 2.0f, true));
    g.fillRect (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f));
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height, int, int, const juce::Image*, bool)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (nativeDialogSurface());
    g.fillRect (0.0f, 0.0f, w, h);
    g.setGradientFill (nativeBorderGradient (w, h));
    // The top, left and right edges share one gradient across the bar, so the colours meet at the
    // corners. The bottom gets a thinner line with its own gradient.
    g.fillRect (0.0f, 0.0f, w, 2.0f);
    g.fillRect (0.0f, 0.0f, 2.0f, h);
    g.fillRect (w - 2.0f, 0.0f, 2.0f, h);
    g.setGradientFill (juce::ColourGradient (nativeSecondary(), 0.0f, h - 1.0f, nativePrimary(), w, h - 1.0f, false));
    g.fillRect (0.0f, h - 1.0f, w, 1.0f);

    // The title stays clear of the close button on the right and, to stay centred, as far from
    // the left edge.
    const auto reserve = (float) (nativeCloseButtonSide + 8);
    g.setColour (nativeTextOn (nativeDialogFill()));
    g.setFont (InterfaceFonts::font (nativeTitleFontHeight, juce::Font::bold));
    // The reserve is 22 + 8 = 30 pixels on each side, so a bar 474 pixels wide leaves 414 for the
    // title.
    drawFittedLine (g, window.getName(), { reserve, 0.0f, juce::jmax (0.0f, w - 2.0f * reserve), h }, juce::Justification::centred);
}

juce::Button* NativeAudioSettingsDialog::NativeAudioLookAndFeel::createDocumentWindowButton (int buttonType)
{
    if (buttonType != juce::DocumentWindow::closeButton)
        return juce::LookAndFeel_V4::createDocumentWindowButton (buttonType);

    // The caller takes ownership of the returned button, as JUCE expects from this factory method.
    auto* button = new juce::TextButton (closeButtonText);
    // The text colour is set once while the wash changes on hover, so it is chosen against both
    // washes together. It is stored in the button, so a new palette reaches it only when JUCE
    // creates the button again.
    const auto ink = nativeTextOn (Readable::Fill::over (nativeDialogFill(), juce::Colour (0x55000000u)) + Readable::Fill::over (nativeDialogFill(), juce::Colour (0x33000000u)));
    button->setColour (juce::TextButton::textColourOffId, ink);
    button->setColour (juce::TextButton::textColourOnId, ink);
    return button;
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                                                                      juce::Button*, juce::Button*, juce::Button* closeButton, bool)
{
    // The button starts 26 pixels from the right end and is 22 wide, which leaves 4 pixels free at
    // the edge and 4 towards the title's 30-pixel reserve. The request for buttons on the left is
    // ignored.
    if (closeButton != nullptr)
        closeButton->setBounds (titleBarX + titleBarW - 26, titleBarY + (titleBarH - nativeCloseButtonSide) / 2, nativeCloseButtonSide, nativeCloseButtonSide);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text, const juce::Justification&, juce::GroupComponent& group)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setGradientFill (juce::ColourGradient (nativeSecondary(), 3.0f, 7.5f, nativePrimary(), w - 3.0f, h - 3.0f, false));
    // The top edge lies at 7.5, half the 15-pixel title height, so the title sits centred on the
    // line. The height loses 10.5 to end 3 pixels above the bottom.
    g.drawRect (juce::Rectangle<float> (3.0f, 7.5f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 10.5f)), 1.0f);
    if (text.isEmpty())
        return;

    const auto font = InterfaceFonts::font (nativeGroupTitleHeight, juce::Font::bold);
    const auto titleWidth = juce::GlyphArrangement::getStringWidth (font, text) + 8.0f;
    g.setColour (nativeDialogSurface());
    // Covers the stretch of the top edge behind the title, which would otherwise run through the
    // letters. A text 60 pixels wide gives a titleWidth of 68, a patch from 5 to 77 and a text box
    // from 7 to 75.
    g.fillRect (5.0f, 0.0f, titleWidth + 4.0f, nativeGroupTitleHeight);
    g.setColour (group.findColour (juce::GroupComponent::textColourId));
    g.setFont (font);
    drawFittedLine (g, text, { 7.0f, 0.0f, (float) juce::roundToInt (titleWidth), nativeGroupTitleHeight }, juce::Justification::centredLeft);
}

//==============================================================================
NativeAudioSettingsDialog::AudioSettingsContent::AudioSettingsContent (std::unique_ptr<juce::AudioDeviceSelectorComponent> selectorToOwn, bool initiallyMuted)
    : selector (std::move (selectorToOwn))
{
    // The IDs set here and in the wrapper are what registerDemoTargets searches for, so they must
    // stay in step with its lookups.
    setComponentID (contentComponentId);
    selector->setComponentID (deviceSelectorComponentId);
    addAndMakeVisible (*selector);

    // The text is set once; the dialog is rebuilt at each opening anyway.
    muteToggle.setButtonText (LocaleManager::getInstance().translate ("mute_audio_input"));
    muteToggle.setComponentID (muteInputComponentId);
    // Set silently and before onClick exists, so building the dialog cannot write the mute state
    // back to the standalone window.
    muteToggle.setToggleState (initiallyMuted, juce::dontSendNotification);
    muteToggle.onClick = [this]
    {
        // The window is looked up at each click instead of being kept, so no old pointer is used.
        // Without one, the click changes only the toggle.
        if (auto* window = CustomStandaloneFilterWindow::currentWindow)
            window->setInputMuted (muteToggle.getToggleState());
    };
    addAndMakeVisible (muteToggle);

    // The selector fits its own height to its rows as soon as it is laid out; the content keeps the
    // height it was built for.
    setSize (selector->getWidth(), contentHeight);
}

void NativeAudioSettingsDialog::AudioSettingsContent::resized()
{
    auto area = getLocalBounds();
    // At the built height of 400, the row takes 30 and the gap 10, which leaves the selector its
    // 360. In a lower area the row is served first, then the gap, then the selector.
    auto row = area.removeFromTop (juce::jmin (area.getHeight(), nativeMuteRowHeight));
    muteToggle.setBounds (5, row.getY(), juce::jmax (0, row.getWidth() - 10), row.getHeight());
    area.removeFromTop (juce::jmin (area.getHeight(), 10));
    selector->setBounds (area);
}

//==============================================================================
NativeAudioSettingsDialog::BorderedContentWrapper::BorderedContentWrapper (std::unique_ptr<AudioSettingsContent> contentToOwn, juce::AudioProcessorValueTreeState* state)
    : content (std::move (contentToOwn))
{
    setComponentID (wrapperComponentId);
    // Without a state there is no background component, and resized and paint both test for that.
    if (state != nullptr)
    {
        background = std::make_unique<DynamicBackgroundContainer> (*state, true);
        addAndMakeVisible (*background);
        background->toBack();
    }

    viewport.setComponentID (viewportComponentId);
    // Passing false leaves ownership with the content member; the viewport must not delete it as
    // well.
    viewport.setViewedComponent (content.get(), false);
    // Only vertical scrolling is offered, since the wrapper's width is derived from the content's.
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (scrollBarThickness);
    addAndMakeVisible (viewport);

    // The 450-pixel content gives a width of 474. The viewport is then 464 - 24 = 440 pixels high,
    // so the 400-pixel content fits without scrolling.
    setSize (content->getWidth() + 2 * viewportInset, wrapperHeight);
}

NativeAudioSettingsDialog::BorderedContentWrapper::~BorderedContentWrapper()
{
    // The viewport lets go of the content while it still exists, so it never refers to a deleted
    // component. Keep this ahead of the reset.
    viewport.setViewedComponent (nullptr, false);
    content.reset();
    background.reset();
}

void NativeAudioSettingsDialog::BorderedContentWrapper::resized()
{
    if (background != nullptr)
        background->setBounds (getLocalBounds());
    viewport.setBounds (viewportInset, viewportInset, juce::jmax (0, getWidth() - 2 * viewportInset), juce::jmax (0, getHeight() - 2 * viewportInset));
}

void NativeAudioSettingsDialog::BorderedContentWrapper::paint (juce::Graphics& g)
{
    if (background != nullptr)
        g.fillAll (juce::Colour (nativeWrapperWash));
}

//==============================================================================
void NativeAudioSettingsDialog::setLookAndFeelRecursive (juce::Component* component, juce::LookAndFeel* lookAndFeel)
{
    if (component == nullptr)
        return;
    // getLookAndFeel also reports an inherited one, so a child that already follows its parent is
    // left without a setting of its own. With null every component is reset, so none keeps its own
    // reference to a look-and-feel that is about to be released.
    if (&component->getLookAndFeel() != lookAndFeel || lookAndFeel == nullptr)
        component->setLookAndFeel (lookAndFeel);

    // A look-and-feel change may rebuild a component's children (the device selector does), so
    // the children are read afterwards and each is skipped once a sibling's change deleted it.
    juce::Array<juce::Component::SafePointer<juce::Component>> children;
    for (auto* child : component->getChildren())
        children.add (child);
    // A child deleted in the meantime arrives as null and is dropped by the check at the top.
    for (auto& child : children)
        setLookAndFeelRecursive (child.getComponent(), lookAndFeel);
}

juce::Component* NativeAudioSettingsDialog::findComponentById (juce::Component* component, const juce::String& id)
{
    if (component == nullptr)
        return nullptr;
    if (component->getComponentID() == id)
        return component;
    for (auto* child : component->getChildren())
        if (auto* found = findComponentById (child, id))
            return found;
    return nullptr;
}

juce::DialogWindow* NativeAudioSettingsDialog::findDialogWindow (const DialogPointer& dialog)
{
    return dialog.getComponent();
}

NativeAudioSettingsDialog::DialogPointer NativeAudioSettingsDialog::show (juce::Component* anchor,
                                                                         juce::AudioDeviceManager& deviceManager,
                                                                         DialogPointer& dialog,
                                                                         LookAndFeelHolder& lookAndFeelHolder,
                                                                         juce::AudioProcessorValueTreeState* state)
{
    if (auto* open = dialog.getComponent())
    {
        // A window that exists but is not showing is closed and built anew. That also empties the
        // holder, so the new window gets a fresh look-and-feel.
        if (open->isShowing())
        {
            open->toFront (true);
            return dialog;
        }
        closeDialog (dialog, lookAndFeelHolder);
    }

    // If the window went away without closeDialog, the holder still has its look-and-feel, and
    // that one is used again.
    if (lookAndFeelHolder == nullptr)
        lookAndFeelHolder = std::make_unique<NativeAudioLookAndFeel>();
    auto* lookAndFeel = lookAndFeelHolder.get();

    // Allows 0 to 2 input and 0 to 2 output channels. The four flags turn off MIDI inputs, the
    // MIDI output chooser, stereo pairing of channels and the button that hides advanced options.
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (deviceManager, 0, 2, 0, 2, false, false, false, false);
    // The size must be set before the content is built, because content and wrapper take their
    // widths from the selector.
    selector->setSize (selectorWidth, selectorHeight);
    setLookAndFeelRecursive (selector.get(), lookAndFeel);

    const auto* window = CustomStandaloneFilterWindow::currentWindow;
    // Without a standalone window the toggle starts as muted.
    const auto initiallyMuted = window != nullptr ? window->isInputMuted() : true;

    auto content = std::make_unique<AudioSettingsContent> (std::move (selector), initiallyMuted);
    setLookAndFeelRecursive (content.get(), lookAndFeel);

    auto wrapper = std::make_unique<BorderedContentWrapper> (std::move (content), state);
    // Only the wrapper itself needs setting: the content's tree was handled above, and the
    // background and the viewport inherit from the wrapper.
    if (&wrapper->getLookAndFeel() != lookAndFeel)
        wrapper->setLookAndFeel (lookAndFeel);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = LocaleManager::getInstance().translate ("audio_settings_title");
    options.dialogBackgroundColour = nativeDialogSurface();
    // The release hands the wrapper, and with it content and selector, over to the dialog window,
    // which deletes them.
    options.content.setOwned (wrapper.release());
    options.escapeKeyTriggersCloseButton = true;
    // The title bar must be JUCE's own, or the look-and-feel's title bar and "X" button would not
    // be used.
    options.useNativeTitleBar = false;
    options.resizable = false;
    // The call returns at once and JUCE deletes the window when it is dismissed. The safe pointer
    // then becomes null by itself, so callers must test it before each use.
    dialog = options.launchAsync();

    if (auto* launched = dialog.getComponent())
    {
        // The window exists only after the launch, so its own look-and-feel can be set no earlier
        // than here.
        if (&launched->getLookAndFeel() != lookAndFeel)
            launched->setLookAndFeel (lookAndFeel);
        applyNativeWindowColours (*launched);

        if (anchor != nullptr)
        {
            auto* top = anchor->getTopLevelComponent();
            // An anchor that is its own top-level component and not on the desktop belongs to no
            // window, so the dialog keeps the position JUCE gave it.
            if (top != anchor || anchor->isOnDesktop())
                launched->centreAroundComponent (top, launched->getWidth(), launched->getHeight());
        }
    }
    return dialog;
}

void NativeAudioSettingsDialog::closeDialog (DialogPointer& dialog, LookAndFeelHolder& lookAndFeelHolder)
{
    if (auto* window = dialog.getComponent())
    {
        // Menus are windows of their own and may still draw with the look-and-feel or refer to a
        // combo box, so they go before the dialog does.
        juce::PopupMenu::dismissAllActiveMenus();
        setLookAndFeelRecursive (window, nullptr);
        window->exitModalState (0);
        // The deletion is immediate, after the look-and-feel is detached and the modal state
        // ended. Raw pointers into the dialog are invalid once this method returns.
        delete window;
        dialog = nullptr;
    }

    // Runs without an open dialog too, so a look-and-feel left by a window that closed by itself
    // is also released.
    if (lookAndFeelHolder != nullptr)
    {
        // Components still being torn down may reach the look-and-feel until the delay is over.
        std::shared_ptr<NativeAudioLookAndFeel> released (lookAndFeelHolder.release());
        // The empty callback exists only to hold the last reference, and its destruction deletes
        // the look-and-feel. A shared pointer is used because the stored callback must be
        // copyable. After closing and reopening within 250 ms, getNumLiveInstances returns 2.
        juce::Timer::callAfterDelay (lookAndFeelReleaseDelayMs, [released] {});
    }
}

void NativeAudioSettingsDialog::applyDialogColours (DialogPointer& dialog, LookAndFeelHolder& lookAndFeelHolder)
{
    if (lookAndFeelHolder == nullptr)
        return;
    // The table is renewed first, since the steps below make components read from it. It is
    // renewed without an open dialog too, so a look-and-feel used again later has the current
    // colours.
    lookAndFeelHolder->refreshTheme();
    if (auto* window = dialog.getComponent())
    {
        applyNativeWindowColours (*window);
        setLookAndFeelRecursive (window, lookAndFeelHolder.get());
        // Controls that copy colours when their look-and-feel changes (combo box texts, the title
        // bar's button) take the new table now.
        window->sendLookAndFeelChange();
        window->repaint();
    }
}

void NativeAudioSettingsDialog::registerDemoTargets (TargetRegistry& registry, juce::DialogWindow* window, const DemoTargetIds& ids)
{
    if (window == nullptr)
        return;

    if (ids.dialogId.isNotEmpty())
        registry.registerPanel (ids.dialogId, window, {});

    if (auto* viewport = findComponentById (window, viewportComponentId); viewport != nullptr && ids.viewportId.isNotEmpty())
        registry.registerPanel (ids.viewportId, viewport, {});

    if (auto* selector = findComponentById (window, deviceSelectorComponentId))
    {
        if (ids.deviceSelectorId.isNotEmpty())
            registry.registerPanel (ids.deviceSelectorId, selector, {});

        // All four ids point to the selector as a whole, because its choosers are internal to
        // JUCE's component; only the descriptions differ. The rows hold pointers into ids and are
        // used only during this call.
        const std::pair<const juce::String*, const char*> rows[] = {
            { &ids.outputDeviceId, "The output device chooser lives inside this native audio settings dialog. Open the dialog and use it to choose where standalone audio is sent." },
            { &ids.inputDeviceId, "The input device chooser lives inside this native audio settings dialog. Open the dialog and use it to choose which live input feeds the standalone app." },
            { &ids.sampleRateId, "The sample-rate chooser lives inside this native audio settings dialog. Open the dialog to adjust the standalone audio engine sample rate." },
            { &ids.bufferSizeId, "The buffer-size chooser lives inside this native audio settings dialog. Open the dialog to adjust latency and stability." },
        };
        for (const auto& [id, description] : rows)
        {
            if (id->isEmpty())
                continue;
            TargetRegistry::Target record;
            record.component = selector;
            record.kind = "semantic";
            record.description = description;
            registry.setTarget (*id, record);
        }
    }

    // The cast gives null both when nothing has this ID and when the component found is not a
    // toggle button.
    auto* toggle = dynamic_cast<juce::ToggleButton*> (findComponentById (window, muteInputComponentId));
    if (toggle == nullptr || ids.muteInputId.isEmpty())
        return;

    // The callbacks may be kept after the dialog is gone, so they hold a safe pointer. Reading
    // then gives an empty value and writing does nothing.
    const juce::Component::SafePointer<juce::ToggleButton> safeToggle (toggle);
    TargetRegistry::Target record;
    record.component = toggle;
    record.kind = "toggle";
    record.description = "Mute or unmute the live audio input while configuring standalone audio devices.";
    record.getValue = [safeToggle]() -> juce::var
    {
        if (auto* button = safeToggle.getComponent())
            return button->getToggleState() ? 1.0 : 0.0;
        return {};
    };
    record.setValue = [safeToggle] (const juce::var& value)
    {
        auto* button = safeToggle.getComponent();
        // Values above 0.5 mean muted, and a click is sent only when that differs from the present
        // state: 1.0 on an unmuted toggle clicks, 1.0 on a muted one does nothing. Clicking
        // instead of setting the state runs onClick, which passes the change to the standalone
        // window. JUCE delivers the click asynchronously, so the state changes after this returns.
        if (button != nullptr && ((double) value > 0.5) != button->getToggleState())
            button->triggerClick();
    };
    registry.setTarget (ids.muteInputId, record);
}
