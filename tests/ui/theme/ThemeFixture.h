#pragma once

// Shared set-up of the theme tests: the theme manager is process-wide, so every test starts and
// ends with the default seeds, no first-editor flag and no theme file.

#include "ui/theme/ThemeManager.h"
#include "ui/theme/ThemePersistence.h"

#include <gtest/gtest.h>

class ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        auto& manager = Theme::ThemeManager::getInstance();
        manager.setSeeds (ThemeSeeds {});
        manager.dispatchPendingMessages();
        manager.initialisedForEditor = false;
        const auto file = getThemeFilePath();
        file.deleteFile();
        file.withFileExtension (file.getFileExtension() + ".corrupt").deleteFile();
    }

    static Theme::ThemeManager& manager() { return Theme::ThemeManager::getInstance(); }
};

/** Counts change messages of the theme manager. */
struct ChangeCounter : juce::ChangeListener
{
    ChangeCounter() { Theme::ThemeManager::getInstance().addChangeListener (this); }
    ~ChangeCounter() override { Theme::ThemeManager::getInstance().removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
