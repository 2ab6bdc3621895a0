/*
 * Keeps one table of 32 layer names for the whole program and turns names into numbers and bit
 * masks. A layers file is read through two private record types into a separate set of optional
 * names, so reading alone leaves the table as it was; Load then copies over just the names that
 * were given. The table has no lock, so threads that share it must order their own access.
 */
#include "engine/physics/Layers.h"

#include "engine/content/ContentReport.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// The file's declaration: "layers" holds a name for any of the layer numbers "0".."31".
struct LayerNames {
    Layers::FileNames names;
    void VisitFields(FieldVisitor& v) {
        // The keys are built once, on the first visit, and reused by later ones.
        static const std::array<std::string, Layers::kCount> numbers = [] {
            std::array<std::string, Layers::kCount> n;
            for (int32_t i = 0; i < Layers::kCount; ++i) {
                n[static_cast<size_t>(i)] = std::to_string(i);
            }
            return n;
        }();
        for (size_t i = 0; i < names.size(); ++i) {
            v.Field(numbers[i], names[i]);
        }
    }
};

struct LayersFile {
    // Optional, so that a file without "layers" can be told from one whose "layers" object is
    // empty.
    std::optional<LayerNames> layers;
    void VisitFields(FieldVisitor& v) { v.Field("layers", layers); }
};

}  // namespace

// The table is built on first use, so it does not depend on the order in which static objects are
// initialised. Its starting names are repeated in Reset; change both together.
std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int32_t Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them, layer 3 in the built-in table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    // When two layers share a name, the lowest number wins.
    for (int32_t i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int32_t layer) {
    // Gives numbers out of range a string that outlives the call, since the result is a reference.
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int32_t layer = NameToLayer(name);
        if (layer >= 0) {
            // "Water" (4) and "UI" (5) give 16 + 32 = 48. The unsigned 1 keeps the shift defined
            // for layer 31.
            mask |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return mask;
}

void Layers::SetName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Warning("A layer number must be between 0 and 31.");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
    auto& names = Names();
    // Clears all the names first, so that layers outside the built-in list become unnamed again.
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

bool Layers::Read(const std::filesystem::path& file, FileNames& out, ContentReport& report,
                  std::string_view label) {
    JsonDocument document = JsonDocument::FromFile(file, label);
    LayersFile read;
    // The order of the tests matters: "missing" is added only when the file parsed and its root
    // was read as a record, so a broken file does not get that message as well.
    if (document.parsed &&
        JsonFieldReader::ReadRecord(document.root, read, document.file, "", document.problems) &&
        !read.layers) {
        document.problems.Add(document.file, "", "layers",
                              "missing (the layer names by number, {\"8\": \"Hotspot\", ...})");
    }
    document.problems.NameRecord("layers", "layers");
    report.Append(document.problems);
    // Without a "layers" object `out` keeps whatever the caller had in it.
    if (read.layers) {
        out = read.layers->names;
    }
    return read.layers.has_value();
}

bool Layers::Load(const std::filesystem::path& file) {
    std::error_code missing;
    // With the error code this overload does not throw; a path that cannot be checked counts as
    // missing.
    if (!std::filesystem::exists(file, missing)) {
        return false;
    }
    FileNames given;
    ContentReport problems;
    const bool read = Read(file, given, problems);
    problems.LogErrors();
    // Layers the file leaves out keep their current names, including those from an earlier load or
    // SetName.
    for (int32_t layer = 0; layer < kCount; ++layer) {
        if (const std::optional<std::string>& name = given[static_cast<size_t>(layer)]) {
            SetName(layer, *name);
        }
    }
    return read;
}

}  // namespace Engine
