// The themed table card: where the table goes, colours that follow the theme without rebuilding
// the table, an owner's outline gradient stretched over the card and kept through theme changes,
// the header's shape and the column titles.

#include "presets/StylizedTableContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"

#include <gtest/gtest.h>

namespace
{
struct StylizedTableModel : juce::TableListBoxModel
{
    int getNumRows() override { return 40; }
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
};

/** Seeds with other accents for the length of a test. */
struct StylizedTableSeeds
{
    StylizedTableSeeds()
    {
        ThemeSeeds seeds;
        seeds.accentPrimary = juce::Colour (0xFF00C8A0);
        seeds.accentSecondary = juce::Colour (0xFFE0A000);
        Theme::ThemeManager::getInstance().setSeeds (seeds);
    }
    ~StylizedTableSeeds()
    {
        auto& manager = Theme::ThemeManager::getInstance();
        manager.setSeeds (ThemeSeeds{});
        manager.dispatchPendingMessages();
    }
};

/** Left-most and right-most columns with light pixels. */
juce::Range<int> stylizedInkColumns (const juce::Image& image)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}
} // namespace

TEST (StylizedTableContainer, HoldsOneTableInsideItsOutline)
{
    StylizedTableModel model;
    StylizedTableContainer container;
    EXPECT_EQ (container.getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
    EXPECT_EQ (container.getTable(), nullptr);

    auto table = std::make_unique<juce::TableListBox> ("Presets", &model);
    auto* raw = table.get();
    container.setTable (std::move (table));
    ASSERT_EQ (container.getTable(), raw);
    EXPECT_EQ (raw->getParentComponent(), &container);
    EXPECT_TRUE (raw->isVisible());
    EXPECT_EQ (&raw->getLookAndFeel(), &container.getTableLookAndFeel());
    EXPECT_EQ (raw->getBounds(), juce::Rectangle<int> (4, 4, 392, 292));

    // Never a negative size.
    container.setSize (8, 5);
    EXPECT_EQ (raw->getBounds(), juce::Rectangle<int> (4, 4, 0, 0));

    // The framework's thumb sizing never goes below 32 px.
    juce::ScrollBar bar (true);
    EXPECT_EQ (container.getTableLookAndFeel().getMinimumScrollbarThumbSize (bar), 32);

    // An empty table only removes the current one.
    container.setTable (nullptr);
    EXPECT_EQ (container.getTable(), nullptr);
    EXPECT_EQ (container.getNumChildComponents(), 0);

    // Destroyed with a table in it: the table lets go of the look-and-feel first.
    container.setTable (std::make_unique<juce::TableListBox> ("Presets", &model));
}

TEST (StylizedTableContainer, ColoursFollowTheThemeAndAStoredGradientStays)
{
    StylizedTableModel model;
    StylizedTableContainer container;
    container.setTable (std::make_unique<juce::TableListBox> ("Presets", &model));
    auto& lf = container.getTableLookAndFeel();
    auto* table = container.getTable();
    const auto headerBefore = lf.findColour (juce::TableHeaderComponent::backgroundColourId);

    {
        StylizedTableSeeds seeds;
        container.refreshTheme();
        EXPECT_EQ (container.getTable(), table); // not rebuilt
        const auto header = Palette::get (Palette::tableHeader);
        EXPECT_NE (header.getARGB(), headerBefore.getARGB());
        EXPECT_EQ (lf.findColour (juce::TableHeaderComponent::backgroundColourId).getARGB(), header.getARGB());
        EXPECT_EQ (lf.findColour (juce::TableHeaderComponent::highlightColourId).getARGB(), header.brighter (0.5f).getARGB());
        EXPECT_EQ (lf.findColour (juce::ListBox::backgroundColourId).getARGB(), Palette::get (Palette::textFieldBackground).getARGB());
        EXPECT_EQ (lf.findColour (juce::ListBox::outlineColourId).getAlpha(), 0);
        // The outline follows too, while no gradient has been set.
        EXPECT_EQ (container.currentOutlineGradient().getColour (1).getARGB(), Palette::get (Palette::tableOutlineEnd).getARGB());
    }

    // A stored gradient is stretched from corner to corner whatever its own points were ...
    juce::ColourGradient stored (juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue, 100.0f, 100.0f, false);
    stored.addColour (0.25, juce::Colours::green);
    container.setSize (300, 120);
    container.setOutlineGradient (stored);
    auto drawn = container.currentOutlineGradient();
    EXPECT_EQ (drawn.point1, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (drawn.point2, juce::Point<float> (300.0f, 120.0f));
    EXPECT_EQ (drawn.getNumColours(), 3);
    EXPECT_EQ (drawn.getColour (1).getARGB(), juce::Colours::green.getARGB());

    // ... and survives a theme change, which still recolours the table.
    StylizedTableSeeds seeds;
    container.refreshTheme();
    drawn = container.currentOutlineGradient();
    EXPECT_EQ (drawn.getColour (0).getARGB(), juce::Colours::red.getARGB());
    EXPECT_EQ (drawn.getColour (2).getARGB(), juce::Colours::blue.getARGB());
    EXPECT_EQ (lf.findColour (juce::TableHeaderComponent::backgroundColourId).getARGB(), Palette::get (Palette::tableHeader).getARGB());

    // Painted: the outline's top-left is red, its bottom-right blue.
    juce::Image image (juce::Image::ARGB, 300, 120, true);
    {
        juce::Graphics g (image);
        container.paintOverChildren (g);
    }
    EXPECT_GT (image.getPixelAt (30, 0).getRed(), 120);
    EXPECT_LT (image.getPixelAt (30, 0).getBlue(), 40);
    EXPECT_GT (image.getPixelAt (299, 100).getBlue(), 200);
    EXPECT_LT (image.getPixelAt (299, 100).getRed(), 40);
}

TEST (StylizedTableContainer, HeaderShapeAndColumnTitles)
{
    StylizedTableContainer::StylizedTableLookAndFeel lf;

    // Corner radius 14, but at most half the header's height: a 20 px header is curved down to y 10.
    struct Case
    {
        float height;
        float straightFrom; // the left edge is straight below this
    };
    for (const auto& c : { Case{ 20.0f, 10.0f }, Case{ 27.0f, 13.5f }, Case{ 40.0f, 14.0f } })
    {
        SCOPED_TRACE (c.height);
        const auto shape = lf.headerShape (200.0f, c.height);
        EXPECT_TRUE (shape.contains (0.3f, c.straightFrom + 0.5f));
        EXPECT_FALSE (shape.contains (0.3f, c.straightFrom * 0.3f));
        EXPECT_TRUE (shape.contains (199.7f, c.height - 0.5f));
        EXPECT_FALSE (shape.contains (199.7f, c.straightFrom * 0.3f));
    }

    // Titles: left at 9 px unless the column is the sorted one, which is centred.
    juce::TableHeaderComponent header;
    header.setSize (200, 28);
    const auto titleColumns = [&] (int flags)
    {
        juce::Image image (juce::Image::ARGB, 200, 28, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        lf.drawTableHeaderColumn (g, header, "NAME", 1, 200, 28, false, false, flags);
        return stylizedInkColumns (image);
    };

    const auto plain = titleColumns (juce::TableHeaderComponent::visible);
    ASSERT_FALSE (plain.isEmpty());
    EXPECT_GE (plain.getStart(), 9);
    EXPECT_LE (plain.getStart(), 11);
    for (const auto flags : { juce::TableHeaderComponent::sortedForwards, juce::TableHeaderComponent::sortedBackwards })
    {
        const auto sorted = titleColumns (juce::TableHeaderComponent::visible | flags);
        ASSERT_FALSE (sorted.isEmpty());
        EXPECT_NEAR ((sorted.getStart() + sorted.getEnd()) / 2.0, 100.0, 2.0);
    }
    EXPECT_EQ (lf.columnTitleColour().getAlpha(), 0xB8);
}
