// The style table against the parameter it indexes and the texts that name its rows, and the
// factory's handling of indices and of the start-paused flag.

#include "BackgroundTestSupport.h"
#include "processor/ParameterLayout.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/AtmosphericBackground.h"
#include "ui/theme/BackgroundStyleBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <typeinfo>

namespace
{
// A style counts as static when its flag is set and its timer is not running. The orbs styles do
// not share the common base, so both families are tried; any other component records a failure and
// gives false.
bool factoryBuiltStatic (juce::Component& style)
{
    if (auto* orbs = dynamic_cast<AtmosphericBackground*> (&style))
        return orbs->staticFrame.load() && !orbs->isTimerRunning();
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (&style))
        return base->isStatic.load() && !base->isTimerRunning();
    ADD_FAILURE() << "not a background style";
    return false;
}
} // namespace

TEST (BackgroundStyleFactory, TableFollowsTheParameterChoicesAndTheLabelTexts)
{
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state (processor, nullptr, "Parameters", ParameterLayout::createMainLayout());
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("backgroundStyle"));
    ASSERT_NE (choice, nullptr);
    // Asserted rather than expected, because the last loop indexes the choices up to the table's
    // count.
    ASSERT_EQ (choice->choices.size(), BackgroundStyles::count);
    EXPECT_EQ (choice->getIndex(), 25);

    LocaleManager locale{ juce::File() };
    for (const auto& language : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (locale.loadEmbeddedLanguage (language));
        for (int i = 0; i < BackgroundStyles::count; ++i)
        {
            const auto key = BackgroundStyles::labelKey (i);
            EXPECT_TRUE (key.startsWith ("colorpanel_background_style_")) << key;
            // A text beginning with "[" is taken as a key that has no translation in that
            // language.
            EXPECT_FALSE (locale.translate (key).startsWith ("[")) << language << " " << key;
        }
    }

    for (int i = 0; i < BackgroundStyles::count; ++i)
        EXPECT_EQ (choice->choices[i], juce::String (BackgroundStyles::info (i).choiceText)) << i;
}

TEST (BackgroundStyleFactory, IndicesOutsideTheTableGiveStyleOne)
{
    const auto one = createBackgroundStyle (1, true);
    // The fallback is row 1, not the nearest row: -1 does not become 0, and 27, the first index
    // past the table, does not become 26.
    for (const auto index : { -1, 27, 28, 1000, INT_MIN, INT_MAX })
    {
        EXPECT_EQ (BackgroundStyles::sanitiseIndex (index), 1) << index;
        // Comparing addresses shows that the very same row is returned, not a copy with equal
        // contents.
        EXPECT_EQ (&BackgroundStyles::info (index), &BackgroundStyles::info (1)) << index;
        const auto style = createBackgroundStyle (index, true);
        ASSERT_NE (style, nullptr);
        // typeid on the dereferenced pointers compares the types of the objects built, not the
        // declared component type.
        EXPECT_EQ (typeid (*style), typeid (*one)) << index;
    }
}

TEST (BackgroundStyleFactory, BuildsEveryRowWithThePauseBehaviourOfItsRow)
{
    EXPECT_EQ (typeid (*createBackgroundStyle (0, false)), typeid (AtmosphericBackground));
    EXPECT_EQ (typeid (*createBackgroundStyle (11, false)), typeid (AtmosphericBackgroundLabs));

    for (int i = 0; i < BackgroundStyles::count; ++i)
    {
        // Rows from 22 on are image styles. They come out static whichever flag is passed, while
        // the rows before them follow it.
        const auto imageStyle = i >= 22;
        EXPECT_EQ (BackgroundStyles::info (i).followsPausedFlag, !imageStyle) << i;

        const auto live = createBackgroundStyle (i, false);
        ASSERT_NE (live, nullptr) << i;
        EXPECT_EQ (factoryBuiltStatic (*live), imageStyle) << i << ": only the image styles ignore a live request";

        const auto paused = createBackgroundStyle (i, true);
        EXPECT_TRUE (factoryBuiltStatic (*paused)) << i;
    }
}
