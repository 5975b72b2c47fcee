#include "support/AllocationCounter.h"

#include <cstddef>

// Heap memory reaches the C allocator whether it comes from operator new or from JUCE's HeapBlock
// (which calls malloc directly), so the executable interposes malloc, calloc and realloc and
// forwards them to the C library. Sanitizers interpose the same functions themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TRUEFORM_ALLOCATOR_REPLACEABLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TRUEFORM_ALLOCATOR_REPLACEABLE 0
#endif
#endif
#if !defined(TRUEFORM_ALLOCATOR_REPLACEABLE) && defined(__GLIBC__)
#define TRUEFORM_ALLOCATOR_REPLACEABLE 1
#endif
#ifndef TRUEFORM_ALLOCATOR_REPLACEABLE
#define TRUEFORM_ALLOCATOR_REPLACEABLE 0
#endif

namespace
{
// The innermost live counter of this thread; a plain pointer, so reading it never allocates.
thread_local ScopedAllocationCounter* activeCounter = nullptr;

void noteAllocation() noexcept
{
    if (auto* counter = activeCounter)
        counter->noteAllocation();
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : outer (activeCounter)
{
    activeCounter = this;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    activeCounter = outer;
}

bool ScopedAllocationCounter::isAvailable() noexcept
{
    return TRUEFORM_ALLOCATOR_REPLACEABLE != 0;
}

#if TRUEFORM_ALLOCATOR_REPLACEABLE
extern "C"
{
    // The C library's own entry points, which its malloc, calloc and realloc are aliases of.
    void* __libc_malloc (std::size_t size) noexcept;
    void* __libc_calloc (std::size_t count, std::size_t size) noexcept;
    void* __libc_realloc (void* memory, std::size_t size) noexcept;

    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* memory, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc (memory, size);
    }
}
#endif
