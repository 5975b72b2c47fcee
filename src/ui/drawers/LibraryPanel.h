#pragma once

// The library drawer: tabbed pages that slide down under the top bar (mode 0) or sit embedded in
// a page (mode 1). This version holds only what the top bar reads and drives: the pages by id,
// the current page, the open flag and opening and closing (at once, without a slide); it draws
// nothing yet.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class LibraryPanel : public juce::Component
{
public:
    struct PageHooks
    {
        std::function<void()> onShow;
        std::function<void()> onHide;
    };

    explicit LibraryPanel (int mode);
    ~LibraryPanel() override;

    /** Adds a page; the first page added becomes the current one. Returns the content. */
    juce::Component* addPage (const juce::String& id, const juce::String& titleKey, std::unique_ptr<juce::Component> content, PageHooks hooks = {});

    /** Makes the page of that id the current one; nothing when no page has it. */
    void showLibraryPage (const juce::String& id);
    juce::String getCurrentPageId() const;

    void openLibraryPanel();
    void closeLibraryPanel();
    bool isOpen() const noexcept { return open; }

    int topInset = 40;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onSlideFrame;

private:
    struct Page
    {
        juce::String id;
        juce::String titleKey;
        std::unique_ptr<juce::Component> content;
        PageHooks hooks;
    };

    void selectPage (int index);

    const int mode;
    std::vector<Page> pages;
    int currentPage = -1;
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryPanel)
};
