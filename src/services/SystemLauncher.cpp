#include "services/SystemLauncher.h"

#include <vector>

namespace
{
constexpr const char* desktopOpener = "xdg-open";

/** Starts one child process per target and keeps it until it has ended, so finished openers are
    collected (reaped) at the next launch instead of lingering. */
class ArgvProgramLauncher final : public SystemLauncher
{
public:
    explicit ArgvProgramLauncher (juce::String programIn)
        : program (std::move (programIn))
    {
    }

    bool open (const juce::String& target) override
    {
        // An empty argument would be dropped from the list and the opener started without one.
        if (target.isEmpty())
            return false;

        const juce::ScopedLock sl (lock);
        collectFinished();

        auto child = std::make_unique<juce::ChildProcess>();
        if (!child->start (argumentsFor (program, target), 0))
            return false;

        children.push_back (std::move (child));
        return true;
    }

private:
    void collectFinished()
    {
        std::erase_if (children, [] (const std::unique_ptr<juce::ChildProcess>& child)
                       { return !child->isRunning(); });
    }

    const juce::String program;
    juce::CriticalSection lock;
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
};
} // namespace

std::shared_ptr<SystemLauncher> SystemLauncher::desktop()
{
    static const auto shared = forProgram (desktopOpener);
    return shared;
}

std::shared_ptr<SystemLauncher> SystemLauncher::forProgram (const juce::String& program)
{
    return std::make_shared<ArgvProgramLauncher> (program);
}

juce::StringArray SystemLauncher::argumentsFor (const juce::String& program, const juce::String& target)
{
    juce::StringArray arguments;
    arguments.add (program);
    arguments.add (target);
    return arguments;
}
