// The loudness value column: number formatting, the 100-ms text throttle (also across the
// counter's wrap), a column without a parent, empty sources, layout, cell tooltips under the
// pointer, texts that fit in every language and colours that read in every theme.

#include "analysis/LoudnessQuadValueSection.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using R = juce::Rectangle<int>;

/** A column in a parent, fed from four numbers the test sets. */
struct QuadColumnRig
{
    // The sources capture this, so they read whatever fed holds at the time of a refresh and a
    // test can change the numbers afterwards. For the same reason a rig must stay where it was
    // built: a copy's sources would still read the original.
    QuadColumnRig()
        : column (
            "INPUT",
            [this]
            { return fed[0]; },
            [this]
            { return fed[1]; },
            [this]
            { return fed[2]; },
            [this]
            { return fed[3]; })
    {
        parent.setSize (101, 260);
        parent.addAndMakeVisible (column);
        column.setBounds (0, 0, 101, 260);
    }

    juce::StringArray texts()
    {
        juce::StringArray t;
        for (int i = 0; i < LoudnessQuadValueSection::numCells; ++i)
            t.add (column.getValueLabel (i).getText());
        return t;
    }

    // The order of the members matters. The numbers and the parent are built before the column
    // that refers to them, and the column is destroyed first.
    std::array<float, 4> fed{ -23.0f, -22.0f, -21.0f, 4.0f };
    juce::Component parent;
    LoudnessQuadValueSection column;
};

juce::StringArray quadTexts (std::initializer_list<const char*> list)
{
    juce::StringArray a;
    for (auto* s : list)
        a.add (s);
    return a;
}
} // namespace

TEST (LoudnessQuadValueSection, ValuesShowOneDecimalOrMissing)
{
    const auto inf = std::numeric_limits<float>::infinity();
    // The border lies at -99: that value itself counts as missing, while -98.9 is shown. NaN needs
    // care of its own, since it compares false with any limit and would slip past a plain
    // lower-bound check.
    const std::pair<float, const char*> cases[] = {
        { -100.0f, "---" },
        { -99.0f, "---" },
        { -98.9f, "-98.9" },
        { -23.04f, "-23.0" },
        { -0.96f, "-1.0" },
        { -0.04f, "0.0" }, // rounds to zero: no minus sign
        { -0.0f, "0.0" },
        { 0.0f, "0.0" },
        { 3.5f, "3.5" }, // no plus sign
        { 12.0f, "12.0" },
        { 123456.0f, "123456.0" }, // no exponent
        { std::numeric_limits<float>::quiet_NaN(), "---" },
        { inf, "---" },
        { -inf, "---" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (LoudnessQuadValueSection::formatValue (value), text) << value;
}

TEST (LoudnessQuadValueSection, NewColumnShowsItsStartValuesAndTexts)
{
    // With four empty sources the column shows just its start values. The first three start at the
    // missing level, the fourth at a real zero, hence "0.0" and not "---".
    LoudnessQuadValueSection column ("DELTA", {}, {}, {}, {});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (column.getValueLabel (i).getText(), i < 3 ? "---" : "0.0") << i;
    EXPECT_EQ (column.getTitleLabel().getText(), "DELTA");
    EXPECT_EQ (column.getBorderThickness(), 1.4f);
    EXPECT_FALSE (column.isTransparentBody());
    EXPECT_TRUE (column.isTimerRunning());

    auto& locale = LocaleManager::getInstance();
    for (int i = 0; i < 4; ++i)
    {
        // The expected text comes from the same keys through the current language, so the check
        // holds whichever language an earlier test left loaded.
        EXPECT_EQ (column.getHeaderLabel (i).getText(), locale.translate (LoudnessQuadValueSection::headerKeys[(size_t) i]));
        EXPECT_EQ (column.getUnitLabel (i).getText(), locale.translate (LoudnessQuadValueSection::unitKeys[(size_t) i]));
    }

    column.setTitle ("OUT");
    EXPECT_EQ (column.getTitleLabel().getText(), "OUT");
}

TEST (LoudnessQuadValueSection, TextsChangeAtMostEveryHundredMilliseconds)
{
    QuadColumnRig rig;
    // The time is passed in as milliseconds, so the throttle is tested without waiting and the
    // result does not depend on the machine's speed.
    rig.column.refreshValuesAt (5000); // the first refresh always goes through
    EXPECT_EQ (rig.texts(), quadTexts ({ "-23.0", "-22.0", "-21.0", "4.0" }));

    rig.fed = { -30.0f, -31.0f, -32.0f, 5.5f };
    rig.column.refreshValuesAt (5050);
    EXPECT_EQ (rig.texts(), quadTexts ({ "-23.0", "-22.0", "-21.0", "4.0" })) << "50 ms later: throttled";
    rig.column.refreshValuesAt (5100);
    EXPECT_EQ (rig.texts(), quadTexts ({ "-30.0", "-31.0", "-32.0", "5.5" })) << "100 ms later: refreshed";

    // Across the wrap of the 32-bit counter the difference is still 48 ms, then 100.
    rig.column.refreshValuesAt (0xFFFFFFF0u);
    rig.fed = { -40.0f, -41.0f, -42.0f, 6.0f };
    rig.column.refreshValuesAt (0x20u);
    EXPECT_EQ (rig.texts(), quadTexts ({ "-30.0", "-31.0", "-32.0", "5.5" }));
    rig.column.refreshValuesAt (0x54u);
    EXPECT_EQ (rig.texts(), quadTexts ({ "-40.0", "-41.0", "-42.0", "6.0" }));
}

TEST (LoudnessQuadValueSection, WithoutAParentOrSourceNothingChanges)
{
    QuadColumnRig rig;
    // The rig's sources do hold values, so the start texts below show that a column without a
    // parent skips the refresh, both by the real clock and at a given time.
    rig.parent.removeChildComponent (&rig.column);
    rig.column.refreshValues();
    rig.column.refreshValuesAt (1000);
    EXPECT_EQ (rig.texts(), quadTexts ({ "---", "---", "---", "0.0" }));

    // Empty sources keep their value; the others follow.
    juce::Component parent;
    float integrated = -14.0f;
    // Only the third source is set, so the third cell alone may change. The number is captured by
    // reference and must outlive the column, which its earlier declaration ensures.
    LoudnessQuadValueSection partial ("OUTPUT", {}, {}, [&integrated]
                                      { return integrated; },
                                      {});
    parent.addAndMakeVisible (partial);
    partial.refreshValuesAt (1000);
    EXPECT_EQ (partial.getValueLabel (0).getText(), "---");
    EXPECT_EQ (partial.getValueLabel (2).getText(), "-14.0");
    EXPECT_EQ (partial.getValueLabel (3).getText(), "0.0");
    // The value behind the "---" is still the start value of -100, not zero or NaN.
    EXPECT_FLOAT_EQ (partial.getValue (0), -100.0f);
}

TEST (LoudnessQuadValueSection, LayoutStacksTitleAndFourCells)
{
    struct Case
    {
        int w, h;
        R title;
        std::array<R, 4> cells;
        R header0, value0, unit0, unit3;
    };
    // Rows are handed out from the top: 20 for the title, a gap of 2, then in each cell 18 for the
    // header, 22 for the value and 14 for the unit. At 100 high, 78 are left, giving cells of 19
    // and a last one of 78 - 57 = 21, so the first value row gets 1 pixel. At 15 high the title
    // takes everything, and the cells collapse to zero height at the bottom edge instead of going
    // negative.
    const Case cases[] = {
        // 260 high: 238 left after title and gap, cells of 59, the last takes 61.
        { 101, 260, { 0, 0, 101, 20 }, { R (0, 22, 101, 59), R (0, 81, 101, 59), R (0, 140, 101, 59), R (0, 199, 101, 61) }, { 0, 22, 101, 18 }, { 0, 40, 101, 22 }, { 0, 62, 101, 14 }, { 0, 239, 101, 14 } },
        // Too low for full cells: each part takes what remains.
        { 80, 100, { 0, 0, 80, 20 }, { R (0, 22, 80, 19), R (0, 41, 80, 19), R (0, 60, 80, 19), R (0, 79, 80, 21) }, { 0, 22, 80, 18 }, { 0, 40, 80, 1 }, { 0, 41, 80, 0 }, { 0, 100, 80, 0 } },
        // A unit without its whole 14 px is left out, not cut: the last cell's pixel stays empty.
        { 101, 180, { 0, 0, 101, 20 }, { R (0, 22, 101, 39), R (0, 61, 101, 39), R (0, 100, 101, 39), R (0, 139, 101, 41) }, { 0, 22, 101, 18 }, { 0, 40, 101, 21 }, { 0, 61, 101, 0 }, { 0, 179, 101, 0 } },
        { 50, 15, { 0, 0, 50, 15 }, { R (0, 15, 50, 0), R (0, 15, 50, 0), R (0, 15, 50, 0), R (0, 15, 50, 0) }, { 0, 15, 50, 0 }, { 0, 15, 50, 0 }, { 0, 15, 50, 0 }, { 0, 15, 50, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        // The layout is computed from the size alone, so no component is needed. The last unit is
        // checked along with the first because the last cell also takes the remainder of the
        // division.
        const auto l = LoudnessQuadValueSection::computeLayout (c.w, c.h);
        EXPECT_EQ (l.title, c.title);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (l.cells[i], c.cells[i]) << i;
        EXPECT_EQ (l.headers[0], c.header0);
        EXPECT_EQ (l.values[0], c.value0);
        EXPECT_EQ (l.units[0], c.unit0);
        EXPECT_EQ (l.units[3], c.unit3);
    }
}

TEST (LoudnessQuadValueSection, PointerRestingInACellShowsThatCellsTooltip)
{
    // On the desktop, the way a resting pointer finds its component: the labels let it through to
    // the cell's hover area, whose tooltip both the stock tooltip window (the component under the
    // pointer as a tooltip client) and the editor's tooltip (the nearest text up the tree) show.
    juce::DocumentWindow window ("quad", juce::Colours::black, 0, false);
    LoudnessQuadValueSection column ("INPUT", {}, {}, {}, {});
    column.setBounds (0, 0, 101, 260);
    // The window does not own the column, which lives on the stack, and it takes its size from the
    // column's bounds set above.
    window.setContentNonOwned (&column, true);
    window.setTopLeftPosition (40, 40);
    window.setVisible (true);

    for (int i = 0; i < 4; ++i)
    {
        for (auto* part : { &column.getHeaderLabel (i), &column.getValueLabel (i), &column.getUnitLabel (i) })
        {
            // The centre of each label goes through screen coordinates and back into the window's,
            // so the hit test starts at the window as it would for a real pointer and takes in the
            // offset of the content.
            const auto screenPoint = part->getScreenBounds().getCentre();
            auto* under = window.getComponentAt (window.getLocalPoint (nullptr, screenPoint));
            ASSERT_NE (under, nullptr);
            auto* client = dynamic_cast<juce::TooltipClient*> (under);
            ASSERT_NE (client, nullptr) << "cell " << i << " " << part->getText();
            EXPECT_EQ (client->getTooltip(), LoudnessQuadValueSection::cellTooltips[(size_t) i]) << "cell " << i << " " << part->getText();
            EXPECT_EQ (EventDrivenTooltip::findTooltipText (under), LoudnessQuadValueSection::cellTooltips[(size_t) i]);
        }
    }
    window.setVisible (false);
    // The column is declared after the window and so is destroyed first. Clearing the content
    // detaches it while both still exist.
    window.clearContentComponent();
}

TEST (LoudnessQuadValueSection, TextsFitTheirRowsInEveryLanguage)
{
    auto& locale = LocaleManager::getInstance();
    // The language is shared by the whole process, so it is remembered here and loaded again at
    // the end. An empty code there falls back to English.
    const auto before = locale.getCurrentLanguage();
    InterfaceFonts::loadJapaneseFace();
    QuadColumnRig rig;

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (locale.loadEmbeddedLanguage (code));
        rig.column.updateTexts();
        // The title is given by the column's owner and not by one of its own keys, so the test
        // translates one itself to measure it in each language.
        rig.column.setTitle (locale.translate ("loudnessmeter_output"));
        std::vector<juce::Label*> labels{ &rig.column.getTitleLabel() };
        for (int i = 0; i < 4; ++i)
            for (auto* l : { &rig.column.getHeaderLabel (i), &rig.column.getUnitLabel (i) })
                labels.push_back (l);
        for (auto* label : labels)
        {
            // The label's own minimum horizontal scale is passed on, so text that fits after the
            // permitted squeezing passes and text that would still be cut fails. The value labels
            // are left out because their numbers are not translated.
            const auto line = fitOneLine (label->getFont(), label->getText(), (float) label->getWidth(), label->getMinimumHorizontalScale());
            EXPECT_FALSE (line.truncated) << code << ": " << label->getText();
            EXPECT_LE (label->getFont().getHeight(), (float) label->getHeight()) << code << ": " << label->getText();
        }
    }
    ASSERT_TRUE (locale.loadEmbeddedLanguage (before.isNotEmpty() ? before : "en"));
}

TEST (LoudnessQuadValueSection, TextsReadOnThePanelsInEveryTheme)
{
    // Covers the default seeds, a light theme with panel backing and each factory preset, so the
    // contrast rule is tried on dark and light grounds.
    std::vector<ThemeSeeds> themes{ ThemeSeeds{} };
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    themes.push_back (light);
    for (int i = 0; i < factoryThemePresetCount; ++i)
        themes.push_back (factoryThemePreset (i));

    QuadColumnRig rig;
    auto& manager = Theme::ThemeManager::getInstance();
    for (size_t t = 0; t < themes.size(); ++t)
    {
        manager.setSeeds (themes[t]);
        // No theme listener: the next layout (or text refresh) takes the new colours.
        rig.column.resized();
        // Fetched after the seeds are set, so the contrast is measured against the panels of the
        // theme under test and not those of the previous one.
        const auto surface = KitColours::surface();
        for (int i = 0; i < 4; ++i)
            for (auto* label : { &rig.column.getTitleLabel(), &rig.column.getHeaderLabel (i), &rig.column.getValueLabel (i), &rig.column.getUnitLabel (i) })
                EXPECT_GE (surface.worstContrast (label->findColour (juce::Label::textColourId)), Readable::textRatio) << label->getText() << " in theme " << t;
    }
    // The theme manager is shared too, so the default seeds are put back for later tests. The
    // column is laid out again because it does not pick up the change by itself.
    manager.setSeeds (ThemeSeeds{});
    rig.column.resized();
    EXPECT_EQ (rig.column.getHeaderLabel (0).findColour (juce::Label::textColourId), juce::Colour (0xFFFFFFFFu)) << "default dark theme: white";
}

TEST (LoudnessQuadValueSection, ThemeRefreshTakesTheNewColoursAndTextRefreshesLeaveThem)
{
    QuadColumnRig rig;
    auto& manager = Theme::ThemeManager::getInstance();
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    manager.setSeeds (light);
    rig.column.refreshTheme();
    // Kept as the reference for the steps below. It has to differ from white, the default theme's
    // header colour, or the later checks could not tell old colours from new ones.
    const auto lightText = rig.column.getHeaderLabel (0).findColour (juce::Label::textColourId);
    EXPECT_GE (KitColours::surface().worstContrast (lightText), Readable::textRatio);
    EXPECT_NE (lightText, juce::Colour (0xFFFFFFFFu));

    // The colours are the theme's business: a text refresh only writes texts.
    manager.setSeeds (ThemeSeeds{});
    // This is the rig's first value refresh, so the throttle does not hold it back and the texts
    // really are rewritten. The header still has the light theme's colour although the seeds have
    // already changed.
    rig.column.refreshValuesAt (7000);
    EXPECT_EQ (rig.column.getHeaderLabel (0).findColour (juce::Label::textColourId), lightText);
    rig.column.refreshTheme();
    EXPECT_EQ (rig.column.getHeaderLabel (0).findColour (juce::Label::textColourId), juce::Colour (0xFFFFFFFFu));
}
