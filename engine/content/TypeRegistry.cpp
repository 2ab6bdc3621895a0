/*
 * Maps content names and C++ types to factories. Entries live in one vector in registration order,
 * and two hash maps, by name and by type, hold indexes into it, so all three must change together
 * in Add. Lookups go through Find, and creating or naming an object builds on that. The shared
 * registry starts empty, so the registration functions have to run before any content is read.
 */
#include "engine/content/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ModelAsset.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

void TypeRegistry::Add(TypeInfo info) {
    if (info.name.empty()) {
        Log::Error("Cannot register a type without a name.");
        return;
    }
    // Both duplicate checks come before any change, so a refused type leaves the vector and the
    // maps in step.
    if (byName_.count(info.name) != 0) {
        Log::Error("Type name '" + info.name + "' is already registered; keeping the first.");
        return;
    }
    if (byType_.count(info.type) != 0) {
        Log::Error("Type '" + info.name + "' is already registered as '" +
                   types_[byType_.at(info.type)].name + "'; keeping the first.");
        return;
    }
    // The size before the push is the index the new entry will get: with two types registered, the
    // third is stored under 2. The maps are filled first because the push moves info, name
    // included.
    byName_.emplace(info.name, types_.size());
    byType_.emplace(info.type, types_.size());
    types_.push_back(std::move(info));
}

// The pointer leads into types_, so a later registration may reallocate the vector and invalidate
// it. Finish registering before holding on to one.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it != byName_.end() ? &types_[it->second] : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it != byType_.end() ? &types_[it->second] : nullptr;
}

std::string TypeRegistry::NameOf(const Object& object) const {
    // typeid on a reference to a polymorphic object gives its dynamic type. The match is exact: an
    // unregistered class derived from a registered one yields an empty name, not its base's name.
    const TypeInfo* info = Find(std::type_index(typeid(object)));
    return info != nullptr ? info->name : std::string();
}

std::string TypeRegistry::DisplayName(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) {
        return info->name;
    }
    int status = 0;
    // The demangler returns a buffer from malloc, or null on failure, so the text is copied into
    // name before it is freed. Freeing null does nothing, and the raw type name serves as the
    // fallback.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    constexpr std::string_view kEngine = "Engine::";
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. "Engine::Component" becomes "Component", while an "Engine::" further in, such as in a
    // template argument, stays.
    if (name.rfind(kEngine, 0) == 0) {
        name.erase(0, kEngine.size());
    }
    return name;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    return info != nullptr ? info->create() : nullptr;
}

// Constructed on the first call, so it can be used from other static initialisers whatever their
// order.
TypeRegistry& Types() {
    static TypeRegistry registry;
    return registry;
}

// The strings are what a component's "type" in content is matched against, so changing one breaks
// the files that use it. They need not equal the class name: UiImage is "Image" and UiText is
// "Text".
void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<ObjectTemplate>("ObjectTemplate");
    registry.Register<ModelAsset>("ModelAsset");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<TextRenderer>("TextRenderer");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<SliderJoint>("SliderJoint");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<UiImage>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<UiText>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollArea>("ScrollArea");
    registry.Register<UiAnimator>("UiAnimator");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace Engine
