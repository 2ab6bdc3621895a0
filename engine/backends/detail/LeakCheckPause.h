#pragma once
// The system's graphics drivers keep some of what they allocate while a context is made until
// the process ends, and are unloaded before the leak check runs, so their leaks cannot be named
// in a suppression. Sanitizer builds pause the leak check around those calls; our own
// allocations elsewhere stay checked.

// GCC names an address-sanitized build with a macro, clang (before 15) only through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_DETAIL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_DETAIL_LEAK_CHECK 1
#endif
#endif

#if defined(ENGINE_DETAIL_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine::detail {

// The constructor and destructor are user-provided in every build, so a pause held for its scope
// alone never reads as an unused variable.
class LeakCheckPause {
public:
    LeakCheckPause() {
#if defined(ENGINE_DETAIL_LEAK_CHECK)
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
#if defined(ENGINE_DETAIL_LEAK_CHECK)
        __lsan_enable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace Engine::detail
