#pragma once
// The clips a run knows, by ID: files under the content's "sounds" folder (the ID is the path
// inside it, "music/theme.ogg") and clips made at run time. Saves name clips by ID, and an ID
// from a save is only ever looked up here, never opened as a path.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioCodec;

class AudioClipLibrary {
public:
    /// Files longer than this many bytes are streamed; shorter ones are decoded whole.
    static constexpr uintmax_t kStreamAboveBytes = 1u << 20;

    AudioClipLibrary();
    ~AudioClipLibrary();

    /// Folder the IDs of Load are read from (usually contentRoot / "sounds").
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    /// The clip of that file, read once; nullptr (logged) when the ID leaves the folder, the file
    /// is missing or it cannot be decoded.
    AudioClip* Load(std::string_view id);
    /// A clip already known by that ID, or nullptr. Never reads a file.
    AudioClip* Find(std::string_view id) const;
    /// Makes a clip known under `id` (replacing none: false when the ID is taken).
    bool Add(std::string id, std::unique_ptr<AudioClip> clip);
    /// The ID the clip is known by, or "" for a clip this library does not hold.
    std::string IdOf(const AudioClip* clip) const;

private:
    struct Entry {
        std::string id;
        std::unique_ptr<AudioClip> clip;
    };
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<AudioCodec>> codecs_;
    bool codecsMade_ = false;
};

}  // namespace Engine
