/*
 * Turns sound IDs into clips and keeps them for the library's lifetime. Load answers from entries_
 * first, then checks the ID, reads the file through WavFile or a codec and stores the result, so a
 * second call returns the same pointer. Failures are logged but not remembered, so the next Load
 * tries the file again.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioCodec.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/services/BackendTable.h"

namespace Engine {
namespace {

// A relative path of plain names: no root, no "..", no empty parts.
bool StaysInside(std::string_view id) {
    if (id.empty() || id.size() > 512) {
        return false;
    }
    const std::filesystem::path path{std::string(id)};
    // On Windows "C:theme.wav" has a root name without being absolute, hence the separate tests.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) {
        return part == ".." || part == "." || part.empty();
    });
}

// Changes ASCII letters only, whatever the locale: ".WAV" becomes ".wav".
std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return ext;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary() = default;
AudioClipLibrary::~AudioClipLibrary() = default;

AudioClip* AudioClipLibrary::Find(std::string_view id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) {
            return entry.clip.get();
        }
    }
    return nullptr;
}

bool AudioClipLibrary::Add(std::string id, std::unique_ptr<AudioClip> clip) {
    // Refusing a taken ID keeps IDs unique, so the first match in Find is the only one.
    if (id.empty() || !clip || Find(id) != nullptr) {
        return false;
    }
    entries_.push_back({std::move(id), std::move(clip)});
    return true;
}

std::string AudioClipLibrary::IdOf(const AudioClip* clip) const {
    for (const Entry& entry : entries_) {
        if (clip != nullptr && entry.clip.get() == clip) {
            return entry.id;
        }
    }
    return {};
}

AudioClip* AudioClipLibrary::Load(std::string_view id) {
    if (AudioClip* known = Find(id)) {
        return known;
    }
    if (!StaysInside(id)) {
        Log::Warning("The sound '" + std::string(id) +
                     "' is not a path inside the sounds folder; it is not loaded.");
        return nullptr;
    }
    const std::filesystem::path path = folder_ / std::string(id);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Warning("The sound '" + std::string(id) + "' cannot be found at '" + path.string() +
                     "'.");
        return nullptr;
    }
    // The size on disk decides, not the decoded size; a file of exactly 1,048,576 bytes is still
    // decoded whole.
    const bool stream = size > kStreamAboveBytes;
    const std::string ext = LowerExtension(path);
    std::string error = "no decoder reads '" + ext + "' files";
    std::shared_ptr<AudioClipData> data;
    if (ext == ".wav") {
        data = WavFile::Open(path, stream, error);
    } else {
        // Codecs are made once, at the first file that is not a WAV. The flag, unlike a test for
        // an empty list, also holds when no backend was available.
        if (!codecsMade_) {
            codecsMade_ = true;
            for (const Backend<AudioCodec>& backend : RegisteredBackends().audioCodecs) {
                if (backend.available()) {
                    codecs_.push_back(backend.create());
                }
            }
        }
        for (const auto& codec : codecs_) {
            // The first codec that takes the extension decides; if its Open fails, no other is
            // tried.
            if (codec->Handles(ext)) {
                data = codec->Open(path, stream, error);
                break;
            }
        }
    }
    if (!data) {
        Log::Warning("The sound '" + std::string(id) + "' cannot be read: " + error + ".");
        return nullptr;
    }
    // The clip's name is the bare stem, "theme" for "music/theme.ogg", while the entry keeps the
    // full ID.
    auto clip = std::make_unique<AudioClip>(std::filesystem::path(std::string(id)).stem().string(),
                                            std::move(data));
    AudioClip* raw = clip.get();
    // Growing entries_ moves the owning pointers, not the clips, so pointers handed out earlier
    // stay valid.
    entries_.push_back({std::string(id), std::move(clip)});
    return raw;
}

}  // namespace Engine
