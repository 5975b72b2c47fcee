#pragma once

// Stand-ins for the desktop opener and the installer check in download tests: a launcher that only
// records what it was asked to open, and a verifier that gives a fixed verdict (or throws). Both
// may be called from any thread.

#include "services/InstallerVerifier.h"
#include "services/SystemLauncher.h"

#include <mutex>
#include <stdexcept>

class RecordingLauncher final : public SystemLauncher
{
public:
    bool open (const juce::String& target) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        targets.add (target);
        return true;
    }

    juce::StringArray opened() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return targets;
    }

private:
    mutable std::mutex lock;
    juce::StringArray targets;
};

class FixedVerdictVerifier final : public InstallerVerifier
{
public:
    explicit FixedVerdictVerifier (Verdict verdictIn, bool throwsIn = false)
        : verdict (verdictIn)
        , throws (throwsIn)
    {
    }

    Verdict verify (const juce::File& installer) override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            checked.add (installer.getFullPathName());
        }
        if (throws)
            throw std::runtime_error ("verifier failed");
        return verdict;
    }

    juce::StringArray checkedFiles() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return checked;
    }

private:
    const Verdict verdict;
    const bool throws;
    mutable std::mutex lock;
    juce::StringArray checked;
};
