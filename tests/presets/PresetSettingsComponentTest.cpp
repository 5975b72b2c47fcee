// The preset settings card with the real processor: the drop-down bound to the factory drive mode
// (user picks reach the host; parameter changes come back later and are not echoed), a missing
// parameter, the layout at small sizes, the guided-tour targets and the texts in Japanese.

#include "presets/PresetSettingsComponent.h"
#include "processor/ProcessorTestSupport.h"
#include "support/BareProcessor.h"
#include "support/MessagePump.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/TargetRegistry.h"

#include <gtest/gtest.h>

// Checks both ends of the link between the drop-down and its parameter: what the combo box shows
// and what a host listener hears. The fixture puts that listener on a real processor before it
// builds the card, so a test that acts once can demand a count of exactly one. Tests that depend
// on queued delivery pump the message loop between acting and checking. Two tests do without the
// fixture: one builds a state that lacks the drive parameter, the other passes plain sizes to the
// static layout function.
struct SettingsCardHostNotifications : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index == watched)
        {
            ++count;
            last = value;
        }
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // No parameter has index -1, so nothing is counted until SetUp fills this in.
    int watched = -1;
    int count = 0;
    // Lies outside the normalised 0 to 1 range, so it cannot pass for a value that was really
    // sent.
    float last = -1.0f;
};

struct PresetSettingsCardFixture : ::testing::Test
{
    // Must stay above mode, whose initialiser reads from it.
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    juce::RangedAudioParameter* mode = processor->apvts.getParameter ("factory_drive_mode");
    SettingsCardHostNotifications host;
    juce::Component parent;
    std::unique_ptr<PresetSettingsComponent> card;

    void SetUp() override
    {
        // A fatal failure here skips the test body, which dereferences mode freely.
        ASSERT_NE (mode, nullptr);
        host.watched = mode->getParameterIndex();
        processor->addListener (&host);
        card = std::make_unique<PresetSettingsComponent> (processor->apvts);
        parent.setSize (600, 400);
        parent.addAndMakeVisible (*card);
        pumpMessagesFor (20);
    }

    void TearDown() override
    {
        // The card is built on the processor's state, so it goes first. The listener must then be
        // removed, because host is destroyed before the processor.
        card.reset();
        processor->removeListener (&host);
    }

    int shownIndex() const { return card->getDropDown()->getComboBox().getSelectedItemIndex(); }
};

TEST_F (PresetSettingsCardFixture, PickingAModeSetsTheParameterForTheHost)
{
    // The parent is 600 by 400 and nothing here sizes the card, so these are its own dimensions.
    EXPECT_EQ (card->getBounds().getWidth(), 440);
    EXPECT_EQ (card->getBounds().getHeight(), 268);
    EXPECT_EQ (shownIndex(), 1); // the default, Neutral
    EXPECT_EQ (card->getDropDown()->getComboBox().getText(), "Neutral (0 dB)");

    // The synchronous notification runs the change callback inside this call, as a user's pick
    // would.
    card->getDropDown()->getComboBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    pumpMessagesFor (30);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (mode)->getIndex(), 2);
    EXPECT_EQ (host.count, 1);
    // The host hears normalised values: with choices 0 to 2, index 2 becomes 1.0.
    EXPECT_FLOAT_EQ (host.last, mode->convertTo0to1 (2.0f));
    EXPECT_EQ (shownIndex(), 2);

    // Out-of-range picks and other drop-downs are ignored.
    card->dropDownSelectionChanged (card->getDropDown(), 3);
    // Index 0 is valid, so only the wrong sender can cause this call to be ignored.
    card->dropDownSelectionChanged (nullptr, 0);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (mode)->getIndex(), 2);
}

TEST_F (PresetSettingsCardFixture, AParameterChangeReachesTheDropDownLaterWithoutAnEcho)
{
    // As a preset load sets it: the card follows once the message loop has run.
    mode->setValueNotifyingHost (mode->convertTo0to1 (0.0f));
    // Listeners are called inside setValueNotifyingHost, while the drop-down still shows the old
    // index because no message has run yet.
    EXPECT_EQ (host.count, 1);
    EXPECT_EQ (shownIndex(), 1);
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return shownIndex() == 0; }));
    // Pumping on after the index has changed gives a late echo time to raise the count.
    pumpMessagesFor (30);
    EXPECT_EQ (host.count, 1); // nothing sent back

    // A change whose message arrives after the card has gone is dropped.
    mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));
    // Destroyed before any pumping, so the update is still pending. The test passes if the loop
    // then runs without touching the dead card.
    card.reset();
    pumpMessagesFor (30);
}

TEST (PresetSettingsComponent, WithoutTheParameterItShowsNeutralAndPicksDoNothing)
{
    // Declared before the state, which refers to it and so must be destroyed first.
    BareProcessor owner;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID{ "current_language", 1 }, "Language", 0, 6, 0));
    juce::AudioProcessorValueTreeState state (owner, nullptr, "Parameters", std::move (layout));

    PresetSettingsComponent card (state);
    EXPECT_EQ (card.getDropDown()->getComboBox().getText(), "Neutral (0 dB)");
    // Sender and index are both valid, leaving the absent parameter as the only reason to do
    // nothing.
    card.dropDownSelectionChanged (card.getDropDown(), 2);
    EXPECT_EQ (card.getDropDown()->getComboBox().getText(), "Neutral (0 dB)");

    // Japanese: the tables' texts, the items in their order.
    setCurrentLanguageIndex (state, 2);
    card.localeChanged();
    EXPECT_EQ (card.getTitleLabel().getText(), juce::String::fromUTF8 ("プリセット設定"));
    EXPECT_EQ (card.getDropDown()->getItemText (0), juce::String::fromUTF8 ("ベースライン（内蔵）"));
    EXPECT_EQ (card.getDropDown()->getItemText (2), juce::String::fromUTF8 ("パーソナライズ"));
    EXPECT_EQ (card.getCloseButton()->getTooltip(), juce::String::fromUTF8 ("閉じる"));

    // The one-line texts fit their rows in every language.
    for (int language = 0; language < 7; ++language)
    {
        SCOPED_TRACE (language);
        setCurrentLanguageIndex (state, language);
        card.localeChanged();
        for (const auto* label : { &card.getTitleLabel(), &card.getHeadingLabel() })
            EXPECT_LE (juce::GlyphArrangement::getStringWidth (label->getFont(), label->getText()), (float) label->getWidth()) << label->getText();
    }
}

TEST (PresetSettingsComponent, LayoutAtItsSizeAndWhenSqueezed)
{
    // Margins are 20: the content width is 440 - 40 = 400, and the description ends at 134 + 114 =
    // 248 = 268 - 20. The button is centred on the 30 high title row, 20 + (30 - 24) / 2 = 23, and
    // the title stops 8 short of it.
    const auto natural = PresetSettingsComponent::layoutFor (440, 268);
    EXPECT_EQ (natural.closeButton, juce::Rectangle<int> (396, 23, 24, 24));
    EXPECT_EQ (natural.title, juce::Rectangle<int> (20, 20, 368, 30));
    EXPECT_EQ (natural.heading, juce::Rectangle<int> (20, 64, 400, 18));
    EXPECT_EQ (natural.dropDown, juce::Rectangle<int> (20, 88, 400, 34));
    EXPECT_EQ (natural.description, juce::Rectangle<int> (20, 134, 400, 114));

    // The two margins use up all 40, so widths stop at zero instead of going negative, while the
    // button keeps its size.
    const auto narrow = PresetSettingsComponent::layoutFor (40, 268);
    for (const auto& r : { narrow.title, narrow.heading, narrow.dropDown, narrow.description })
        EXPECT_EQ (r.getWidth(), 0);
    EXPECT_EQ (narrow.closeButton.getWidth(), 24);
    EXPECT_EQ (narrow.closeButton.getHeight(), 24);

    // Between the margins 70 - 40 = 30 remains, which the title takes whole.
    const auto low = PresetSettingsComponent::layoutFor (440, 70);
    EXPECT_EQ (low.title.getHeight(), 30);
    for (const auto& r : { low.heading, low.dropDown, low.description })
        EXPECT_EQ (r.getHeight(), 0);
}

TEST_F (PresetSettingsCardFixture, RegistersItsThreeTourTargetsAndCloses)
{
    TargetRegistry registry;
    card->registerDemoTargets (registry);

    const auto* panel = registry.findTarget ("panel.presetSettings");
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->component.get(), card.get());
    EXPECT_EQ (panel->kind, "panel");

    const auto* control = registry.findTarget ("control.factoryDriveMode");
    ASSERT_NE (control, nullptr);
    // The drop-down is registered under the kind "slider", together with the id of the parameter
    // it controls.
    EXPECT_EQ (control->kind, "slider");
    EXPECT_EQ (control->parameterId, "factory_drive_mode");
    EXPECT_EQ (control->component.get(), card->getDropDown());

    const auto* close = registry.findTarget ("button.preset.settingsClose");
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->kind, "button");
    int closes = 0;
    card->onClose = [&]
    { ++closes; };
    close->activate();
    // Waits for the close callback to arrive, but gives up after the limit so that a missing call
    // fails the count below instead of hanging.
    pumpMessagesUntil ([&]
                       { return closes > 0; },
                       500);
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (card->getCloseButton()->getToggleState()); // a push button, never toggled
}
