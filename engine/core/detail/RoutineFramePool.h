#pragma once
// Storage for routine frames. A routine's frame is made when it starts and freed when it ends;
// lists start one for every action that waits, so frames are kept for reuse instead of going
// back to the heap. Blocks come in a few sizes, each with its own free list; after the first
// frames of each size the pool asks the heap for nothing until more run at once than ever
// before. Main thread only, as routines are.

#include <cstddef>

namespace Engine::detail {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace Engine::detail
