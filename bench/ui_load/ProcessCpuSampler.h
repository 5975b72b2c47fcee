#pragma once

// Reads the CPU time this process and each of its threads have used so far, from /proc/self/stat
// and /proc/self/task/*/stat (user plus system time, in clock ticks), and how often each thread
// went to sleep (its voluntary context switches, from /proc/self/task/*/status: every sleep is
// followed by a wake-up). Two readings give the share of one core each used in between, which
// depends far less on what else the machine runs than wall-clock load does. Any thread.

#include <map>
#include <string>
#include <vector>

class ProcessCpuSampler
{
public:
    struct ThreadTime
    {
        std::string name;
        long long ticks = 0;
        long long sleeps = 0;
    };

    struct Reading
    {
        double wallSeconds = 0.0;
        long long processTicks = 0;
        std::map<int, ThreadTime> threads; // by thread id
    };

    struct ThreadShare
    {
        int tid = 0;
        std::string name;
        double percent = 0.0;
        double wakesPerSecond = 0.0;
    };

    /** What one core spent on the process between two readings, whole and per thread (threads
        that ended in between are missing from the per-thread list, not from the whole). */
    struct Usage
    {
        double seconds = 0.0;
        double processPercent = 0.0;
        double messageThreadPercent = 0.0;
        std::vector<ThreadShare> threads; // busiest first
    };

    static Reading read();
    static Usage between (const Reading& first, const Reading& second);

    /** The load average of the machine over the last minute, from /proc/loadavg. */
    static double machineLoad();

private:
    /** utime + stime of one stat file, and the thread's name; false when it cannot be read. */
    static bool readStatFile (const std::string& path, ThreadTime& out);
    /** The voluntary context switches of one status file, or 0. */
    static long long readSleeps (const std::string& path);
};
