#pragma once

// The preset browser's test fixture: the real processor on a fresh data root with the preset index
// pointed at it, in English, and a panel made on demand; plus table-click helpers.

#include "PresetTestSupport.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButton.h"

#include <gtest/gtest.h>

/** A processor on a fresh data root with the preset index pointed at it, in English. */
struct PresetPanelFixture : ::testing::Test
{
    PresetPanelFixture()
    {
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        pumpMessagesFor (10);
    }

    ~PresetPanelFixture() override
    {
        panel.reset();
        processor.reset();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        pumpMessagesFor (10);
    }

    /** A panel, optionally in a 1000 × 700 parent, once its first preset list is in. */
    PresetPanel& makePanel (bool withParent = true)
    {
        panel = std::make_unique<PresetPanel> (processor->apvts, *processor);
        if (withParent)
        {
            parent.setSize (1000, 700);
            parent.addChildComponent (*panel);
        }
        EXPECT_TRUE (pumpMessagesUntil ([this]
                                        { return panel->getInstalledScanCount() >= 1; }));
        return *panel;
    }

    /** A hosted panel, shown, with a master category selected and its rows in. */
    PresetPanel& makeShownPanelIn (const juce::String& master)
    {
        auto& p = makePanel();
        p.closeImmediately();
        p.showAnimated();
        const auto scans = p.getInstalledScanCount();
        p.selectMasterCategory (master);
        EXPECT_TRUE (waitForScanAfter (scans));
        return p;
    }

    /** Waits for a new preset list after the given count. */
    bool waitForScanAfter (int count)
    {
        return pumpMessagesUntil ([this, count]
                                  { return panel->getInstalledScanCount() > count; });
    }

    juce::StringArray presetNames() const
    {
        juce::StringArray names;
        for (const auto& row : panel->getPresetRows())
            names.add (row.kind == PresetTableRow::preset ? row.info.name : "<" + row.text + ">");
        return names;
    }

    /** Sets the selection and rebuilds the preset rows at once. */
    void showSubcategory (const juce::String& master, const juce::String& sub)
    {
        panel->selectedMasterCategory = master;
        panel->selectedSubcategory = sub;
        panel->rebuildSubcategoryRows();
        panel->rebuildPresetRows();
    }

    ScopedPresetTree tree;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component parent;
    std::unique_ptr<PresetPanel> panel;
};

inline juce::MouseEvent presetPanelClick (juce::Component& c)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, {}, now, 1, false);
}

inline void clickCell (StylizedTableContainer& container, int row)
{
    auto* table = container.getTable();
    ASSERT_NE (table, nullptr);
    table->getTableListBoxModel()->cellClicked (row, 1, presetPanelClick (*table));
}

inline int rowIndexOf (const std::vector<PresetTableRow>& rows, const juce::String& text)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].text == text)
            return (int) i;
    return -1;
}

/** What the browser would list for a user preset file. */
inline PresetPanel::PresetInfo userPresetInfo (const juce::File& file, const juce::String& name, const juce::String& category)
{
    PresetPanel::PresetInfo info;
    info.name = name;
    info.filePath = file.getFullPathName();
    info.category = category;
    info.isFactory = false;
    return info;
}
