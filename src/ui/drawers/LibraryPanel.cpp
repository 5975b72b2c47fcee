#include "ui/drawers/LibraryPanel.h"

LibraryPanel::LibraryPanel (int modeToUse)
    : mode (modeToUse)
{
    setVisible (false);
}

LibraryPanel::~LibraryPanel() = default;

juce::Component* LibraryPanel::addPage (const juce::String& id, const juce::String& titleKey, std::unique_ptr<juce::Component> content, PageHooks hooks)
{
    auto* added = content.get();
    if (added != nullptr)
        addChildComponent (*added);
    pages.push_back ({ id, titleKey, std::move (content), std::move (hooks) });
    if (currentPage < 0)
        currentPage = 0;
    return added;
}

void LibraryPanel::selectPage (int index)
{
    if (index == currentPage || index < 0 || index >= (int) pages.size())
        return;
    auto& previous = pages[(size_t) currentPage];
    if (open && previous.hooks.onHide)
        previous.hooks.onHide();
    if (previous.content != nullptr)
        previous.content->setVisible (false);

    currentPage = index;
    auto& next = pages[(size_t) currentPage];
    if (open)
    {
        if (next.content != nullptr)
            next.content->setVisible (true);
        if (next.hooks.onShow)
            next.hooks.onShow();
    }
}

void LibraryPanel::showLibraryPage (const juce::String& id)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].id == id)
            selectPage ((int) i);
}

juce::String LibraryPanel::getCurrentPageId() const
{
    return currentPage >= 0 ? pages[(size_t) currentPage].id : juce::String();
}

void LibraryPanel::openLibraryPanel()
{
    if (open)
        return;
    open = true;
    setVisible (true);
    toFront (false);
    if (currentPage >= 0)
    {
        auto& page = pages[(size_t) currentPage];
        if (page.content != nullptr)
            page.content->setVisible (true);
        if (page.hooks.onShow)
            page.hooks.onShow();
    }
    if (onOpened)
        onOpened();
}

void LibraryPanel::closeLibraryPanel()
{
    if (!open)
        return;
    open = false;
    if (currentPage >= 0 && pages[(size_t) currentPage].hooks.onHide)
        pages[(size_t) currentPage].hooks.onHide();
    setVisible (false);
    juce::ignoreUnused (mode);
    if (onClosed)
        onClosed();
}
