#pragma once

// Opens a file or an address with the desktop's default handler. The target is handed to the
// opener program as one argument of an argument list: no shell ever sees it, so whatever a name
// or address contains ("$(…)", backticks, quotes, blanks) stays text. (juce::File::startAsProcess,
// juce::URL::launchInDefaultBrowser and juce::Process::openDocument go through "/bin/sh -c" on
// Linux and must not be used for names that came from outside.)
//
// Tests substitute a recording launcher; the program's own code takes the desktop one.

#include <juce_core/juce_core.h>

#include <memory>

class SystemLauncher
{
public:
    virtual ~SystemLauncher() = default;

    /** Starts the opener for a file path or an address and returns at once. True when the opener
        could be started (not whether it then found a handler). Any thread. */
    virtual bool open (const juce::String& target) = 0;

    /** The desktop's opener, xdg-open, shared by the whole process and created on first use. */
    static std::shared_ptr<SystemLauncher> desktop();

    /** A launcher that starts the given program (a name looked up on the search path, or an
        absolute path) with the target as its only argument. */
    static std::shared_ptr<SystemLauncher> forProgram (const juce::String& program);

    /** The argument list a program launcher starts for a target: exactly the program and the
        target. */
    static juce::StringArray argumentsFor (const juce::String& program, const juce::String& target);
};
