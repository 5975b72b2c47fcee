/*
 * Shows the system output volume as a slider under a title and a device name, and keeps slider and
 * system in step. refreshFromSystem() carries state inward: it reads the device name, endpoint,
 * volume and mute state, and moves the bar through setBarSilently(). User moves go outward through
 * the slider's onValueChange to setSystemOutputVolume(), and updatingFromSystem keeps the inward
 * path from feeding the outward one. Refreshes come from the constructor, the timer and the device
 * manager's change messages. Setting the polling flag starts nothing by itself; updateTimerState()
 * has to follow it.
 */
#include "ui/drawers/DesktopOutputVolumeSection.h"

#include "standalone/CustomStandaloneFilterWindow.h"
#include "ui/drawers/SystemOutputVolume.h"
#include "ui/editor/EditorStateKeys.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float volumeTitleFontHeight = 14.0f;
constexpr float volumeDeviceFontHeight = 11.0f;
constexpr juce::uint8 volumeDeviceLabelAlpha = 0xAD;
// Shared by paint() and volumeSectionFill(), so the fill the text colours are matched against
// stays the one drawn.
constexpr juce::uint8 volumeSectionWashAlpha = 0x0F;
constexpr juce::uint8 volumeSectionOutlineAlpha = 0x14;
constexpr float volumeSectionCornerRadius = 12.0f;

juce::AudioDeviceManager* volumeSectionDeviceManager()
{
    // Null when there is no current window or it holds no plugin, so callers test the result
    // before using it.
    auto* window = CustomStandaloneFilterWindow::currentWindow;
    return window != nullptr && window->pluginHolder != nullptr ? &window->pluginHolder->deviceManager : nullptr;
}

juce::String volumeSectionOutputDeviceName (juce::AudioDeviceManager& manager)
{
    return manager.getAudioDeviceSetup().outputDeviceName;
}

/** What the section's texts lie on: its faint wash over the drawer's surface. */
Readable::Fill volumeSectionFill()
{
    return Readable::Fill::over (KitColours::surface(), Palette::get (Palette::textPrimary).withAlpha (volumeSectionWashAlpha));
}
} // namespace

//==============================================================================
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::VolumeSliderLookAndFeel::drawLinearSlider (
    juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto radius = h / 2.0f;
    g.setColour (juce::Colour (trackColour));
    g.fillRoundedRectangle ((float) x, (float) y, w, h, radius);

    const auto range = slider.getRange();
    // The fill comes from the slider's value, not from the position arguments. A range of zero
    // length gives 0 instead of a division by zero. With the range 0 to 1, a value of 0.25 on a
    // bar 200 wide fills 50.
    const auto proportion = range.getLength() > 0.0 ? juce::jlimit (0.0, 1.0, (slider.getValue() - range.getStart()) / range.getLength()) : 0.0;
    const auto filled = w * (float) proportion;
    if (filled <= 0.0f)
        return;

    juce::Path fill;
    fill.addRoundedRectangle ((float) x, (float) y, filled, h, radius);
    // The mute state is asked at paint time, so a change shows only after a repaint, which
    // refreshFromSystem() requests. The gradient ends at the edge of the fill, so both end colours
    // appear at a low volume too.
    if (isSystemOutputMuted())
        g.setColour (Palette::get (Palette::textPrimary).withAlpha (mutedFillAlpha));
    else
        g.setGradientFill (juce::ColourGradient (Palette::get (Palette::volumeFillStart), (float) x, (float) y,
                                                 Palette::get (Palette::volumeFillEnd), (float) x + filled, (float) y + h, false));
    g.fillPath (fill);
}

juce::Slider::SliderLayout AudioSettingsDrawerPanel::DesktopOutputVolumeSection::VolumeSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    // The slider's active area is the full component, without the stock inset for a thumb. A click
    // halfway along therefore gives 0.5, matching the fill drawn from edge to edge.
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

//==============================================================================
AudioSettingsDrawerPanel::DesktopOutputVolumeSection::DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    for (auto* label : { &titleLabel, &deviceLabel })
    {
        label->setJustificationType (juce::Justification::centredLeft);
        label->setInterceptsMouseClicks (false, false);
        label->setMinimumHorizontalScale (0.75f);
        addAndMakeVisible (*label);
    }
    titleLabel.setFont (InterfaceFonts::font (volumeTitleFontHeight, juce::Font::bold));
    deviceLabel.setFont (InterfaceFonts::font (volumeDeviceFontHeight));

    sliderLookAndFeel = std::make_unique<VolumeSliderLookAndFeel>();
    volumeSlider = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // The step of 0.01 belongs with followThreshold: a system volume of 0.437 snaps to 0.44 on the
    // bar, and the leftover 0.003 is below 0.005, so the next poll does not try to move the bar
    // again.
    volumeSlider->setRange (0.0, 1.0, 0.01);
    // The false switches the double-click reset off; the 0.0 beside it then has no effect.
    volumeSlider->setDoubleClickReturnValue (false, 0.0);
    volumeSlider->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    volumeSlider->setLookAndFeel (sliderLookAndFeel.get());
    volumeSlider->onValueChange = [safe = juce::Component::SafePointer<DesktopOutputVolumeSection> (this)]
    {
        auto* section = safe.getComponent();
        // Changes made while the section follows the system stop here, otherwise each would be
        // written straight back.
        if (section == nullptr || section->updatingFromSystem || section->volumeSlider == nullptr)
            return;
        setSystemOutputVolume ((float) section->volumeSlider->getValue());
    };
    addAndMakeVisible (*volumeSlider);

    if (auto* manager = volumeSectionDeviceManager())
    {
        manager->addChangeListener (this);
        // Set before the first endpoint query below, the same order refreshFromSystem() keeps.
        targetOutputDeviceName = volumeSectionOutputDeviceName (*manager);
        deviceLabelText = targetOutputDeviceName;
    }

    // Read once: the drawer lives as long as the editor, so a change applies to the next editor.
    forceVolumeSlider = (bool) state.state.getProperty (EditorStateKeys::forceVolumeSlider, false);

    endpointAvailable = getEndpointVolume() != nullptr;
    lastMuted = isSystemOutputMuted();
    // The bar starts in the state the availability asks for, so a bar that could set nothing is
    // never offered as usable.
    applyEnabledRule();

    updateTexts();
    refreshFromSystem();
    // deviceLabelText already holds the name read above, so refreshFromSystem() sees no difference
    // and leaves the label alone. This call is what first puts a device name on screen.
    applyDeviceLabel();
    applyColours();
    // Polling is still disabled at this point, so the timer stays stopped until it is allowed and
    // this is called again.
    updateTimerState();
}

AudioSettingsDrawerPanel::DesktopOutputVolumeSection::~DesktopOutputVolumeSection()
{
    stopTimer();
    if (auto* manager = volumeSectionDeviceManager())
        manager->removeChangeListener (this);
    if (volumeSlider != nullptr)
    {
        // The slider holds a plain pointer to its look-and-feel, and by declaration order the
        // look-and-feel would be destroyed first. Detaching and deleting the slider by hand
        // reverses that.
        volumeSlider->onValueChange = nullptr;
        volumeSlider->setLookAndFeel (nullptr);
    }
    volumeSlider.reset();
    sliderLookAndFeel.reset();
}

//==============================================================================
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::refreshFromSystem()
{
    if (auto* manager = volumeSectionDeviceManager())
    {
        const auto name = volumeSectionOutputDeviceName (*manager);
        targetOutputDeviceName = name;
        // The translated default label stands for an empty device name, so it is compared as an
        // empty string. Without this, a nameless device would look changed at each poll and the
        // label would be set again every 500 ms.
        if (name != (deviceLabelIsDefault ? juce::String() : deviceLabelText))
        {
            deviceLabelText = name;
            // applyDeviceLabel() replaces an empty name with the default text, so the flag has to
            // be worked out from the name before that happens.
            deviceLabelIsDefault = name.isEmpty();
            applyDeviceLabel();
        }
    }

    const auto available = getEndpointVolume() != nullptr;
    if (available != endpointAvailable)
    {
        endpointAvailable = available;
        applyEnabledRule();
    }

    if (volumeSlider == nullptr)
        return;

    // With no endpoint and no forcing, the volume and mute state are not read and the bar keeps
    // its last value.
    if (endpointAvailable || forceVolumeSlider)
    {
        const auto volume = (double) getSystemOutputVolume();
        // With the bar at 0.50, a system volume of 0.503 is ignored and 0.52 moves it.
        if (std::abs (volume - volumeSlider->getValue()) > followThreshold)
            setBarSilently (volume);

        const auto muted = isSystemOutputMuted();
        // Moving the value makes the slider repaint itself, but it knows nothing of mute, so the
        // repaint below is needed when that flips.
        if (muted == lastMuted)
            return;
        lastMuted = muted;
    }
    volumeSlider->repaint();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::setBarSilently (double value)
{
    // The flag returns to its former value when the function ends. Callers must have checked that
    // volumeSlider exists.
    const juce::ScopedValueSetter<bool> following (updatingFromSystem, true);
    volumeSlider->setValue (value, juce::dontSendNotification);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::applyEnabledRule()
{
    if (volumeSlider != nullptr)
        volumeSlider->setEnabled (endpointAvailable || forceVolumeSlider);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::applyDeviceLabel()
{
    // Marking the text as default lets updateTexts() translate it again after a language change,
    // and lets refreshFromSystem() treat it as an empty name.
    if (deviceLabelText.isEmpty())
    {
        deviceLabelText = LocaleManager::getInstance().translate ("audio_settings_system_output_label");
        deviceLabelIsDefault = true;
    }
    deviceLabel.setText (deviceLabelText, juce::dontSendNotification);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::updateTexts()
{
    titleLabel.setText (LocaleManager::getInstance().translate ("audio_settings_output_volume_title"), juce::dontSendNotification);
    // Only the default text depends on the language. During construction this is also where a
    // missing device name first gets its label.
    if (deviceLabelText.isNotEmpty() && !deviceLabelIsDefault)
        return;
    deviceLabelText = LocaleManager::getInstance().translate ("audio_settings_system_output_label");
    deviceLabelIsDefault = true;
    deviceLabel.setText (deviceLabelText, juce::dontSendNotification);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::registerDemoTargets (TargetRegistry& registry,
                                                                                 const juce::String& sectionId,
                                                                                 const juce::String& sliderId)
{
    // An empty id skips its own registration, so the panel and the slider can be registered
    // separately.
    if (sectionId.isNotEmpty())
        registry.registerPanel (sectionId, this, {});

    if (volumeSlider == nullptr || sliderId.isEmpty())
        return;

    const juce::Component::SafePointer<DesktopOutputVolumeSection> safe (this);
    TargetRegistry::Target target;
    target.component = volumeSlider.get();
    target.kind = "slider";
    target.description = "Adjust the desktop system output volume shown above the audio settings controls.";
    // The callbacks hold a safe pointer, since the registry may keep them longer than this section
    // exists. Once it is gone, reading gives a void value and writing does nothing.
    target.getValue = [safe]() -> juce::var
    {
        auto* section = safe.getComponent();
        if (section == nullptr || section->volumeSlider == nullptr)
            return {};
        return section->volumeSlider->getValue();
    };
    target.setValue = [safe] (const juce::var& value)
    {
        const auto apply = [safe] (double requested)
        {
            auto* section = safe.getComponent();
            if (section == nullptr || section->volumeSlider == nullptr)
                return;
            // A request outside the range is limited, so 1.4 becomes 1.0. The bar is then moved
            // silently, which shows the new volume without waiting for a poll and without writing
            // it a second time.
            const auto volume = juce::jlimit (0.0, 1.0, requested);
            setSystemOutputVolume ((float) volume);
            section->setBarSilently (volume);
        };
        // Converted before any posting, so only a plain number travels to the message thread.
        const auto requested = (double) value;
        if (juce::MessageManager::existsAndIsCurrentThread())
            apply (requested);
        else
            juce::MessageManager::callAsync ([apply, requested]
                                             { apply (requested); });
    };
    registry.setTarget (sliderId, target);
}

//==============================================================================
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::updateTimerState()
{
    stopTimer();
    if (volumeSlider != nullptr && pollingEnabled && isShowing())
        startTimer (pollIntervalMs);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::timerCallback()
{
    // Hiding an ancestor does not call visibilityChanged() here, so each tick checks for itself.
    // When the section no longer shows, updateTimerState() stops the timer.
    if (getParentComponent() != nullptr && pollingEnabled && isShowing())
        refreshFromSystem();
    else
        updateTimerState();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        refreshFromSystem();
        return;
    }
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<DesktopOutputVolumeSection> (this)]
                                     {
        if (auto* section = safe.getComponent())
            section->refreshFromSystem(); });
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::visibilityChanged()
{
    updateTimerState();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::parentHierarchyChanged()
{
    updateTimerState();
}

//==============================================================================
void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::paint (juce::Graphics& g)
{
    const auto text = Palette::get (Palette::textPrimary);
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (text.withAlpha (volumeSectionWashAlpha));
    g.fillRoundedRectangle (bounds, volumeSectionCornerRadius);

    // The half-pixel inset keeps the one-pixel stroke inside the section: a 200 by 60 section gets
    // an outline of 199 by 59. The lower limit of 0 covers a section that has no size yet.
    const auto outline = juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (0.0f, bounds.getWidth() - 1.0f), juce::jmax (0.0f, bounds.getHeight() - 1.0f));
    g.setColour (text.withAlpha (volumeSectionOutlineAlpha));
    g.drawRoundedRectangle (outline, volumeSectionCornerRadius, 1.0f);
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::resized()
{
    // Each trim is limited to what is left, so a small section never gives negative sizes. All
    // rows fit from a height of 68 (8 + 20 + 16 + 6 + 10 + 8). At 50 the title gets 20, the device
    // name 14 and the bar nothing.
    auto area = getLocalBounds().withTrimmedLeft (juce::jmin (getWidth(), 12));
    area = area.withTrimmedRight (juce::jmin (area.getWidth(), 12));
    area = area.withTrimmedTop (juce::jmin (area.getHeight(), 8));
    area = area.withTrimmedBottom (juce::jmin (area.getHeight(), 8));

    titleLabel.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 20)));
    deviceLabel.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 16)));
    area.removeFromTop (juce::jmin (area.getHeight(), 6));
    if (volumeSlider != nullptr)
        volumeSlider->setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 10)));
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::applyColours()
{
    const auto fill = volumeSectionFill();
    const auto text = Palette::get (Palette::textPrimary);
    // The labels store these colours, so they have to be set again after a theme change; paint()
    // and the bar read the palette each time they draw.
    titleLabel.setColour (juce::Label::textColourId, Readable::textColour (text, fill));
    deviceLabel.setColour (juce::Label::textColourId, Readable::textColour (text.withAlpha (volumeDeviceLabelAlpha), fill));
    repaint();
}

void AudioSettingsDrawerPanel::DesktopOutputVolumeSection::refreshTheme()
{
    applyColours();
    if (volumeSlider != nullptr)
        volumeSlider->repaint();
    repaint();
}
