/*
 * Turns a parsed JSON document into a flat list of owned scene objects plus a list of the roots.
 * Start checks the outer shape, counts the work and puts the root nodes on a stack; Step pops
 * nodes and hands them to BuildOne, which pushes the node's children back on the stack. Ids and
 * problems go through one shared ReadContext, and references are resolved only once the stack is
 * empty, so a reference may name an object that comes later in the document. Take runs the
 * remaining steps and moves the result out.
 */
#include "engine/content/ObjectBuilder.h"

#include <algorithm>
#include <limits>

#include "engine/content/Assets.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/detail/JsonValues.h"
#include "engine/content/detail/ReadContext.h"

namespace Engine {
namespace {

using detail::ReadInteger;
using detail::ShortText;
using nlohmann::json;

// Objects nest this deep at most; deeper children are left out (and reported). Each level takes
// two levels of JSON, so this stays within what the parser lets through (JsonFile::kMaxDepth).
constexpr int kMaxObjectDepth = 100;

// Gives the nested "transform" record something to be read into. The defaults are the identity
// transform, so a missing record or field leaves the object unmoved, unrotated and at scale one.
struct TransformFields {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();

    void VisitFields(FieldVisitor& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

// "object 'Door' (id 7)", or where it sits in the file when it has no usable name.
std::string ObjectLabel(const json& node, const std::string& path, bool& hasId, int64_t& id) {
    // Reset first, because the caller tests hasId to tell a usable id from one that is missing or
    // not a whole number; id means nothing while it is false.
    hasId = false;
    if (auto it = node.find("id"); it != node.end()) {
        hasId = ReadInteger(*it, id);
    }
    std::string label = "object ";
    auto name = node.find("name");
    if (name != node.end() && name->is_string()) {
        label += "'" + name->get_ref<const json::string_t&>() + "'";
    } else {
        label += "at " + path;
    }
    if (hasId) {
        label += " (id " + std::to_string(id) + ")";
    }
    return label;
}

}  // namespace

// document_ points at the builder's own owned_ member, so the builder has to stay at one address;
// the deleted copy operations ensure that.
ObjectBuilder::ObjectBuilder(json document, std::string fileLabel, BuildOptions options)
    : owned_(std::move(document)), document_(&owned_), file_(std::move(fileLabel)) {
    Start(options);
}

ObjectBuilder::ObjectBuilder(const json* document, std::string fileLabel, BuildOptions options)
    : document_(document), file_(std::move(fileLabel)) {
    Start(options);
}

// Defined here because destroying context_ needs the full ReadContext type, which the header only
// forward-declares.
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::Start(BuildOptions options) {
    // The context keeps a reference to report_, so problems found while reading land in the same
    // report that Report() returns.
    context_ = std::make_unique<detail::ReadContext>(
        file_, report_, options.assets != nullptr ? *options.assets : Assets(), options.cloneMode);
    const json& doc = *document_;
    if (!doc.is_object()) {
        report_.Add(file_, "", "", "expected {\"objects\": [...]}, got " + ShortText(doc));
        // With done_ set here, Step returns true at once and Take hands back an empty result.
        done_ = true;
        return;
    }
    // Unknown top-level keys are reported but do not stop the build.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") {
            report_.Add(file_, "", it.key(), "unknown field");
        }
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        report_.Add(file_, "", "objects", "expected an array of objects");
        done_ = true;
        return;
    }
    // Count first, so progress means something; the walk is flat to stay off the stack.
    std::vector<std::pair<const json*, int>> walk{{&*objects, 0}};
    while (!walk.empty()) {
        auto [list, depth] = walk.back();
        walk.pop_back();
        for (const json& node : *list) {
            ++total_;
            // This must apply the same depth limit as BuildOne, or processed_ would not end up
            // equal to total_. An object at depth 99 gets no children counted, since 99 + 1 is not
            // below 100. Entries that are not objects still count, because Step processes them
            // too.
            auto children = node.is_object() ? node.find("children") : node.end();
            if (node.is_object() && children != node.end() && children->is_array() &&
                depth + 1 < kMaxObjectDepth) {
                walk.emplace_back(&*children, depth + 1);
            }
        }
    }
    // Pushed last to first, so the pops come in document order.
    for (size_t i = objects->size(); i-- > 0;) {
        stack_.push_back({&(*objects)[i], nullptr, "objects[" + std::to_string(i) + "]", 0});
    }
}

// The loop runs at least once even for maxObjects 0, so a caller that keeps stepping still reaches
// the end. An empty "objects" array leaves the stack empty from the start, and the first call then
// just resolves and finishes.
bool ObjectBuilder::Step(size_t maxObjects) {
    if (done_) {
        return true;
    }
    for (size_t n = 0; n < std::max<size_t>(maxObjects, 1) && !stack_.empty(); ++n) {
        // Moved out before BuildOne runs, because BuildOne pushes onto stack_ and may reallocate
        // it, which would invalidate a reference to its last element.
        Pending pending = std::move(stack_.back());
        stack_.pop_back();
        BuildOne(pending);
        ++processed_;
    }
    if (stack_.empty()) {
        // Runs once per build: done_ makes later calls return before they get here.
        context_->ResolvePending();
        done_ = true;
    }
    return done_;
}

float ObjectBuilder::Progress() const {
    if (done_) {
        return 1.0f;
    }
    // A total of 0 is handled apart to avoid dividing by zero. With 3 of 12 nodes processed the
    // result is 0.25.
    return total_ == 0 ? 0.0f : static_cast<float>(processed_) / static_cast<float>(total_);
}

BuiltObjects ObjectBuilder::Take() {
    Step(std::numeric_limits<size_t>::max());
    return std::move(built_);
}

// Builds one node without its children, which are only queued. The parent was therefore built
// before any of its children, and pending.parent stays valid because objects live on the heap:
// when built_.objects grows, only the owning pointers move.
void ObjectBuilder::BuildOne(const Pending& pending) {
    const json& node = *pending.node;
    if (!node.is_object()) {
        report_.Add(file_, "", pending.path, "expected an object, got " + ShortText(node));
        return;
    }
    bool hasId = false;
    int64_t id = 0;
    const std::string label = ObjectLabel(node, pending.path, hasId, id);

    auto object = std::make_unique<SceneObject>();
    SceneObject& o = *object;
    // Objects and components share one id table, so an object and a component cannot use the same
    // id. A duplicate is reported by AddId, and the object is still built, though references to
    // that id reach the first holder.
    if (auto it = node.find("id"); it != node.end()) {
        if (hasId) {
            context_->AddId(id, o, label, "id");
        } else {
            context_->Problem(label, "id", "expected a whole-number id, got " + ShortText(*it));
        }
    }

    JsonFieldReader reader(node, *context_, label);
    reader.Field("name", o.name);
    reader.Field("tag", o.tag);
    int32_t layer = 0;
    reader.Field("layer", layer);
    // Starting from 0 means a missing layer passes the check. An out-of-range value such as 32 is
    // reported and SetLayer is not called, so the object keeps the layer it was constructed with.
    if (layer < 0 || layer > 31) {
        context_->Problem(label, "layer", "layer " + std::to_string(layer) + " is not in 0..31");
    } else {
        o.SetLayer(layer);
    }
    bool active = true;
    reader.Field("active", active);
    o.SetActive(active);
    TransformFields transform;
    reader.Field("transform", transform);
    o.transform.SetLocalPosition(transform.position);
    o.transform.SetLocalRotation(transform.rotation);
    o.transform.SetLocalScale(transform.scale);
    // These three keys are handled by hand in this method and never pass through the reader, so
    // they are named here to keep them from being reported as unknown.
    reader.ReportUnvisited({"id", "components", "children"});

    if (pending.parent != nullptr) {
        o.transform.SetParent(&pending.parent->transform, false);
    } else {
        // Roots are plain pointers into the objects owned by built_.objects; both lists have to
        // travel together.
        built_.roots.push_back(&o);
    }
    built_.objects.push_back(std::move(object));

    if (auto it = node.find("components"); it != node.end()) {
        if (it->is_array()) {
            AddComponents(o, *it, label);
        } else {
            context_->Problem(label, "components", "expected an array, got " + ShortText(*it));
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            // Depth counts from 0, so the deepest object allowed is at depth 99. An empty children
            // array there is no problem, as nothing would be left out.
            context_->Problem(label, "children", "expected an array, got " + ShortText(*it));
        } else if (!it->empty() && pending.depth + 1 >= kMaxObjectDepth) {
            context_->Problem(label, "children",
                              "objects nest more than " + std::to_string(kMaxObjectDepth) +
                                  " levels deep; the deeper ones are left out");
        } else {
            // Reverse order again, which makes the build depth-first in document order. With roots
            // A and D, and B and C under A, the stack goes from D, A to D, C, B, so the order
            // built is A, B, C, D.
            for (size_t i = it->size(); i-- > 0;) {
                stack_.push_back({&(*it)[i], &o,
                                  pending.path + ".children[" + std::to_string(i) + "]",
                                  pending.depth + 1});
            }
        }
    }
}

// Adds the listed components to the object in list order. A bad entry is skipped and the rest are
// still tried. Problems with the entry itself are filed under the object and "components[i]",
// while problems inside a component's fields use the longer component label.
void ObjectBuilder::AddComponents(SceneObject& object, const json& list, const std::string& label) {
    for (size_t i = 0; i < list.size(); ++i) {
        const json& node = list[i];
        const std::string field = "components[" + std::to_string(i) + "]";
        auto type = node.is_object() ? node.find("type") : node.end();
        if (!node.is_object() || type == node.end() || !type->is_string()) {
            context_->Problem(
                label, field,
                "expected {\"type\": \"ComponentType\", ...}, got " + ShortText(node));
            continue;
        }
        const std::string& typeName = type->get_ref<const json::string_t&>();
        std::string componentLabel = label + ", component '" + typeName + "'";
        int64_t id = 0;
        auto idKey = node.find("id");
        const bool hasId = idKey != node.end() && ReadInteger(*idKey, id);
        if (hasId) {
            componentLabel += " (id " + std::to_string(id) + ")";
        }
        const TypeInfo* info = Types().Find(typeName);
        if (info == nullptr) {
            context_->Problem(label, field, "unknown component type '" + typeName + "'");
            continue;
        }
        if (!info->isComponent) {
            context_->Problem(label, field, "'" + typeName + "' is not a component type");
            continue;
        }
        std::unique_ptr<Object> created = info->create();
        auto* raw = dynamic_cast<Component*>(created.get());
        if (raw == nullptr) {
            continue;
        }
        // Released only after the cast has succeeded: until then created still owns the object and
        // deletes it on the early continue. From here the Component pointer takes over, so there
        // is one owner at a time.
        created.release();
        Component* component = object.AddComponent(std::unique_ptr<Component>(raw));
        if (component == nullptr) {
            continue;
        }
        if (hasId) {
            context_->AddId(id, *component, componentLabel, "id");
        } else if (idKey != node.end()) {
            context_->Problem(componentLabel, "id",
                              "expected a whole-number id, got " + ShortText(*idKey));
        }
        // The component lists its own fields through VisitFields, so a new component type needs no
        // change here. "type" and "id" were read above and are excused from the unknown-field
        // report.
        JsonFieldReader reader(node, *context_, componentLabel);
        component->VisitFields(reader);
        reader.ReportUnvisited({"type", "id"});
    }
}

// Reads the document in place without copying it, which works because the builder is gone before
// this returns. The result depends on this build's own report, so problems already in `report`
// from earlier builds do not turn it false.
bool BuildObjects(const json& document, std::string_view fileLabel, BuiltObjects& out,
                  ContentReport& report, BuildOptions options) {
    ObjectBuilder builder(&document, std::string(fileLabel), options);
    out = builder.Take();
    report.Append(builder.Report());
    return builder.Report().Empty();
}

}  // namespace Engine
