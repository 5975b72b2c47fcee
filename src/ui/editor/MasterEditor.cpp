/*
 * Owns the two views, swaps them on request and manages the window size for whichever is active.
 * Switch requests are posted to performViewSwitch, which saves the outgoing size, changes
 * activeView, destroys the old view and builds the new one. activeView selects both the size
 * limits and the keys a size is saved under, so it has to change after the save and before the new
 * limits are applied. Each resize fits the visible view to the window and schedules a delayed
 * save. Because the window may not be on screen during construction, a posted sync repeats the
 * sizing once it is.
 */
#include "ui/editor/MasterEditor.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/EditorStateKeys.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/SondrelHeroBackground.h"
#include "ui/theme/ThemeAutoSwitcher.h"
#include "ui/theme/ThemeManager.h"
#include "ui/theme/ThemePersistence.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
// Shared by all editors in the process; while set, it takes the place of the whole display search.
std::optional<juce::Rectangle<int>> displayUserAreaOverride; // message thread
} // namespace

//==============================================================================
/** The blackout view: an opaque dark surface whose only control, "WAKE", asks for the main view. */
class ExtractedProductBlackoutOverlay : public juce::Component,
                                        public Theme::ThemeRefreshable
{
public:
    ExtractedProductBlackoutOverlay()
    {
        // JUCE does not draw what lies behind an opaque component, so paint must keep covering the
        // whole area.
        setOpaque (true);
        wakeButton.onClick = [this]
        {
            if (onWake)
                onWake();
        };
        addAndMakeVisible (wakeButton);
        refreshTheme();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::editorBackground)); }

    // The offsets include the button's own 64 by 28, leaving 80 px to the right and below. In a
    // view of 1000 by 700 it sits at 856, 592 and ends at 920, 620.
    void resized() override { wakeButton.setBounds (getWidth() - 144, getHeight() - 108, 64, 28); }

    void refreshTheme() override
    {
        // The dim grey of the design is kept wherever it stays readable on the button.
        const auto fill = Palette::get (Palette::rowSurface);
        wakeButton.setColour (juce::TextButton::buttonColourId, fill);
        wakeButton.setColour (juce::TextButton::textColourOffId, Readable::textColour (Palette::get (Palette::shellGrey), fill));
        repaint();
    }

    std::function<void()> onWake;
    juce::TextButton wakeButton{ "WAKE" };
};

//==============================================================================
MasterEditor::MasterEditor (OVELLimiterAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse)
    , processor (processorToUse)
{
    initialiseThemeForEditor (processor.apvts);
    SondrelHeroBackground::installThemeEditArtworkRequest();
    ThemeAutoSwitcher::getInstance().attachTo (processor.apvts);
    Theme::ThemeManager::getInstance().registerRootComponent (this);

    // Must be set before the limits are applied, since they are chosen by the active view.
    activeView = (int) ActiveView::main;
    setResizable (true, true);
    applyViewSizeLimits();

    mainEditor = std::make_unique<OVELLimiterAudioProcessorEditorV2> (processor, processor.apvts);
    addAndMakeVisible (*mainEditor);

    applyViewSizeLimits();
    restoreMainViewSize();
    // restoreMainViewSize skips setSize when the size already matches, so resized may not have run
    // since the view was added; the bounds are therefore set here as well.
    mainEditor->setBounds (0, 0, getWidth(), getHeight());

    scheduleInitialLayoutSync();
}

MasterEditor::~MasterEditor()
{
    // A resize still waiting for its delayed save is written now, so the state saved as the
    // window closes holds the size the user left.
    if (persistPending)
        persistCurrentViewSize();

    auto& switcher = ThemeAutoSwitcher::getInstance();
    // The switcher is a shared instance. If another editor has attached its own tree since, that
    // attachment must stay.
    if (switcher.getAttachedTree() == &processor.apvts)
        switcher.detachFrom (processor.apvts);
    Theme::ThemeManager::getInstance().unregisterRootComponent (this);

    // The views are destroyed here, while the editor's other members still exist.
    blackoutView.reset();
    mainEditor.reset();
}

juce::Component* MasterEditor::getBlackoutView() const noexcept
{
    return blackoutView.get();
}

//==============================================================================
void MasterEditor::switchToBlackout()
{
    postViewSwitch (ActiveView::blackout);
}

void MasterEditor::switchToMain()
{
    postViewSwitch (ActiveView::main);
}

void MasterEditor::postViewSwitch (ActiveView target)
{
    // The lambda holds a SafePointer, which becomes null when the editor is deleted, so a request
    // still queued at that time is dropped.
    juce::MessageManager::callAsync ([safe = safeThis, target]
                                     {
        if (auto* editor = safe.getComponent())
            editor->performViewSwitch (target); });
}

void MasterEditor::performViewSwitch (ActiveView target)
{
    if (target == ActiveView::blackout)
    {
        // Several requests may be queued before the first one runs; the repeats end here without
        // rebuilding the view.
        if (getActiveView() == ActiveView::blackout && blackoutView != nullptr)
            return;

        // Runs while activeView still names the main view, so the size goes under the main keys.
        // Changing activeView first would store it as the blackout size.
        persistCurrentViewSize();
        activeView = (int) ActiveView::blackout;
        mainEditor.reset();

        if (blackoutView != nullptr)
        {
            blackoutView->setVisible (true);
        }
        else
        {
            blackoutView = std::make_unique<ExtractedProductBlackoutOverlay>();
            // Waking destroys this overlay, but switchToMain only posts the request, so the
            // button's callback returns before its owner is deleted.
            blackoutView->onWake = [safe = safeThis]
            {
                if (auto* editor = safe.getComponent())
                    editor->switchToMain();
            };
            addAndMakeVisible (*blackoutView);
        }

        // The blackout view takes over the current window size within its own limits; only the
        // main branch restores a stored size.
        applyViewSizeLimits();
        blackoutView->setBounds (0, 0, getWidth(), getHeight());
        blackoutView->toFront (false);
        resized();
        repaint();
    }
    else if (target == ActiveView::main)
    {
        if (getActiveView() == ActiveView::main && mainEditor != nullptr)
            return;

        // Same order as above: the size is saved under the blackout keys before activeView
        // changes.
        persistCurrentViewSize();
        activeView = (int) ActiveView::main;
        blackoutView.reset();

        if (mainEditor != nullptr)
        {
            mainEditor->setVisible (true);
        }
        else
        {
            mainEditor = std::make_unique<OVELLimiterAudioProcessorEditorV2> (processor, processor.apvts);
            addAndMakeVisible (*mainEditor);
        }

        applyViewSizeLimits();
        restoreMainViewSize();
        // Called directly because restoreMainViewSize may leave the size unchanged, and the new
        // view would then have no bounds.
        resized();
        repaint();
    }
}

//==============================================================================
ViewSizeLimits MasterEditor::getViewSizeLimits (ActiveView view) noexcept
{
    return view == ActiveView::blackout ? ViewSizeLimits::forBlackoutView() : ViewSizeLimits::forMainView();
}

void MasterEditor::overrideDisplayUserArea (std::optional<juce::Rectangle<int>> userArea)
{
    displayUserAreaOverride = userArea;
}

// Tries the most specific hint first: the component's own screen bounds, its parent's, the mouse
// position, then the primary display. Empty bounds are passed over because a component that has no
// size yet says nothing useful about its display.
std::optional<juce::Rectangle<int>> MasterEditor::findDisplayUserArea (const juce::Component* component)
{
    if (displayUserAreaOverride.has_value())
        return displayUserAreaOverride;

    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto hasArea = [] (juce::Rectangle<int> r)
    { return r.getWidth() > 0 && r.getHeight() > 0; };

    const juce::Displays::Display* display = nullptr;
    if (component != nullptr)
    {
        if (const auto bounds = component->getScreenBounds(); hasArea (bounds))
            display = displays.getDisplayForRect (bounds);

        if (display == nullptr)
            if (const auto* parent = component->getParentComponent())
                if (const auto bounds = parent->getScreenBounds(); hasArea (bounds))
                    display = displays.getDisplayForRect (bounds);
    }

    if (display == nullptr)
        display = displays.getDisplayForPoint (juce::Desktop::getMousePosition());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();

    // Without any display the result is empty, and callers must be able to handle that.
    if (display == nullptr)
        return std::nullopt;
    return display->userArea;
}

// Width and height are both input and output. The clamped pair comes back as a point, with x as
// the width and y as the height.
void MasterEditor::clampSizeToDisplay (const juce::Component* component, int& width, int& height, int minimumWidth, int minimumHeight)
{
    const auto clamped = ViewSizeLimits::clampToUserArea (findDisplayUserArea (component), width, height, minimumWidth, minimumHeight);
    width = clamped.x;
    height = clamped.y;
}

// Only the maximum is fitted to the display; the view's minimum is passed on unchanged. The result
// depends on where the window is, so this has to run again after a move.
void MasterEditor::applyViewSizeLimits()
{
    const auto limits = getViewSizeLimits (getActiveView());
    auto maximumWidth = limits.maximumWidth;
    auto maximumHeight = limits.maximumHeight;
    clampSizeToDisplay (this, maximumWidth, maximumHeight, limits.minimumWidth, limits.minimumHeight);
    setResizeLimits (limits.minimumWidth, limits.minimumHeight, maximumWidth, maximumHeight);
}

// Leaves width and height untouched when it returns false, which lets the caller fill in defaults
// beforehand.
bool MasterEditor::readStoredMainViewSize (int& width, int& height) const
{
    const auto& state = processor.apvts.state;
    const auto storedWidth = (int) state.getProperty (EditorStateKeys::mainWidth, 0);
    const auto storedHeight = (int) state.getProperty (EditorStateKeys::mainHeight, 0);
    if (!ViewSizeLimits::isValidStoredMainSize (storedWidth, storedHeight))
        return false;

    width = storedWidth;
    height = storedHeight;
    return true;
}

void MasterEditor::restoreMainViewSize()
{
    const auto main = ViewSizeLimits::forMainView();
    auto width = main.defaultWidth;
    auto height = main.defaultHeight;
    // The return value can be ignored: without a valid stored size the defaults set above remain.
    // Either way the size is then fitted to the display, since it may have been stored on a larger
    // one.
    readStoredMainViewSize (width, height);
    clampSizeToDisplay (this, width, height, main.minimumWidth, main.minimumHeight);

    if (width != getWidth() || height != getHeight())
        setSize (width, height);
}

//==============================================================================
void MasterEditor::persistCurrentViewSize()
{
    // Cleared before any early return, so the next resize can schedule a save again.
    persistPending = false;

    const auto width = getWidth();
    const auto height = getHeight();
    if (width <= 0 || height <= 0)
        return;

    // Each view has its own last-saved size, and a repeated size is not written again. These start
    // at 0, so the first real size is written even if the state already holds it.
    const auto blackout = getActiveView() == ActiveView::blackout;
    auto& storedWidth = blackout ? storedBlackoutWidth : storedMainWidth;
    auto& storedHeight = blackout ? storedBlackoutHeight : storedMainHeight;
    if (width == storedWidth && height == storedHeight)
        return;

    storedWidth = width;
    storedHeight = height;
    processor.writeEditorStateProperty (blackout ? EditorStateKeys::blackoutWidth : EditorStateKeys::mainWidth, width);
    processor.writeEditorStateProperty (blackout ? EditorStateKeys::blackoutHeight : EditorStateKeys::mainHeight, height);
}

void MasterEditor::schedulePersistCurrentViewSize()
{
    // Resizes during a running delay join the save already scheduled, and the delay is not
    // restarted. Resizes at 0, 100 and 200 ms lead to one save at about 250 ms, with the size the
    // window has then. If a direct save clears the flag meanwhile, the old timer still fires but
    // finds nothing new to write.
    if (persistPending.exchange (true))
        return;

    juce::Timer::callAfterDelay (sizeSaveDelayMs, [safe = safeThis]
                                 {
        if (auto* editor = safe.getComponent())
            editor->persistCurrentViewSize(); });
}

void MasterEditor::scheduleInitialLayoutSync()
{
    // One sync may be queued at a time, and none after the first that succeeded, so the event
    // handlers can call this freely.
    if (initialLayoutSynced || initialSyncPending)
        return;

    initialSyncPending = true;
    juce::MessageManager::callAsync ([safe = safeThis]
                                     {
        auto* editor = safe.getComponent();
        if (editor == nullptr)
            return;

        // Cleared before the checks below, so that a sync which comes too early can be posted
        // again.
        editor->initialSyncPending = false;
        if (editor->initialLayoutSynced)
            return;
        // Not on screen yet: a later visibility, hierarchy or move event posts the sync again.
        if ((editor->getPeer() == nullptr && !editor->isShowing()) || editor->getWidth() <= 0 || editor->getHeight() <= 0)
            return;

        // The first sizing may have had to guess the display; now the editor's own screen bounds
        // can decide it.
        editor->applyViewSizeLimits();
        if (editor->getActiveView() == ActiveView::main)
            editor->restoreMainViewSize();
        editor->resized();
        // Set last, so a move caused by the steps above can post one more sync, which then stops
        // at the check for this flag.
        editor->initialLayoutSynced = true; });
}

//==============================================================================
void MasterEditor::visibilityChanged()
{
    if (isVisible())
        scheduleInitialLayoutSync();
}

void MasterEditor::parentHierarchyChanged()
{
    scheduleInitialLayoutSync();
}

void MasterEditor::paint (juce::Graphics& g)
{
    g.fillAll (Palette::get (Palette::surface));
}

void MasterEditor::resized()
{
    // Either view may be missing here, since a resize can arrive before the first view is built or
    // while one is being replaced.
    if (mainEditor != nullptr && mainEditor->isVisible())
        mainEditor->setBounds (0, 0, getWidth(), getHeight());
    if (blackoutView != nullptr && blackoutView->isVisible())
        blackoutView->setBounds (0, 0, getWidth(), getHeight());

    schedulePersistCurrentViewSize();
}

void MasterEditor::moved()
{
    // The window may have reached a display with a different user area, which changes the largest
    // size allowed.
    applyViewSizeLimits();
    if (!initialLayoutSynced)
        scheduleInitialLayoutSync();
}
