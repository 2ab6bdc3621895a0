#pragma once
// An object template: a stored tree of scene objects to build copies of at run time.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace Engine {

class ObjectTemplate final : public Object {
public:
    ObjectTemplate();
    ObjectTemplate(nlohmann::json templateDocument, std::string templateLabel);
    ~ObjectTemplate() override;

    /// A new template with the same document (shared, not copied) and label.
    std::unique_ptr<ObjectTemplate> Clone() const;

    /// The parsed template file: `{"objects": [ one root object ]}`. Copies of a template share
    /// it: it never changes once read.
    const nlohmann::json& Document() const { return *document_; }
    /// Where it came from, for messages (e.g. "Resources/Props/Chair.json").
    std::string label;

private:
    std::shared_ptr<const nlohmann::json> document_;
};

}  // namespace Engine
