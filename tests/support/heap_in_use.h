#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIK_TEST_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVRIK_TEST_HEAP_FROM_ASAN 1
#endif

#ifdef TAVRIK_TEST_HEAP_FROM_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace tavrik::test {

// Bytes the process holds allocated on the heap right now (the sanitizer's allocator counts
// them when it replaces malloc): what a step keeps is the difference across it.
inline std::size_t heapInUse()
{
#ifdef TAVRIK_TEST_HEAP_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace tavrik::test
