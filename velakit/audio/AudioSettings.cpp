#include "velakit/audio/AudioSettings.h"

#include "engine/Runtime.h"

namespace Vela {

AudioSettings& AudioSettings::Current() {
    return Engine::Runtime::Get().Service<AudioSettings>();
}

}  // namespace Vela
