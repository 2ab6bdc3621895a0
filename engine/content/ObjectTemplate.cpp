/*
 * Keeps a parsed template document behind a shared pointer to const, so a clone costs one pointer
 * and one label, however large the tree is.
 */
#include "engine/content/ObjectTemplate.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace Engine {

// Points at a null JSON value rather than at nothing, so Document() can be dereferenced on a
// default template.
ObjectTemplate::ObjectTemplate() : document_(std::make_shared<const nlohmann::json>()) {}

ObjectTemplate::ObjectTemplate(nlohmann::json templateDocument, std::string templateLabel)
    : label(std::move(templateLabel)),
      document_(std::make_shared<const nlohmann::json>(std::move(templateDocument))) {}

ObjectTemplate::~ObjectTemplate() = default;

std::unique_ptr<ObjectTemplate> ObjectTemplate::Clone() const {
    auto copy = std::make_unique<ObjectTemplate>();
    copy->label = label;
    copy->document_ = document_;
    return copy;
}

}  // namespace Engine
