#pragma once
// The system's graphics drivers keep some of what they allocate while a context is made until
// the process ends, and are unloaded before the leak check runs, so their leaks cannot be named
// in a suppression. Sanitizer builds pause the leak check around those calls; our own
// allocations elsewhere stay checked.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine::detail {

class LeakCheckPause {
public:
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
#if !defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() = default;
#endif
};

}  // namespace Engine::detail
