#pragma once

// The audio side of an analyser feed, as a host's audio thread runs it: blocks of pairs written
// on a thread of their own, each followed by the time the block lasts, so a reader on the message
// thread drains the ring while it fills.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace AnalyserTest
{
class PacedRingWriter
{
public:
    /** writePair is called with the running pair index, blockSize times per block. */
    PacedRingWriter (int blocks, int blockSize, std::chrono::milliseconds blockDuration, std::function<void (int)> writePair)
        : thread ([this, blocks, blockSize, blockDuration, write = std::move (writePair)]
                  {
                      int index = 0;
                      for (int b = 0; b < blocks; ++b)
                      {
                          for (int i = 0; i < blockSize; ++i, ++index)
                              write (index);
                          std::this_thread::sleep_for (blockDuration);
                      }
                      writing = false; })
    {
    }

    ~PacedRingWriter() { join(); }

    bool isWriting() const { return writing.load(); }

    void join()
    {
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> writing{ true };
    std::thread thread;
};
} // namespace AnalyserTest
