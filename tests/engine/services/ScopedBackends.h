#pragma once
// Replaces one list of the backend table for a test's scope, and puts the registered one back.

#include <utility>
#include <vector>

#include "engine/services/BackendTable.h"

namespace EngineTest {

template <class Service>
class ScopedBackends {
public:
    using List = std::vector<Engine::Backend<Service>>;

    ScopedBackends(List& list, List replacement)
        : list_(list), saved_(std::exchange(list, std::move(replacement))) {}
    ~ScopedBackends() { list_ = std::move(saved_); }
    ScopedBackends(const ScopedBackends&) = delete;
    ScopedBackends& operator=(const ScopedBackends&) = delete;

private:
    List& list_;
    List saved_;
};

}  // namespace EngineTest
