#pragma once
// Replaces a file as a whole: the bytes go to a temporary file beside the target, which is
// flushed to disk and then renamed over the target, and the folder is flushed so the rename
// itself survives a power cut. A crash at any moment leaves either the old file or the new one,
// whole; a failed or abandoned write leaves the old file and no temporary file behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    /// Opens the temporary file in the target's folder (which must exist).
    explicit AtomicFile(std::filesystem::path target);
    /// Removes the temporary file unless the write was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Adds bytes to the new content; false (and the write failed) when they cannot be written.
    bool Append(std::string_view bytes);
    /// Puts the new content in place of the target; false when any step failed, and then the
    /// target is as it was.
    bool Commit();
    /// Drops the new content; the target stays as it was.
    void Discard();

    /// Whether every step so far worked.
    bool Ok() const { return error_.empty(); }
    /// What went wrong, naming the file; empty while all is well.
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Target() const { return target_; }

    /// Replaces `target` with `bytes`. On failure, false and `error` (when given) says why.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr);

    /// Removes the temporary files that writers which died mid-write left in `folder` (those of
    /// live processes stay); the number removed.
    static int32_t RemoveLeftovers(const std::filesystem::path& folder);

private:
    void Fail(const std::string& what);
    void CloseTemporary();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string error_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace Engine
