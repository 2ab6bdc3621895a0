/*
 * Stores new input settings and rebuilds the input state's bindings from them.
 */
#include "engine/input/InputService.h"

#include <utility>

namespace Engine {

void InputService::SetSettings(InputSettings settings) {
    settings_ = std::move(settings);
    state_.SetBindings(settings_);
}

}  // namespace Engine
