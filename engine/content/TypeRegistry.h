#pragma once
// The names content files use for types, and how to make one of each.
//
// Registration is explicit: one function per layer lists its types (see RegisterEngineTypes), so
// nothing depends on static initialisers that a static link could drop.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A registered type: what content calls it and how to make one.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    /// True for scene components; false for data assets and owned polymorphic types.
    bool isComponent = false;
};

class TypeRegistry {
public:
    /// Registers T (default-constructible, derived from Object) under `name`. A name or a type
    /// registered twice is logged as an error and the first registration kept.
    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Object, T>, "only Object types can be registered");
        static_assert(std::is_default_constructible_v<T>, "registered types need a default");
        Add(TypeInfo{std::move(name), typeid(T), [] { return std::unique_ptr<Object>(new T()); },
                     std::is_base_of_v<Component, T>});
    }

    /// nullptr when no type has that name.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    /// True when `name` is registered.
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    /// The registered name of the object's dynamic type, or "" when it is not registered.
    std::string NameOf(const Object& object) const;
    /// The registered name of `type`, else a readable C++ name (for messages).
    std::string DisplayName(std::type_index type) const;

    /// A new default object of the named type; nullptr when the name is unknown.
    std::unique_ptr<Object> Create(std::string_view name) const;

    /// Every registered type, in registration order.
    const std::vector<TypeInfo>& All() const { return types_; }

private:
    void Add(TypeInfo info);

    std::vector<TypeInfo> types_;
    std::unordered_map<std::string, size_t> byName_;
    std::unordered_map<std::type_index, size_t> byType_;
};

/// The registry of the running program.
TypeRegistry& Types();

/// Registers the engine layer's own content types.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace Engine
