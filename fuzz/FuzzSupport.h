#pragma once
// What every fuzz target shares: a quiet log, the input as text or cut into pieces, a scratch
// folder for the decoders that read files, and the check that turns a broken promise into a
// finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace VelaFuzz {

/// Keeps the engine log off standard error; VELA_FUZZ_LOG=warning (or any level) shows it.
void QuietLog();

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The input after its first `skip` bytes, which pick what reads the rest, into `rest`; false
/// for an input that is not that long.
inline bool After(const uint8_t* data, size_t size, size_t skip, std::string& rest) {
    if (size < skip) {
        return false;
    }
    rest = Text(data + skip, size - skip);
    return true;
}

/// The input cut at NUL bytes into exactly `count` pieces: missing pieces are empty and the
/// last one keeps the rest, NULs included.
std::vector<std::string> Pieces(const uint8_t* data, size_t size, size_t count);

/// A folder of this process under the system's temporary folder, made on first use and removed
/// when the process ends normally.
const std::filesystem::path& ScratchFolder();

/// Replaces `file` with `bytes`, making its folder when needed.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// The small game the framework targets run: fuzz/content in the source tree.
std::filesystem::path ContentFolder();

/// The school game's bundled content, for the targets that play the whole game.
std::filesystem::path GameContentFolder();

/// A copy of fuzz/content in the scratch folder, made on first use, for the targets whose
/// decoder reads a file of a content folder: they write their input into it.
const std::filesystem::path& ScratchContent();

/// Prints `promise` and aborts when it was not kept, so the fuzzer keeps the input.
void Require(bool kept, std::string_view promise);

}  // namespace VelaFuzz
