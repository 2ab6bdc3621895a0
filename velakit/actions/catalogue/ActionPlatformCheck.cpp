#include "velakit/actions/catalogue/ActionPlatformCheck.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionPlatformCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("platformType", platformType);
}

bool ActionPlatformCheck::RunsOn(PlatformType type) {
    // The game ships for Android phones; desktop builds (development, tests) answer what they
    // are.
#if defined(__ANDROID__)
    return type == PlatformType::TouchScreen || type == PlatformType::Android;
#elif defined(_WIN32)
    return type == PlatformType::Desktop || type == PlatformType::Windows;
#elif defined(__APPLE__)
    return type == PlatformType::Desktop || type == PlatformType::Mac;
#else
    return type == PlatformType::Desktop || type == PlatformType::Linux;
#endif
}

}  // namespace Vela
