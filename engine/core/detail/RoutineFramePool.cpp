#include "engine/core/detail/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VELA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VELA_POISON(address, size) ((void)(address), (void)(size))
#define VELA_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Engine::detail {
namespace {

constexpr std::size_t kGranule = 64;
// Frames larger than this are rare (routines with big locals) and go to the heap directly.
constexpr std::size_t kClasses = 16;

struct FreeBlock {
    FreeBlock* next;
};

// Never destroyed: frames may be freed by static destructors after ours would have run.
std::array<FreeBlock*, kClasses>& FreeLists() {
    static auto* lists = new std::array<FreeBlock*, kClasses>{};
    return *lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        return ::operator new(size);
    }
    FreeBlock*& head = FreeLists()[c];
    if (head == nullptr) {
        return ::operator new((c + 1) * kGranule);
    }
    FreeBlock* block = head;
    head = block->next;
    VELA_UNPOISON(block, (c + 1) * kGranule);
    return block;
}

void RoutineFramePool::Free(void* memory, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(memory);
        return;
    }
    FreeBlock*& head = FreeLists()[c];
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = head;
    head = block;
    // A frame used after it was freed is still caught by the address sanitizer. The link stays
    // readable, for the pool and for the leak checker that follows it.
    VELA_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                (c + 1) * kGranule - sizeof(FreeBlock));
}

}  // namespace Engine::detail
