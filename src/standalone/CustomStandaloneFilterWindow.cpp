/*
 * Builds the main window around the processor's editor, puts it back where it was last closed, and
 * offers a menu for the audio settings and for saving, loading or resetting the state. The
 * constructor makes the plug-in holder first, which restores the saved state and starts playing;
 * the editor comes next, since its size sizes the window, and placing comes after that. The
 * destructor removes the editor before the processor's state is saved and the holder deleted. Mute
 * changes go through the holder, and listeners are told from a copy of a locked list, on the
 * message thread.
 */
#include "standalone/CustomStandaloneFilterWindow.h"

namespace
{
constexpr int missingPosition = -100; // what a missing position attribute reads as
constexpr auto windowStateTag = "WindowState";
constexpr int optionsButtonX = 8;
constexpr int optionsButtonY = 6;
constexpr int optionsButtonWidth = 60;
constexpr int optionsButtonHeightInset = 8;

// Numbering starts at 1 because a popup menu reports 0 when it is dismissed without a choice.
enum OptionsMenuItem
{
    audioSettings = 1,
    saveState,
    loadState,
    resetState
};
} // namespace

CustomStandaloneFilterWindow* CustomStandaloneFilterWindow::currentWindow = nullptr;

CustomStandaloneFilterWindow::CustomStandaloneFilterWindow (const juce::String& title,
                                                            juce::Colour backgroundColour,
                                                            const juce::String& preferredDefaultDeviceName)
    : juce::DocumentWindow (title, backgroundColour, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    // Set before the holder and the editor are built, so code that runs while they are built can
    // already find the window. pluginHolder is still null during the holder's own construction,
    // which isInputMuted and setInputMuted allow for.
    currentWindow = this;

    // No preferred device setup is passed, and automatic opening of MIDI inputs is off, so the
    // holder's polling timer does not start.
    pluginHolder = std::make_unique<CustomStandalonePluginHolder> (preferredDefaultDeviceName, nullptr, false);

    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);

    // Called on Component by name because ResizableWindow hides this method with one that warns
    // against adding children beside the content. As a child of the window itself, the button
    // stays when resetToDefaultState replaces the content.
    juce::Component::addAndMakeVisible (optionsButton);
    optionsButton.addListener (this);
    optionsButton.setTriggeredOnMouseDown (true);

    // The native title bar first: the window then wraps the editor at exactly the editor's size.
    // Set after the content, the window would keep the room of its own title bar and border and
    // hand it to the editor, which stores it as its size, so every start would open larger.
    setUsingNativeTitleBar (true);

    updateContent();
    placeWindow();

    if (auto* processor = pluginHolder->processor.get())
        if (auto* editor = processor->getActiveEditor())
            setResizable (editor->isResizable(), false);

    setVisible (true);
}

CustomStandaloneFilterWindow::~CustomStandaloneFilterWindow()
{
    saveWindowPosition();

    // The editor goes first: it writes what it still holds (a size waiting for its delayed
    // save) into the processor's state, which is saved after it.
    deleteEditor();

    if (pluginHolder != nullptr)
    {
        // Needed here because the holder's own destructor writes only the audio device state and
        // drops the processor unsaved.
        pluginHolder->savePluginState();
        pluginHolder->stopPlaying();
    }

    pluginHolder.reset();
    // Cleared last, so the window can still be found while the editor and the holder are
    // destroyed. During the holder's destruction pluginHolder already reads as null.
    currentWindow = nullptr;
}

//==============================================================================
std::optional<juce::Point<int>> CustomStandaloneFilterWindow::readSavedPosition (const juce::XmlElement* windowState)
{
    // Null stands both for a file that does not exist and for one that could not be parsed.
    if (windowState == nullptr)
        return {};

    const auto x = windowState->getIntAttribute ("windowX", missingPosition);
    const auto y = windowState->getIntAttribute ("windowY", missingPosition);
    // Both coordinates are needed. Only the exact value -100 counts as missing; other negative
    // ones are kept, as they are normal on a display left of or above the main one.
    if (x == missingPosition || y == missingPosition)
        return {};

    return juce::Point<int>{ x, y };
}

juce::Point<int> CustomStandaloneFilterWindow::clampIntoArea (juce::Point<int> position, juce::Point<int> size, juce::Rectangle<int> area)
{
    // The inner jmax keeps the upper limit from falling below the lower one. In an area from 0 to
    // 1920, a window 800 wide may start at 0 to 1120, so 1500 becomes 1120; one 2000 wide would
    // give -80, so the limit is 0 and its left edge stays in view.
    return { juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - size.x), position.x),
             juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - size.y), position.y) };
}

juce::Point<int> CustomStandaloneFilterWindow::centreInArea (juce::Point<int> size, juce::Rectangle<int> area)
{
    // A window of 800 x 600 in an area of 1920 x 1080 at the origin goes to 960 - 400 = 560 and
    // 540 - 300 = 240.
    return { area.getCentreX() - size.x / 2, area.getCentreY() - size.y / 2 };
}

void CustomStandaloneFilterWindow::placeWindow()
{
    // The size must be final here, so the content is set first. With no display at all, topLeft
    // stays at 0, 0.
    const auto size = juce::Point<int>{ getWidth(), getHeight() };
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    juce::Point<int> topLeft;

    if (!displays.displays.isEmpty())
    {
        const auto file = CustomStandalonePluginHolder::getWindowStateFile();
        const auto state = file.existsAsFile() ? juce::XmlDocument::parse (file) : nullptr;

        if (const auto saved = readSavedPosition (state.get()))
        {
            // Displays may have changed since the position was saved; clamping pulls the window
            // into one that exists now.
            const auto* display = displays.getDisplayForRect ({ saved->x, saved->y, size.x, size.y });
            topLeft = display != nullptr ? clampIntoArea (*saved, size, display->userArea) : *saved;
        }
        else if (const auto* main = displays.getPrimaryDisplay())
        {
            topLeft = centreInArea (size, main->userArea);
        }
    }

    // The four false flags say that no edge is being dragged, so the constrainer treats this as a
    // placement, not as a resize by the user.
    const juce::Rectangle<int> bounds{ topLeft.x, topLeft.y, size.x, size.y };
    if (auto* windowConstrainer = getConstrainer())
        windowConstrainer->setBoundsForComponent (this, bounds, false, false, false, false);
    else
        setBounds (bounds);
}

void CustomStandaloneFilterWindow::saveWindowPosition()
{
    // The holder keeps the last used state file in the same XML, so the existing element is
    // updated, not replaced. Only a missing or unreadable file starts a new one.
    const auto file = CustomStandalonePluginHolder::getWindowStateFile();
    auto xml = file.existsAsFile() ? juce::XmlDocument::parse (file) : nullptr;
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (windowStateTag);

    xml->setAttribute ("windowX", getX());
    xml->setAttribute ("windowY", getY());
    xml->writeTo (file);
}

//==============================================================================
void CustomStandaloneFilterWindow::closeButtonPressed()
{
    // The destructor saves again later, after the editor has handed over what it still held. quit
    // only asks the message loop to end, so the window still exists when this returns.
    if (pluginHolder != nullptr)
        pluginHolder->savePluginState();

    juce::JUCEApplicationBase::quit();
}

void CustomStandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    // A title bar 26 high gives a button 18 high; one below 8 gives 0, not a negative height.
    optionsButton.setBounds (optionsButtonX,
                             optionsButtonY,
                             optionsButtonWidth,
                             juce::jmax (0, getTitleBarHeight() - optionsButtonHeightInset));
}

void CustomStandaloneFilterWindow::buttonClicked (juce::Button*)
{
    juce::PopupMenu menu;
    menu.addItem (audioSettings, juce::translate ("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem (saveState, juce::translate ("Save current state..."));
    menu.addItem (loadState, juce::translate ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetState, juce::translate ("Reset to default state"));

    // Returns at once; the choice arrives in the callback, when the window may be gone. The
    // SafePointer then reads as null.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&optionsButton),
                        [safeThis = juce::Component::SafePointer<CustomStandaloneFilterWindow> (this)] (int result)
                        {
                            if (safeThis == nullptr || safeThis->pluginHolder == nullptr)
                                return;

                            switch (result)
                            {
                                case audioSettings:
                                    safeThis->pluginHolder->showAudioSettingsDialog();
                                    break;
                                case saveState:
                                    safeThis->pluginHolder->askUserToSaveState();
                                    break;
                                case loadState:
                                    safeThis->pluginHolder->askUserToLoadState();
                                    break;
                                case resetState:
                                    safeThis->resetToDefaultState();
                                    break;
                                default:
                                    break;
                            }
                        });
}

//==============================================================================
void CustomStandaloneFilterWindow::deleteEditor()
{
    // The processor must forget its active editor before the editor is deleted; the editor's base
    // destructor asserts this in debug builds. Clearing the content then deletes it, as
    // updateContent handed it over as owned.
    if (pluginHolder != nullptr && pluginHolder->processor != nullptr)
        if (auto* editor = pluginHolder->processor->getActiveEditor())
            pluginHolder->processor->editorBeingDeleted (editor);

    clearContentComponent();
}

void CustomStandaloneFilterWindow::resetToDefaultState()
{
    // Needs a holder; the menu callback tests for one. The editor refers to the processor and so
    // goes before it. createPlugin leaves the new processor unprepared, and startPlaying at the
    // end prepares it for the device that stayed open.
    pluginHolder->stopPlaying();
    deleteEditor();
    pluginHolder->deletePlugin();
    CustomStandalonePluginHolder::getPluginStateFile().deleteFile();
    pluginHolder->createPlugin();
    updateContent();
    pluginHolder->startPlaying();
}

void CustomStandaloneFilterWindow::updateContent()
{
    if (pluginHolder == nullptr || pluginHolder->processor == nullptr)
        return;

    // An editor that is already active is returned again. A processor without an editor gives
    // null, and the content stays as it was. The true flag makes the window take the editor's
    // size.
    if (auto* editor = pluginHolder->processor->createEditorIfNeeded())
        setContentOwned (editor, true);
}

//==============================================================================
void CustomStandaloneFilterWindow::addMuteInputListener (MuteInputListener* listener)
{
    // The list is locked because setInputMuted may copy it on another thread. Listeners are not
    // owned and must be removed before they are destroyed; adding one twice has no effect.
    const juce::ScopedLock sl (listenerLock);
    muteInputListeners.addIfNotAlreadyThere (listener);
}

void CustomStandaloneFilterWindow::removeMuteInputListener (MuteInputListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    muteInputListeners.removeFirstMatchingValue (listener);
}

bool CustomStandaloneFilterWindow::isInputMuted() const
{
    return pluginHolder != nullptr && (bool) pluginHolder->shouldMuteInput.getValue();
}

void CustomStandaloneFilterWindow::setInputMuted (bool muted)
{
    if (pluginHolder == nullptr)
        return;

    // Read before the change, so setting the value it already has tells nobody.
    const auto wasMuted = isInputMuted();
    pluginHolder->setShouldMuteInput (muted);

    if (wasMuted != muted)
        notifyMuteInputListeners (muted);
}

void CustomStandaloneFilterWindow::notifyMuteInputListeners (bool muted)
{
    // Iterating over a copy lets a listener add or remove itself inside its callback, and no
    // listener is called with the lock held.
    juce::Array<MuteInputListener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = muteInputListeners;
    }

    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        for (auto* listener : copy)
            listener->muteInputStateChanged (muted);
        return;
    }

    // By the time the message runs a listener may have been removed and destroyed, and the window
    // with it: deliver only to listeners that are still registered with a window that still exists.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<CustomStandaloneFilterWindow> (this), copy, muted]
                                     {
                                         for (auto* listener : copy)
                                         {
                                             // Tested for each listener, since the one before may
                                             // have closed the window.
                                             if (safeThis == nullptr)
                                                 return;

                                             bool stillRegistered = false;
                                             {
                                                 // The lock covers only the lookup and is released
                                                 // before the listener is called.
                                                 const juce::ScopedLock sl (safeThis->listenerLock);
                                                 stillRegistered = safeThis->muteInputListeners.contains (listener);
                                             }

                                             if (stillRegistered)
                                                 listener->muteInputStateChanged (muted);
                                         } });
}
