/*
 * Replaces a file so that readers find either the old content or the whole new one. Bytes go to a
 * temporary file beside the target; Commit flushes it, closes it and renames it over the target.
 * Call Append as often as needed, then Commit once; without a successful Commit the destructor
 * deletes the temporary file. The first failure is the one kept in error_. RemoveLeftovers clears
 * temporary files whose writing process has died.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Unique among the writers of this process (threads included); the process ID keeps two
// processes sharing a folder apart, and tells whether a leftover's writer is still alive.
std::string TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    // For target save.dat, process 4321 and a first call this gives .save.dat.tmp-4321-0, the form
    // WriterOf reads back.
    return "." + target.filename().string() + std::string(kTemporaryMark) +
           std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// The writer's process ID of a temporary file name, or 0 when it is not one.
pid_t WriterOf(const std::string& name) {
    // The last mark counts, as the target's own name may contain one.
    const size_t mark = name.rfind(kTemporaryMark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos) {
        return 0;
    }
    pid_t pid = 0;
    size_t at = mark + kTemporaryMark.size();
    // The bound is tested before each digit is added, so the value stays at or below 999999999 and
    // fits a 32-bit pid_t.
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 100000000; ++at) {
        pid = pid * 10 + (name[at] - '0');
    }
    return at < name.size() && name[at] == '-' ? pid : 0;
}

bool SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, meaning the current folder.
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.empty() || !target_.has_filename()) {
        Fail("no file name given");
        return;
    }
    temporary_ = target_.parent_path() / TemporaryName(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail("cannot create a file in its folder: " + ErrnoText());
        // Forgets the name so that Discard cannot delete a file this object did not create; O_EXCL
        // also fails when the name is already taken.
        temporary_.clear();
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Fail(const std::string& what) {
    if (error_.empty()) {
        error_ = "Could not write '" + target_.string() + "': " + what;
    }
}

void AtomicFile::CloseTemporary() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool AtomicFile::Append(std::string_view bytes) {
    if (!Ok() || committed_ || fd_ < 0) {
        Fail("the file is no longer open");
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(ErrnoText());
            return false;
        }
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::Commit() {
    if (!Ok() || committed_ || fd_ < 0) {
        Fail("the file is no longer open");
        Discard();
        return false;
    }
    // Must come before the rename: otherwise a power cut could leave the target's name on
    // incomplete content.
    if (::fsync(fd_) != 0) {
        Fail("cannot flush it to disk: " + ErrnoText());
        Discard();
        return false;
    }
    CloseTemporary();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail("cannot put it in place: " + ErrnoText());
        Discard();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    // The new content is in place either way; without this the rename may not outlive a power
    // cut, which would bring the old file back, still whole.
    SyncFolder(target_.parent_path());
    return true;
}

void AtomicFile::Discard() {
    CloseTemporary();
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

int32_t AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    int32_t removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const pid_t writer = WriterOf(entries->path().filename().string());
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it
        // gone; EPERM means it lives under another user. Zero is excluded because kill would take
        // it as the caller's own process group.
        const bool writerGone = writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH;
        std::error_code ignored;
        if (writerGone && entries->is_regular_file(ignored) &&
            std::filesystem::remove(entries->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes,
                       std::string* error) {
    AtomicFile file(target);
    // If Append fails, Commit is skipped and the destructor removes the temporary file.
    const bool written = file.Append(bytes) && file.Commit();
    if (!written && error != nullptr) {
        *error = file.Error();
    }
    return written;
}

}  // namespace Engine
