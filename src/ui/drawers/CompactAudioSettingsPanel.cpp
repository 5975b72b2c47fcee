/*
 * Hosts JUCE's audio device selector in a rounded panel with a title, a close button and, in the
 * standalone program, a mute toggle. The selector works on the standalone window's device manager,
 * so without that window the viewport stays empty. The palette reaches the selector twice, through
 * the look-and-feel's colour table and through colours set on its widgets, and refreshTheme renews
 * both. The mute state travels both ways between toggle and window. For the guided tour, choosers
 * are found by the captions beside them, first at registration and again from a posted message.
 */
#include "ui/drawers/CompactAudioSettingsPanel.h"

#include "ui/drawers/AudioSettingsControlDrawing.h"
#include "ui/drawers/NativeAudioSettingsDialog.h"
#include "ui/drawers/WrapperKind.h"
#include "ui/editor/ScrollBarHiding.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
constexpr float compactOutlineWidth = 1.4f;
constexpr float compactControlFontHeight = 13.0f;
constexpr float compactGroupTitleHeight = 14.0f;
// How far, in pixels, a caption may run past the left edge of its box and still count as belonging
// to it.
constexpr int compactCaptionReach = 24;
// The least vertical distance allowed between the centres of a caption and its box; a taller box
// raises the limit to its own height.
constexpr int compactLevelTolerance = 20;
constexpr juce::uint8 compactTickDisabledAlpha = 0x59;
constexpr juce::uint8 compactMenuSeparatorAlpha = 0x33;
constexpr juce::uint8 compactInactiveItemAlpha = 0x80;
constexpr juce::uint8 compactPopupAlpha = 0xFA;

juce::Colour compactPalette (Palette::Id id)
{
    return Palette::get (id);
}

juce::Colour compactSurface() { return compactPalette (Palette::controlBaseFill); }
juce::Colour compactPrimaryAccent() { return compactPalette (Palette::accentColour); }
juce::Colour compactSecondaryAccent() { return compactPalette (Palette::baseAccentSecondary); }
juce::Colour compactPopupBackground() { return compactPalette (Palette::baseDarkBackground).withAlpha (compactPopupAlpha); }

/** The text colour, kept readable on what it is drawn on. */
juce::Colour compactTextOn (const Readable::Fill& fill, juce::uint8 alpha = 0xFF)
{
    return Readable::textColour (compactPalette (Palette::textPrimary).withAlpha (alpha), fill);
}

// The fills are stacked as they are drawn: surface and menu over the drawer, highlight over the
// menu. Text colours are chosen against these stacks, so a background changed in the drawing code
// has to change here too.
Readable::Fill compactDrawerFill() { return KitColours::surface(); }
Readable::Fill compactSurfaceFill() { return Readable::Fill::over (compactDrawerFill(), compactSurface()); }
Readable::Fill compactMenuFill() { return Readable::Fill::over (compactDrawerFill(), compactPopupBackground()); }
Readable::Fill compactHighlightFill() { return Readable::Fill::over (compactMenuFill(), compactPrimaryAccent()); }

/** Every descendant of the component, depth first, each parent before its children. */
void collectCompactDescendants (juce::Component& parent, juce::Array<juce::Component*>& into)
{
    // The array holds raw pointers, which stay valid only as long as no component in the tree is
    // deleted.
    for (auto* child : parent.getChildren())
    {
        into.add (child);
        collectCompactDescendants (*child, into);
    }
}

/** The per-component colours that the selector's own widgets would otherwise take from their
    defaults. */
void applyCompactOverrides (juce::Component& component)
{
    // A colour set on a component wins over the look-and-feel's, so the values of applyColourTable
    // are repeated here widget by widget. The two lists have to be kept in step.
    const auto surfaceText = compactTextOn (compactSurfaceFill());
    const auto drawerText = compactTextOn (compactDrawerFill());
    if (auto* label = dynamic_cast<juce::Label*> (&component))
    {
        // A combo box's own text sits on its pill; other captions on the drawer.
        const auto onPill = dynamic_cast<juce::ComboBox*> (label->getParentComponent()) != nullptr;
        label->setColour (juce::Label::textColourId, onPill ? surfaceText : drawerText);
    }
    else if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&component))
    {
        toggle->setColour (juce::ToggleButton::textColourId, drawerText);
        toggle->setColour (juce::ToggleButton::tickColourId, Readable::graphicColour (compactPrimaryAccent(), compactDrawerFill()));
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, drawerText.withAlpha (compactTickDisabledAlpha));
    }
    else if (auto* box = dynamic_cast<juce::ComboBox*> (&component))
    {
        box->setColour (juce::ComboBox::backgroundColourId, compactSurface());
        box->setColour (juce::ComboBox::textColourId, surfaceText);
        box->setColour (juce::ComboBox::outlineColourId, compactSecondaryAccent());
        box->setColour (juce::ComboBox::arrowColourId, surfaceText);
        box->setColour (juce::ComboBox::focusedOutlineColourId, compactPrimaryAccent());
    }
    else if (auto* list = dynamic_cast<juce::ListBox*> (&component))
    {
        list->setColour (juce::ListBox::backgroundColourId, compactSurface());
        list->setColour (juce::ListBox::textColourId, surfaceText);
        list->setColour (juce::ListBox::outlineColourId, compactSecondaryAccent());
    }
    else if (auto* button = dynamic_cast<juce::TextButton*> (&component))
    {
        button->setColour (juce::TextButton::buttonColourId, compactSurface());
        button->setColour (juce::TextButton::buttonOnColourId, compactPrimaryAccent());
        button->setColour (juce::TextButton::textColourOffId, surfaceText);
        button->setColour (juce::TextButton::textColourOnId, Readable::textColour (compactPalette (Palette::textPrimary), Readable::Fill::over (compactDrawerFill(), compactPrimaryAccent())));
    }
    else if (auto* group = dynamic_cast<juce::GroupComponent*> (&component))
    {
        group->setColour (juce::GroupComponent::outlineColourId, compactSecondaryAccent());
        group->setColour (juce::GroupComponent::textColourId, drawerText);
    }
    component.repaint();
}

// Ties one chooser to the tour: the member of DemoTargetIds that holds its id, the caption
// fragments that identify it, and its description. A null fragment is an unused place.
struct CompactChooserRow
{
    juce::String CompactAudioSettingsPanel::DemoTargetIds::*id;
    const char* candidates[2];
    const char* description;
};

// A fragment needs to match only part of a caption, and both are normalised first: "buffer size"
// becomes "buffersize", which is found in "audiobuffersize".
const CompactChooserRow compactChooserRows[] = {
    { &CompactAudioSettingsPanel::DemoTargetIds::outputDeviceId, { "output", nullptr }, "The output device chooser lives inside this audio settings panel. Open the panel and use it to pick where standalone audio is sent." },
    { &CompactAudioSettingsPanel::DemoTargetIds::inputDeviceId, { "input", nullptr }, "The input device chooser lives inside this audio settings panel. Open the panel and use it to pick which live input feeds the standalone app." },
    { &CompactAudioSettingsPanel::DemoTargetIds::sampleRateId, { "samplerate", "sample rate" }, "The sample-rate chooser lives inside this audio settings panel. Open the panel to adjust the standalone audio engine sample rate." },
    { &CompactAudioSettingsPanel::DemoTargetIds::bufferSizeId, { "audiobuffersize", "buffer size" }, "The buffer-size chooser lives inside this audio settings panel. Open the panel to adjust latency and stability." },
};
} // namespace

//==============================================================================
void CompactAudioSettingsPanel::CircleButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // Leaves 1 px free on each side for the outline, and gives 0 for a button of 2 px or less. A
    // 26 x 30 button gets a disc of 24 px centred at (13, 15).
    const auto d = juce::jmax (0.0f, juce::jmin (w - 2.0f, h - 2.0f));
    const auto circle = juce::Rectangle<float> (d, d).withCentre ({ w / 2.0f, h / 2.0f });
    const auto text = Palette::get (Palette::textPrimary);
    // Pressed is tested before highlighted, because a button held down is normally under the mouse
    // as well.
    const auto fillAlpha = down ? 0x66 : (highlighted ? 0x33 : 0x22);
    // The disc is translucent, so the outline and the cross are made readable against its mix with
    // the surface below, not against the text colour alone.
    const auto disc = Readable::Fill::over (KitColours::surface(), text.withAlpha ((juce::uint8) fillAlpha));

    g.setColour (text.withAlpha ((juce::uint8) fillAlpha));
    g.fillEllipse (circle);
    g.setColour (Readable::graphicColour (highlighted ? text : text.withAlpha ((juce::uint8) 0xAA), disc));
    g.drawEllipse (circle, 1.0f);

    const auto ink = Readable::graphicColour (text, disc);
    g.setColour (ink);
    // Turns fractions of the disc into points, so the cross scales with the button: with d = 24
    // its arms run from 7.2 to 16.8 px within the circle's square.
    const auto at = [circle, d] (float fx, float fy)
    { return juce::Point<float> (circle.getX() + fx * d, circle.getY() + fy * d); };
    g.drawLine ({ at (0.3f, 0.3f), at (0.7f, 0.7f) }, 1.5f);
    g.drawLine ({ at (0.7f, 0.3f), at (0.3f, 0.7f) }, 1.5f);
}

//==============================================================================
CompactAudioSettingsPanel::CompactAudioLookAndFeel::CompactAudioLookAndFeel()
{
    applyColourTable();
}

// Reads the palette afresh, so it has to be called again after a theme change. Widgets that hold
// colours of their own don't follow the table; applySelectorStyle takes care of those.
void CompactAudioSettingsPanel::CompactAudioLookAndFeel::applyColourTable()
{
    const auto transparent = juce::Colour (0x00000000);
    const auto surfaceText = compactTextOn (compactSurfaceFill());
    const auto drawerText = compactTextOn (compactDrawerFill());

    setColour (juce::ResizableWindow::backgroundColourId, transparent);
    setColour (juce::Label::textColourId, drawerText);
    setColour (juce::Label::backgroundColourId, transparent);
    setColour (juce::ToggleButton::textColourId, drawerText);
    setColour (juce::ToggleButton::tickColourId, Readable::graphicColour (compactPrimaryAccent(), compactDrawerFill()));
    setColour (juce::ToggleButton::tickDisabledColourId, drawerText.withAlpha (compactTickDisabledAlpha));
    setColour (juce::ComboBox::backgroundColourId, compactSurface());
    setColour (juce::ComboBox::textColourId, surfaceText);
    setColour (juce::ComboBox::outlineColourId, compactSecondaryAccent());
    setColour (juce::ComboBox::arrowColourId, surfaceText);
    setColour (juce::ComboBox::focusedOutlineColourId, compactPrimaryAccent());
    setColour (juce::ListBox::backgroundColourId, compactSurface());
    setColour (juce::ListBox::textColourId, surfaceText);
    setColour (juce::ListBox::outlineColourId, compactSecondaryAccent());
    setColour (juce::TextButton::buttonColourId, compactSurface());
    setColour (juce::TextButton::buttonOnColourId, compactPrimaryAccent());
    setColour (juce::TextButton::textColourOffId, surfaceText);
    setColour (juce::TextButton::textColourOnId, compactTextOn (Readable::Fill::over (compactDrawerFill(), compactPrimaryAccent())));
    setColour (juce::GroupComponent::outlineColourId, compactSecondaryAccent());
    setColour (juce::GroupComponent::textColourId, drawerText);
    setColour (juce::PopupMenu::backgroundColourId, compactPopupBackground());
    setColour (juce::PopupMenu::textColourId, compactTextOn (compactMenuFill()));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, compactPrimaryAccent());
    setColour (juce::PopupMenu::highlightedTextColourId, compactTextOn (compactHighlightFill()));
    // This covers scroll bars inside the selector, such as those of a list. The panel's own
    // viewport doesn't use this look-and-feel and is treated in applyViewportSettings.
    for (auto id : { juce::ScrollBar::backgroundColourId, juce::ScrollBar::thumbColourId, juce::ScrollBar::trackColourId })
        setColour (id, transparent);
}

void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    AudioSettingsControlDrawing::drawPillComboBox (g, width, height, box, compactSecondaryAccent(), compactPrimaryAccent(), compactOutlineWidth, { 7.0f, 6.0f });
}

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return InterfaceFonts::font (compactControlFontHeight, juce::Font::bold);
}

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (compactControlFontHeight, juce::Font::bold);
}

juce::Font CompactAudioSettingsPanel::CompactAudioLookAndFeel::getLabelFont (juce::Label&)
{
    return InterfaceFonts::font (compactControlFontHeight);
}

void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                                                                            bool, bool, const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // These two inks are worked out at each paint, while active rows take theirs from the colour
    // table, which is only as fresh as the last applyColourTable.
    const AudioSettingsControlDrawing::MenuRowInks inks { compactTextOn (compactMenuFill()).withAlpha (compactMenuSeparatorAlpha),
                                                          compactTextOn (compactMenuFill(), compactInactiveItemAlpha) };
    // A minimum scale of 1 rules out shrinking, so a text that is too long goes straight to the
    // ellipsis.
    AudioSettingsControlDrawing::drawMenuRow (g, *this, area, isSeparator, isActive, isHighlighted, text, inks, getPopupMenuFont(), 1.0f);
}

void CompactAudioSettingsPanel::CompactAudioLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text, const juce::Justification&, juce::GroupComponent& group)
{
    // The frame starts 7 px down, half the title's height of 14, so its top edge runs through the
    // middle of the title.
    const auto outline = juce::Rectangle<float> (3.0f, 7.0f, juce::jmax (0.0f, (float) width - 6.0f), juce::jmax (0.0f, (float) height - 10.0f));
    g.setGradientFill (juce::ColourGradient (compactSecondaryAccent(), outline.getTopLeft(), compactPrimaryAccent(), outline.getBottomRight(), false));
    g.drawRect (outline, 1.0f);

    if (text.isEmpty())
        return;
    const auto titleWidth = juce::GlyphArrangement::getStringWidth (InterfaceFonts::font (compactGroupTitleHeight), text);
    // The patch interrupts the frame's top edge behind the title, so it has to be painted after
    // the frame and before the text. For a title 60 px wide it runs from x = 5 to 77.
    g.setColour (Palette::get (Palette::dialogBackground));
    g.fillRect (5.0f, 0.0f, titleWidth + 12.0f, compactGroupTitleHeight);
    g.setColour (group.findColour (juce::GroupComponent::textColourId));
    g.setFont (InterfaceFonts::font (compactGroupTitleHeight, juce::Font::bold));
    g.drawText (text, juce::Rectangle<float> (7.0f, 0.0f, titleWidth + 8.0f, compactGroupTitleHeight), juce::Justification::centredLeft, true);
}

//==============================================================================
CompactAudioSettingsPanel::Layout CompactAudioSettingsPanel::computeLayout (int width, int height, bool withMuteRow) noexcept
{
    // Rows are cut from the top of the inner area, and each cut is limited to what is left. In a
    // panel that is too small the lower parts therefore become empty instead of overlapping or
    // turning negative.
    const auto innerWidth = juce::jmax (0, width - 2 * margin);
    const auto innerHeight = juce::jmax (0, height - 2 * margin);
    auto inner = juce::Rectangle<int> (margin, margin, innerWidth, innerHeight);

    Layout layout;
    layout.header = inner.removeFromTop (juce::jmin (inner.getHeight(), headerHeight));
    // This is a copy, so cutting off the close button leaves layout.header whole.
    auto header = layout.header;
    layout.closeButton = header.removeFromRight (juce::jmin (header.getWidth(), closeSide)).reduced (2);
    layout.closeButton.setSize (juce::jmax (0, layout.closeButton.getWidth()), juce::jmax (0, layout.closeButton.getHeight()));
    layout.title = header;
    inner.removeFromTop (juce::jmin (inner.getHeight(), margin));
    // Without the mute row its height and the gap of 8 px both go to the viewport.
    if (withMuteRow)
    {
        layout.muteToggle = inner.removeFromTop (juce::jmin (inner.getHeight(), muteRowHeight));
        inner.removeFromTop (juce::jmin (inner.getHeight(), 8));
    }
    layout.viewport = inner;
    // Leaves 16 px free beside the selector: an inner width of 300 gives 284.
    layout.selectorWidth = juce::jmax (0, innerWidth - 16);
    return layout;
}

// Keeps only lower-case ASCII letters and digits, so case, spaces and punctuation don't affect a
// match: "Sample rate:" becomes "samplerate". A caption without such characters becomes empty.
juce::String CompactAudioSettingsPanel::normaliseCaption (const juce::String& text)
{
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789");
}

// Finds a box's caption by position alone: a label with text that ends near the box's left edge,
// or further left, at about the same height. The selector has to be laid out already, since
// everything is judged by bounds. Returns null when no label fits.
juce::Label* CompactAudioSettingsPanel::findCaptionLabel (juce::Component& selector, juce::ComboBox& box)
{
    juce::Array<juce::Component*> all;
    collectCompactDescendants (selector, all);

    // Labels and boxes may sit under different parents, so their areas are compared in the
    // selector's coordinates.
    const auto boxArea = selector.getLocalArea (&box, box.getLocalBounds());
    const auto boxCentreY = boxArea.getY() + boxArea.getHeight() / 2;
    const auto levelTolerance = juce::jmax (boxArea.getHeight(), compactLevelTolerance);

    juce::Label* best = nullptr;
    int bestScore = 0;
    for (auto* component : all)
    {
        auto* label = dynamic_cast<juce::Label*> (component);
        if (label == nullptr || label->getText().isEmpty())
            continue;
        const auto labelArea = selector.getLocalArea (label, label->getLocalBounds());
        const auto dy = (labelArea.getY() + labelArea.getHeight() / 2) - boxCentreY;
        // The first test also drops the box's own text label, which in a box of ordinary width
        // ends far to the right of the limit.
        if (labelArea.getRight() > boxArea.getX() + compactCaptionReach || std::abs (dy) > levelTolerance)
            continue;
        // The lowest sum of both distances wins. For a box that starts at x = 100, a label ending
        // at 96 and 2 px off its level scores 6 and beats one ending at 110 on the same level,
        // which scores 10.
        const auto score = std::abs (labelArea.getRight() - boxArea.getX()) + std::abs (dy);
        // On a tie the label met first is kept.
        if (best == nullptr || score < bestScore)
        {
            best = label;
            bestScore = score;
        }
    }
    return best;
}

// Returns the first captioned box, depth first, whose caption contains one of the candidates. The
// order of the boxes matters more than the order of the candidates: each box is tested against the
// whole list before the next one is looked at.
juce::ComboBox* CompactAudioSettingsPanel::findChooser (juce::Component& selector, const juce::StringArray& candidates)
{
    juce::StringArray wanted;
    // Empty candidates are dropped, because an empty text is contained in any caption and would
    // match the first captioned box.
    for (const auto& candidate : candidates)
        if (const auto normalised = normaliseCaption (candidate); normalised.isNotEmpty())
            wanted.add (normalised);

    juce::Array<juce::Component*> all;
    collectCompactDescendants (selector, all);
    for (auto* component : all)
    {
        auto* box = dynamic_cast<juce::ComboBox*> (component);
        if (box == nullptr)
            continue;
        auto* caption = findCaptionLabel (selector, *box);
        if (caption == nullptr)
            continue;
        const auto normalised = normaliseCaption (caption->getText());
        for (const auto& candidate : wanted)
            if (normalised.contains (candidate))
                return box;
    }
    return nullptr;
}

//==============================================================================
CompactAudioSettingsPanel::CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : RoundedPanelBase (cornerRadius)
    , state (stateToUse)
    , standalone (runsAsStandaloneApplication())
{
    LocaleManager::getInstance().addListener (this);

    background = std::make_unique<DynamicBackgroundContainer> (state, true);
    background->roundedClip = true;
    background->cornerRadius = cornerRadius;
    background->applyCornerClip();
    background->captureStillFrame();
    addAndMakeVisible (*background);
    // The background covers the whole panel, so it has to stay behind the other children.
    background->toBack();

    titleLabel.setText (LocaleManager::getInstance().translate ("audio_settings_title"), juce::dontSendNotification);
    titleLabel.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setMinimumHorizontalScale (minimumCaptionScale);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    closeButton.setLookAndFeel (&circleLookAndFeel);
    // onClose is read at the click, so the owner may set or replace it after construction.
    closeButton.onClick = [safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
    {
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->onClose)
            panel->onClose();
    };
    addAndMakeVisible (closeButton);

    auto* window = CustomStandaloneFilterWindow::currentWindow;
    // The device manager belongs to the window's plug-in holder. In a plug-in, or when no window
    // is set, content stays null, and the methods below test for that.
    if (standalone && window != nullptr && window->pluginHolder != nullptr)
    {
        // Offers up to two input and two output channels, without MIDI choosers and with channels
        // listed singly. Advanced options are not folded behind a button, so the sample rate and
        // buffer size choosers the tour looks for are in view.
        auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (window->pluginHolder->deviceManager, 0, 2, 0, 2, false, false, false, false);
        selector->setSize (280, selectorHeight);
        content = std::move (selector);
        // Has to follow the move into content, since it returns at once while content is null.
        applySelectorStyle();
        // False leaves ownership with content; the viewport only borrows the selector.
        viewport.setViewedComponent (content.get(), false);
    }

    if (standalone)
    {
        muteInputToggle.setButtonText (LocaleManager::getInstance().translate ("mute_audio_input"));
        if (window != nullptr)
        {
            muteInputToggle.setToggleState (window->isInputMuted(), juce::dontSendNotification);
            // From here on the window reports mute changes through muteInputStateChanged, until
            // the destructor removes the listener.
            window->addMuteInputListener (this);
        }
        muteInputToggle.onClick = [safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
        {
            auto* panel = safe.getComponent();
            if (panel == nullptr)
                return;
            // The window is looked up at each click and not captured, so a click after it has gone
            // changes only the toggle.
            if (auto* current = CustomStandaloneFilterWindow::currentWindow)
                current->setInputMuted (panel->muteInputToggle.getToggleState());
        };
        addAndMakeVisible (muteInputToggle);
    }

    applyViewportSettings();
    addAndMakeVisible (viewport);

    embedded = true; // so that the call below applies the stand-alone look
    setEmbedded (false);
    applyColours();
}

// Undoes the links made in the constructor before the members are destroyed. The window may have
// gone first, in which case there is no listener to remove.
CompactAudioSettingsPanel::~CompactAudioSettingsPanel()
{
    LocaleManager::getInstance().removeListener (this);
    if (auto* window = CustomStandaloneFilterWindow::currentWindow)
        window->removeMuteInputListener (this);
    // Both look-and-feels are members of this panel, and JUCE requires that no component still
    // uses one when it is destroyed.
    closeButton.setLookAndFeel (nullptr);
    if (content != nullptr)
        NativeAudioSettingsDialog::setLookAndFeelRecursive (content.get(), nullptr);
    // The viewport has to let go of the selector before content deletes it.
    viewport.setViewedComponent (nullptr, false);
    content.reset();
    background.reset();
    onClose = nullptr;
}

//==============================================================================
void CompactAudioSettingsPanel::setEmbedded (bool shouldBeEmbedded)
{
    // An unchanged value does nothing, so the constructor has to start from the opposite one for
    // its call to take effect.
    if (shouldBeEmbedded == embedded)
        return;
    // Inside the drawer the panel gives up its own body, border, backing and background together.
    // paint and paintOverChildren read the same flag, so it is set before the repaint.
    embedded = shouldBeEmbedded;
    setTransparentBody (embedded);
    setBorderThickness (embedded ? 0.0f : compactOutlineWidth);
    setBackingEnabled (!embedded);
    if (background != nullptr)
        background->setVisible (!embedded);
    resized();
    repaint();
}

void CompactAudioSettingsPanel::paint (juce::Graphics& g)
{
    if (embedded)
        return;
    g.setColour (Palette::get (Palette::freePanelFill));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
}

void CompactAudioSettingsPanel::paintOverChildren (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Drawn over the children because the background fills the whole panel and would cover an
    // outline drawn in paint.
    if (!embedded)
    {
        g.setGradientFill (makeEdgeGradient (0.0f, 0.0f, 0.0f, h));
        g.drawRoundedRectangle (getLocalBounds().toFloat(), cornerRadius, compactOutlineWidth);
    }
    // The line under the header is drawn in both forms, embedded or not.
    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::edgeGradientStart), 0.0f, 0.0f, Palette::get (Palette::edgeGradientEnd), w, 0.0f, false));
    g.fillRect (0.0f, (float) separatorY, w, 1.0f);
}

void CompactAudioSettingsPanel::resized()
{
    // The mute row depends on the same flag by which the constructor adds the toggle, not on
    // whether a window exists.
    const auto layout = computeLayout (getWidth(), getHeight(), standalone);
    if (background != nullptr)
    {
        background->setBounds (getLocalBounds());
        background->setVisible (!embedded);
    }
    titleLabel.setBounds (layout.title);
    closeButton.setBounds (layout.closeButton);
    if (standalone)
        muteInputToggle.setBounds (layout.muteToggle);
    viewport.setBounds (layout.viewport);
    // The viewport scrolls by moving the selector, so its position is kept; setting it to 0 would
    // jump back to the top at each resize. The height stays fixed, and what doesn't fit is reached
    // by scrolling.
    if (content != nullptr)
        content->setBounds (content->getX(), content->getY(), layout.selectorWidth, selectorHeight);
}

//==============================================================================
void CompactAudioSettingsPanel::applyViewportSettings()
{
    hideViewportScrollBars (viewport);
}

void CompactAudioSettingsPanel::applySelectorStyle()
{
    if (content == nullptr)
        return;
    // The look-and-feel goes on first, so that the colours set afterwards land on widgets that
    // already use it.
    NativeAudioSettingsDialog::setLookAndFeelRecursive (content.get(), &compactLookAndFeel);
    applyCompactOverrides (*content);
    juce::Array<juce::Component*> all;
    collectCompactDescendants (*content, all);
    // Recolouring a combo box makes JUCE replace its text label, so a pointer collected earlier
    // may refer to a deleted child by the time the loop reaches it. Safe pointers turn null in
    // that case and the entry is skipped.
    juce::Array<juce::Component::SafePointer<juce::Component>> alive;
    for (auto* child : all)
        alive.add (child);
    for (auto& child : alive)
        if (auto* component = child.getComponent())
            applyCompactOverrides (*component);
}

void CompactAudioSettingsPanel::applyColours()
{
    // The title and the toggle lie outside the selector and don't use compactLookAndFeel, so they
    // get their colours here.
    const auto drawerText = compactTextOn (compactDrawerFill());
    titleLabel.setColour (juce::Label::textColourId, drawerText);
    muteInputToggle.setColour (juce::ToggleButton::textColourId, drawerText);
    muteInputToggle.setColour (juce::ToggleButton::tickColourId, Readable::graphicColour (compactPrimaryAccent(), compactDrawerFill()));
    muteInputToggle.setColour (juce::ToggleButton::tickDisabledColourId, drawerText.withAlpha (compactTickDisabledAlpha));
}

void CompactAudioSettingsPanel::refreshTheme()
{
    applyColours();
    applyViewportSettings();
    // The table is renewed before the selector is styled, so that whatever the widgets look up
    // during the restyling is already in the new colours.
    compactLookAndFeel.applyColourTable();
    applySelectorStyle();
    if (background != nullptr)
        background->refreshTheme();
    repaint();
}

void CompactAudioSettingsPanel::localeChanged()
{
    // Labels and buttons may be changed only on the message thread, so a call from elsewhere posts
    // itself there and runs again, unless the panel has been deleted by then.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
                                         {
            if (auto* panel = safe.getComponent())
                panel->localeChanged(); });
        return;
    }
    titleLabel.setText (LocaleManager::getInstance().translate ("audio_settings_title"), juce::dontSendNotification);
    titleLabel.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    if (standalone)
        muteInputToggle.setButtonText (LocaleManager::getInstance().translate ("mute_audio_input"));
    repaint();
}

void CompactAudioSettingsPanel::muteInputStateChanged (bool isMuted)
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        // The state is copied into the message, so the posted call shows the value that was
        // reported and not a later one.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this), isMuted]
                                         {
            if (auto* panel = safe.getComponent())
                panel->muteInputStateChanged (isMuted); });
        return;
    }
    // No notification is sent, because that would run onClick and return the window's own report
    // to it as a new request.
    muteInputToggle.setToggleState (isMuted, juce::dontSendNotification);
}

//==============================================================================
void CompactAudioSettingsPanel::registerDemoTargets (TargetRegistry& registry, const DemoTargetIds& ids)
{
    // The registry and the ids are kept for later chooser refreshes. The registry is held as a
    // bare pointer, so it has to outlive any refresh that is still to come.
    demoTargetRegistry = &registry;
    demoTargetIds = ids;
    // The callbacks handed to the registry may be called after the panel has gone, so they hold a
    // safe pointer and then do nothing or return an empty value.
    const juce::Component::SafePointer<CompactAudioSettingsPanel> safe (this);

    // An empty id means that the caller doesn't want that target registered.
    if (ids.panelId.isNotEmpty())
        registry.registerPanel (ids.panelId, this, "Adjust the standalone audio input, output, sample rate, and buffer size in the audio settings panel.");

    if (ids.closeButtonId.isNotEmpty())
        registry.registerButton (ids.closeButtonId, &closeButton, [safe]
                                 {
            // Goes through the button's click, so the tour closes the panel by the same path as a
            // user.
            if (auto* panel = safe.getComponent())
                panel->closeButton.triggerClick(); },
                                 "Close the audio settings panel.");

    if (standalone && ids.muteInputId.isNotEmpty())
    {
        TargetRegistry::Target toggle;
        toggle.component = &muteInputToggle;
        toggle.kind = "toggle";
        toggle.description = "Mute or unmute the live audio input while configuring standalone audio devices.";
        toggle.getValue = [safe]() -> juce::var
        {
            if (auto* panel = safe.getComponent())
                return panel->muteInputToggle.getToggleState();
            return {};
        };
        toggle.setValue = [safe] (const juce::var& value)
        {
            auto* panel = safe.getComponent();
            if (panel == nullptr)
                return;
            const auto muted = (bool) value;
            // The toggle is set silently and the window is told directly below, so the request
            // goes out once. Without a window the toggle still shows the new value.
            panel->muteInputToggle.setToggleState (muted, juce::dontSendNotification);
            if (auto* window = CustomStandaloneFilterWindow::currentWindow)
                window->setInputMuted (muted);
        };
        registry.setTarget (ids.muteInputId, toggle);
    }

    if (ids.viewportId.isNotEmpty())
        registry.registerPanel (ids.viewportId, &viewport, "Scroll through the available standalone audio device settings when the compact panel content exceeds the visible area.");

    if (ids.deviceSelectorId.isNotEmpty())
    {
        // Registered even without a selector (in a plug-in), so the tour knows the id.
        TargetRegistry::Target selector;
        selector.component = content.get();
        selector.kind = "panel";
        selector.description = "Choose the active audio input, output, sample rate, and buffer size for the standalone app.";
        registry.setTarget (ids.deviceSelectorId, selector);
    }

    if (standalone)
    {
        // Finding choosers depends on laid-out captions, so the search runs at once and again from
        // a later message, after layout changes made in the meantime.
        refreshChooserTargets();
        scheduleDynamicDemoTargetRefresh();
    }
}

void CompactAudioSettingsPanel::scheduleDynamicDemoTargetRefresh()
{
    // While one refresh is waiting, further requests are covered by it and post nothing.
    if (demoTargetRegistry == nullptr || dynamicRefreshPending)
        return;
    dynamicRefreshPending = true;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<CompactAudioSettingsPanel> (this)]
                                     {
        if (auto* panel = safe.getComponent())
        {
            // Cleared before the search, so a request made during it can post a new message.
            panel->dynamicRefreshPending = false;
            panel->refreshChooserTargets();
        } });
}

void CompactAudioSettingsPanel::refreshChooserTargets()
{
    if (demoTargetRegistry == nullptr)
        return;

    for (const auto& row : compactChooserRows)
    {
        // The row names a member, and this reads that member from the ids kept at registration.
        // Choosers with an empty id are left out.
        const auto& id = demoTargetIds.*(row.id);
        if (id.isEmpty())
            continue;

        juce::StringArray candidates;
        for (const auto* candidate : row.candidates)
            if (candidate != nullptr)
                candidates.add (candidate);

        // The target narrows in steps: the panel, the selector if there is one, then the chooser
        // if its caption is found. A chooser that can't be found thus still gives the tour a
        // component to point at.
        juce::Component* target = this;
        if (content != nullptr)
        {
            target = content.get();
            if (auto* chooser = findChooser (*content, candidates))
                target = chooser;
        }

        TargetRegistry::Target record;
        record.component = target;
        record.kind = "semantic";
        record.description = row.description;
        demoTargetRegistry->setTarget (id, record);
    }
}
