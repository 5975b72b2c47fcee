/*
 * Takes snapshots of the kernel's cumulative CPU and context-switch counters under /proc and turns
 * the difference between two into percentages of one core. A snapshot holds raw counts and a
 * steady-clock time; the arithmetic waits until two are compared. Threads are matched by id across
 * the pair, so both snapshots must come from the same process, the earlier one first.
 */
#include "ProcessCpuSampler.h"

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

// Returns true only once both times are parsed; out.name may already be overwritten when too few
// fields make it return false.
bool ProcessCpuSampler::readStatFile (const std::string& path, ThreadTime& out)
{
    std::ifstream file (path);
    std::string line;
    if (!std::getline (file, line))
        return false;

    // "pid (name) state ..." where the name may itself hold spaces and parentheses.
    const auto open = line.find ('(');
    // Searching from the end keeps a parenthesis inside the name: "7 (a) b) S 1" gives the name
    // "a) b".
    const auto close = line.rfind (')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;

    out.name = line.substr (open + 1, close - open - 1);
    std::istringstream rest (line.substr (close + 1));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;)
        fields.push_back (field);

    // fields[0] is the state (the stat file's third field); utime and stime are its 14th and 15th.
    constexpr size_t utimeIndex = 11, stimeIndex = 12;
    // Counting from 1, with pid and name cut off, puts field 14 at index 14 - 3 = 11.
    if (fields.size() <= stimeIndex)
        return false;
    out.ticks = std::stoll (fields[utimeIndex]) + std::stoll (fields[stimeIndex]);
    return true;
}

long long ProcessCpuSampler::readSleeps (const std::string& path)
{
    std::ifstream file (path);
    const std::string key = "voluntary_ctxt_switches:";
    // The key must start the line, so "nonvoluntary_ctxt_switches:" is passed over.
    for (std::string line; std::getline (file, line);)
        if (line.rfind (key, 0) == 0)
            return std::stoll (line.substr (key.size()));
    return 0;
}

ProcessCpuSampler::Reading ProcessCpuSampler::read()
{
    Reading reading;
    reading.wallSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();

    ThreadTime whole;
    if (readStatFile ("/proc/self/stat", whole))
        reading.processTicks = whole.ticks;

    if (auto* dir = opendir ("/proc/self/task"))
    {
        while (auto* entry = readdir (dir))
        {
            const std::string name = entry->d_name;
            if (name.empty() || name[0] == '.')
                continue;
            ThreadTime thread;
            // A thread can end between the listing and this read; it is then left out.
            if (readStatFile ("/proc/self/task/" + name + "/stat", thread))
            {
                thread.sleeps = readSleeps ("/proc/self/task/" + name + "/status");
                reading.threads[std::stoi (name)] = thread;
            }
        }
        closedir (dir);
    }
    return reading;
}

ProcessCpuSampler::Usage ProcessCpuSampler::between (const Reading& first, const Reading& second)
{
    static const double ticksPerSecond = (double) sysconf (_SC_CLK_TCK);

    Usage usage;
    usage.seconds = second.wallSeconds - first.wallSeconds;
    // Without elapsed time the shares stay zero and the thread list empty, which avoids a division
    // by zero.
    if (usage.seconds <= 0.0)
        return usage;

    // At 100 ticks per second, 50 ticks over 2 seconds make 100 * 50 / 100 / 2 = 25 percent.
    const auto percentOf = [&] (long long ticks)
    { return 100.0 * (double) ticks / ticksPerSecond / usage.seconds; };

    usage.processPercent = percentOf (second.processTicks - first.processTicks);

    const int messageThreadId = (int) getpid(); // the process's first thread runs the message loop
    for (const auto& [tid, later] : second.threads)
    {
        // A thread missing from the first reading counts from zero.
        const auto earlier = first.threads.find (tid);
        const auto known = earlier != first.threads.end();
        const auto ticks = later.ticks - (known ? earlier->second.ticks : 0);
        const auto sleeps = later.sleeps - (known ? earlier->second.sleeps : 0);
        const auto percent = percentOf (ticks);
        if (tid == messageThreadId)
            usage.messageThreadPercent = percent;
        usage.threads.push_back ({ tid, later.name, percent, (double) sleeps / usage.seconds });
    }
    std::sort (usage.threads.begin(), usage.threads.end(), [] (const ThreadShare& a, const ThreadShare& b)
               { return a.percent > b.percent; });
    return usage;
}

double ProcessCpuSampler::machineLoad()
{
    std::ifstream file ("/proc/loadavg");
    double load = 0.0;
    file >> load;
    return load;
}
