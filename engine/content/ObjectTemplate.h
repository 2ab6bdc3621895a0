#pragma once
// An object template: a stored tree of scene objects to build copies of at run time.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace Engine {

class ObjectTemplate final : public Object {
public:
    ObjectTemplate() = default;
    ObjectTemplate(nlohmann::json templateDocument, std::string templateLabel)
        : document(std::move(templateDocument)), label(std::move(templateLabel)) {}

    /// The parsed template file: `{"objects": [ one root object ]}`.
    nlohmann::json document;
    /// Where it came from, for messages (e.g. "Resources/Props/Chair.json").
    std::string label;
};

}  // namespace Engine
