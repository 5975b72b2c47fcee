#pragma once

// Decides whether a downloaded installer may be started. Only a file the verifier positively
// trusts is ever opened; anything else (a rejection, an error, an answer it cannot give) keeps the
// file closed in the download folder. This system has no code-signing trust store to check
// installers against, so its own verifier trusts nothing; tests supply verifiers of their own.

#include <juce_core/juce_core.h>

#include <memory>

class InstallerVerifier
{
public:
    enum class Verdict
    {
        trusted,     // the file may be opened
        rejected,    // the file is known not to pass
        undetermined // the check could not be made (error, unsupported file): treated as rejected
    };

    virtual ~InstallerVerifier() = default;

    /** Checks a saved file. Called on the download's background thread; may take a while. */
    virtual Verdict verify (const juce::File& installer) = 0;

    /** Whether a verdict lets the file be opened: only trusted does (the check fails closed). */
    static bool allowsOpening (Verdict verdict) noexcept { return verdict == Verdict::trusted; }

    /** The platform's verifier. Here it has nothing to verify against and trusts no file. */
    static std::shared_ptr<InstallerVerifier> platform();
};
