#pragma once

// The standalone program's one main window: owns the plug-in holder, shows the processor's
// editor, remembers its position in window_state.xml and owns the input-mute switch that several
// panels show. Message thread, except notifications of the mute switch (any thread).

#include "standalone/CustomStandalonePluginHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class CustomStandaloneFilterWindow : public juce::DocumentWindow,
                                     public juce::Button::Listener
{
public:
    /** Told whenever the input-mute switch changes, on the message thread. */
    class MuteInputListener
    {
    public:
        virtual ~MuteInputListener() = default;
        virtual void muteInputStateChanged (bool isMuted) = 0;
    };

    CustomStandaloneFilterWindow (const juce::String& title,
                                  juce::Colour backgroundColour,
                                  const juce::String& preferredDefaultDeviceName);
    ~CustomStandaloneFilterWindow() override;

    /** The live main window, or null (always null in the plug-in builds). Test it before use. */
    static CustomStandaloneFilterWindow* currentWindow;

    void closeButtonPressed() override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Replaces the processor with a fresh one in its default state, keeping the devices. */
    void resetToDefaultState();

    /** Makes the processor's editor the window content, creating it when there is none. */
    void updateContent();

    void addMuteInputListener (MuteInputListener* listener);
    void removeMuteInputListener (MuteInputListener* listener);
    bool isInputMuted() const;
    void setInputMuted (bool muted);

    /** Where the window's top-left corner goes: the saved position clamped into the user area of
        the display it mostly lies on, else centred on the main display. */
    static std::optional<juce::Point<int>> readSavedPosition (const juce::XmlElement* windowState);
    static juce::Point<int> clampIntoArea (juce::Point<int> position, juce::Point<int> size, juce::Rectangle<int> userArea);
    static juce::Point<int> centreInArea (juce::Point<int> size, juce::Rectangle<int> userArea);

    std::unique_ptr<CustomStandalonePluginHolder> pluginHolder;

private:
    void notifyMuteInputListeners (bool muted);
    void placeWindow();
    void saveWindowPosition();
    void deleteEditor();

    juce::CriticalSection listenerLock;
    juce::Array<MuteInputListener*> muteInputListeners;
    juce::TextButton optionsButton{ "Options" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandaloneFilterWindow)
};
