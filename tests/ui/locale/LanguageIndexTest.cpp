// The language index parameter and the seven-language caption picks.

#include "support/BareProcessor.h"
#include "ui/locale/LanguageIndex.h"

#include <gtest/gtest.h>

namespace
{
// The integer range 0 to 6 gives one step per language, so index i is held as i / 6 in normalised
// form.
juce::AudioProcessorValueTreeState::ParameterLayout withLanguage()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID{ "current_language", 1 }, "Current Language", 0, 6, 0));
    return layout;
}

// Same ID but a float parameter, with a default of 3 and not 0: code that read the value without
// checking the parameter's kind would return 3, and the test would notice.
juce::AudioProcessorValueTreeState::ParameterLayout withLanguageOfWrongKind()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{ "current_language", 1 }, "Current Language", 0.0f, 6.0f, 3.0f));
    return layout;
}

// Holds an unrelated parameter, so the state is valid but a lookup of the language ID finds
// nothing.
juce::AudioProcessorValueTreeState::ParameterLayout withoutLanguage()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{ "other", 1 }, "Other", false));
    return layout;
}

// The processor is declared before the state because members are built in that order and the
// state's constructor takes the processor.
struct StateFixture
{
    // A ParameterLayout owns its parameters through unique pointers, so it has to be moved on into
    // the state.
    explicit StateFixture (juce::AudioProcessorValueTreeState::ParameterLayout layout)
        : state (processor, nullptr, "Parameters", std::move (layout))
    {
    }

    BareProcessor processor;
    juce::AudioProcessorValueTreeState state;
};

// The position in the table is the language index: 0 is English, which is also the entry used when
// another language has none.
const char* const captions[7] = { "SAVE", "СОХРАНИТЬ", "保存", "SALVAR", "SPEICHERN", "GUARDAR", "ENREGISTRER" };
const char* const frenchMissing[7] = { "SAVE", "СОХРАНИТЬ", "保存", "SALVAR", "SPEICHERN", "GUARDAR", nullptr };
const char* const englishOnlyMissing[7] = { nullptr, "СОХРАНИТЬ", "保存", "SALVAR", "SPEICHERN", "GUARDAR", "ENREGISTRER" };
// The empty braces make all seven entries null.
const char* const allMissing[7] = {};
} // namespace

TEST (LanguageIndex, MissingOrForeignParameterReadsAsEnglish)
{
    StateFixture none{ withoutLanguage() };
    StateFixture wrongKind{ withLanguageOfWrongKind() };

    for (auto* fixture : { &none, &wrongKind })
    {
        EXPECT_EQ (getCurrentLanguageIndex (fixture->state), 0);
        EXPECT_EQ (pickLocalisedText (captions, fixture->state), "SAVE");
        EXPECT_EQ (pickTextForCurrentLanguage (captions, fixture->state), "SAVE");
    }

    setCurrentLanguageIndex (none.state, 3); // nothing to set: no effect, no crash
    EXPECT_EQ (getCurrentLanguageIndex (none.state), 0);
}

TEST (LanguageIndex, SetStoresTheNormalisedIndexAndIgnoresOutOfRange)
{
    StateFixture fixture{ withLanguage() };
    auto* parameter = fixture.state.getParameter ("current_language");

    setCurrentLanguageIndex (fixture.state, 3);
    // 3 / 6 = 0.5 on the parameter's normalised scale.
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.5f);
    EXPECT_EQ (getCurrentLanguageIndex (fixture.state), 3);

    // The nearest values on either side of the range. Clamping would give 6 and 0, so a result
    // still at 3 shows that the call was ignored.
    for (int outside : { 7, -1 })
    {
        setCurrentLanguageIndex (fixture.state, outside);
        EXPECT_EQ (getCurrentLanguageIndex (fixture.state), 3) << outside;
    }

    setCurrentLanguageIndex (fixture.state, 6);
    EXPECT_FLOAT_EQ (parameter->getValue(), 1.0f);
}

TEST (LanguageIndex, PicksFollowTheIndexWithEnglishThenLastResortFallback)
{
    StateFixture fixture{ withLanguage() };

    // The two picks differ just in their last resort. Index 6 in frenchMissing is null, so entry 0
    // gives "SAVE" for both; index 0 in englishOnlyMissing has no English to fall back on, so each
    // gives its own final text. Index 4 in the same table has a text and needs no fallback.
    const struct
    {
        int index;
        const char* const* table;
        const char* localised;
        const char* tooltip;
    } cases[] = {
        { 0, captions, "SAVE", "SAVE" },
        { 2, captions, "保存", "保存" },
        { 6, captions, "ENREGISTRER", "ENREGISTRER" },
        { 6, frenchMissing, "SAVE", "SAVE" },
        { 0, englishOnlyMissing, "FALLBACK", "No tooltip available" },
        { 4, englishOnlyMissing, "SPEICHERN", "SPEICHERN" },
        { 5, allMissing, "FALLBACK", "No tooltip available" },
    };

    for (const auto& c : cases)
    {
        setCurrentLanguageIndex (fixture.state, c.index);
        // The wrapper tells juce::String that the literal is UTF-8; a plain char pointer would be
        // taken as ASCII and spoil the Cyrillic and Japanese texts.
        EXPECT_EQ (pickLocalisedText (c.table, fixture.state), juce::CharPointer_UTF8 (c.localised)) << c.index;
        EXPECT_EQ (pickTextForCurrentLanguage (c.table, fixture.state), juce::CharPointer_UTF8 (c.tooltip)) << c.index;
    }
}
