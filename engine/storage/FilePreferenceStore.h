#pragma once
// The preference store kept in one file: read once when the store is made, replaced as a whole
// (through AtomicFile) after every change, so a crash mid-write leaves the previous file.
//
// The file is outside input. One that cannot be read, or that holds entries which cannot be
// kept, is copied aside first ("<file>.unreadable"), so nothing the player had is lost when the
// next change rewrites the file; each bad entry is reported by its key and left out.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace Engine {

class FilePreferenceStore final : public PreferenceStore {
public:
    /// A preference file larger than this is not read (it holds a few small records).
    static constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
    /// The name of the file in the data folder.
    static constexpr const char* kFileName = "preferences.json";

    /// Reads the file when it exists; its folder is made at the first write.
    explicit FilePreferenceStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    /// Where an unreadable file was copied, or empty when the file read whole.
    const std::filesystem::path& KeptAside() const { return keptAside_; }

    /// The file's text for these values.
    static std::string Format(const std::map<std::string, Value, std::less<>>& values);

protected:
    bool Persist(const std::map<std::string, Value, std::less<>>& values) override;

private:
    void Read();
    void KeepAside(const std::string& bytes);

    std::filesystem::path file_;
    std::filesystem::path keptAside_;
};

}  // namespace Engine
