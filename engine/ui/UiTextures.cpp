/*
 * Keeps the pixels of UI images in one table for the whole process, where an id is an index into a
 * vector and slot 0 is a permanent white texture. Images enter through Create, either directly or
 * by way of FromFile, which also remembers the id it got for each path. Released slots go on a
 * free list and are handed out again. Create and Edit, and Update through Edit, take a new number
 * from one shared counter, so comparing versions shows that an entry may have changed. Lookups go
 * through Find, which makes unknown and released ids answer with null, zero or false.
 */
#include "engine/ui/UiTextures.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/detail/ContentFile.h"

namespace Engine {
namespace {

struct Entry {
    Image image;
    uint64_t version = 0;
    // False while the slot waits in freeIds; Find then answers as if the id did not exist.
    bool live = false;
    bool hasWhiteTexel = false;
    Vector2 whiteTexel;
};

struct Table {
    std::vector<Entry> entries;
    std::vector<UiTextureId> freeIds;
    // Resolved file path -> entry; the white texture for files that could not be read, so each
    // is tried and reported once.
    std::unordered_map<std::string, UiTextureId> byFile;
    // One counter for every entry: an id that is released and reused never repeats a version
    // the renderer has already uploaded under it.
    uint64_t lastVersion = 0;

    // The white entry must be pushed before any other, because its index has to equal
    // kUiWhiteTexture, which is 0.
    Table() {
        Entry white;
        white.image.Resize(1, 1, 255, 255, 255, 255);
        white.version = ++lastVersion;
        white.live = true;
        entries.push_back(std::move(white));
    }
};

Table& State() {
    static Table table;
    return table;
}

Entry* Find(UiTextureId id) {
    Table& t = State();
    if (id >= t.entries.size() || !t.entries[id].live) {
        return nullptr;
    }
    // Points into the vector, so it dangles once Create makes the vector grow.
    return &t.entries[id];
}

// A 2x3 image must hold exactly 24 bytes. Negative sizes are refused before the cast to size_t
// could turn them into huge ones.
bool Consistent(const Image& image) {
    return image.width >= 0 && image.height >= 0 &&
           image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4u;
}

std::string Describe(const Image& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height) + " image with " +
           std::to_string(image.rgba.size()) + " bytes";
}

}  // namespace

UiTextureId UiTextures::FromFile(const std::string& contentPath) {
    const detail::ContentFile file = detail::ResolveContentFile(contentPath, "");
    // Unusable names are cached under their own text, so each is reported once.
    const std::string& key = file.path.empty() ? contentPath : file.path;
    Table& t = State();
    if (const auto found = t.byFile.find(key); found != t.byFile.end()) {
        return found->second;
    }
    // Stays white on both failing paths and is cached like that. Release ignores the white id, so
    // a failed path is not tried again later.
    UiTextureId id = kUiWhiteTexture;
    Image image;
    if (!file.problem.empty()) {
        Log::Warning("UI image '" + contentPath + "' " + file.problem +
                     "; drawing the plain colour.");
    } else if (!ReadImageFile(file.path, image)) {
        Log::Warning("UI image '" + contentPath + "' could not be read from " + file.path +
                     "; drawing the plain colour.");
    } else {
        id = Create(image);
    }
    State().byFile.emplace(key, id);
    return id;
}

UiTextureId UiTextures::Create(const Image& image) {
    if (!Consistent(image)) {
        Log::Error("UiTextures::Create was given a " + Describe(image) +
                   "; using the white texture.");
        return kUiWhiteTexture;
    }
    Table& t = State();
    UiTextureId id;
    if (!t.freeIds.empty()) {
        id = t.freeIds.back();
        t.freeIds.pop_back();
    } else {
        id = static_cast<UiTextureId>(t.entries.size());
        t.entries.emplace_back();
    }
    // Taken only after emplace_back, which may move the entries.
    Entry& entry = t.entries[id];
    entry = Entry{};
    entry.image = image;
    entry.version = ++t.lastVersion;
    entry.live = true;
    return id;
}

void UiTextures::Update(UiTextureId id, const Image& image) {
    if (!Consistent(image)) {
        Log::Error("UiTextures::Update was given a " + Describe(image) + "; texture " +
                   std::to_string(id) + " is left as it was.");
        return;
    }
    if (Image* pixels = Edit(id)) {
        *pixels = image;
        // The new pixels need not be white at the old spot.
        Find(id)->hasWhiteTexel = false;
    }
}

Image* UiTextures::Edit(UiTextureId id) {
    Entry* entry = id == kUiWhiteTexture ? nullptr : Find(id);
    if (entry == nullptr) {
        return nullptr;
    }
    // The version rises when the pointer is handed out, not when pixels are written, so each later
    // round of changes needs its own call to Edit.
    entry->version = ++State().lastVersion;
    return &entry->image;
}

void UiTextures::Release(UiTextureId id) {
    // A second Release of the same id stops here because the slot is no longer live, which keeps
    // an id from entering freeIds twice.
    Entry* entry = id == kUiWhiteTexture ? nullptr : Find(id);
    if (entry == nullptr) {
        return;
    }
    *entry = Entry{};
    Table& t = State();
    t.freeIds.push_back(id);
    // A file whose entry is gone is read again the next time it is asked for.
    std::erase_if(t.byFile, [id](const auto& item) { return item.second == id; });
}

void UiTextures::MarkWhiteTexel(UiTextureId id, Vector2 uv) {
    if (Entry* entry = Find(id)) {
        entry->hasWhiteTexel = true;
        entry->whiteTexel = uv;
    }
}

bool UiTextures::WhiteTexel(UiTextureId id, Vector2& uv) {
    const Entry* entry = Find(id);
    if (entry == nullptr || !entry->hasWhiteTexel) {
        return false;
    }
    uv = entry->whiteTexel;
    return true;
}

const Image* UiTextures::Pixels(UiTextureId id) {
    const Entry* entry = Find(id);
    return entry != nullptr ? &entry->image : nullptr;
}

uint64_t UiTextures::Version(UiTextureId id) {
    const Entry* entry = Find(id);
    // Live entries have versions from 1 up, so 0 can only mean that there is no such entry.
    return entry != nullptr ? entry->version : 0;
}

int32_t UiTextures::Width(UiTextureId id) {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->image.width : 0;
}

int32_t UiTextures::Height(UiTextureId id) {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->image.height : 0;
}

}  // namespace Engine
