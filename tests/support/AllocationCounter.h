#pragma once

// Counts the heap allocations that the current thread makes while a ScopedAllocationCounter lives,
// so tests can show that audio-thread code allocates nothing. The test executable interposes the C
// allocator for this; sanitizer builds keep their own and report the counter as unavailable.

class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter();

    /** Allocations made by this thread since construction. */
    int count() const noexcept { return allocations; }

    /** Called by the interposed allocator on the thread that owns this counter. */
    void noteAllocation() noexcept { ++allocations; }

    /** False in builds whose allocator cannot be replaced (sanitizers): count() is then always 0. */
    static bool isAvailable() noexcept;

private:
    int allocations = 0;
    ScopedAllocationCounter* outer = nullptr;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
