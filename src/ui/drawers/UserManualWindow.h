#pragma once

// The user manual's own top-level window: a resizable desktop window with the native title bar,
// holding a UserManualDialog. Nobody owns it: it deletes itself (and its dialog) when closed.
// Several can be open at once, each with its own language. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

class UserManualDialog;

class UserManualWindow final : public juce::DocumentWindow
{
public:
    UserManualWindow();

    /** Deletes the window. */
    void closeButtonPressed() override;

    UserManualDialog* getDialog() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserManualWindow)
};

/** Opens a new manual window showing the manual of a language code ("en", "de", "es", "fr",
    "jp", "pt", "ru") and brings it to the front. Returns the window, which owns itself. */
UserManualWindow* showUserManual (const juce::String& code);
