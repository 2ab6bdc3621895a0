/*
 * Both directions share one scanner and differ only in which half of an entry they search for and
 * which they write. Text between matches is copied in whole stretches, with `copied` marking where
 * the next one starts.
 */
#include "velakit/core/TextEscape.h"

namespace Vela {
namespace {

// Replaces, left to right, what `from` picks out of each entry by what `to` picks.
template <class From, class To>
std::string ReplaceInOnePass(std::string_view text, std::span<const TextEscape> table, From from,
                             To to) {
    std::string out;
    size_t copied = 0;
    size_t at = 0;
    while (at < text.size()) {
        const TextEscape* match = nullptr;
        for (const TextEscape& entry : table) {
            const std::string_view key = from(entry);
            // An empty key would match everywhere without moving `at`, so the loop would never
            // end.
            if (!key.empty() && text.compare(at, key.size(), key) == 0) {
                match = &entry;
                break;
            }
        }
        if (match == nullptr) {
            ++at;
            continue;
        }
        if (out.empty()) {
            out.reserve(text.size() + 16);
        }
        // With ":" escaped as "*COLON*", "a:b" matches at 1: "a" and the escape are appended,
        // `copied` becomes 2, and "b" follows after the loop.
        out.append(text, copied, at - copied);
        out += to(*match);
        at += from(*match).size();
        copied = at;
    }
    // Matched keys are never empty, so zero means nothing was replaced.
    if (copied == 0) {
        return std::string(text);
    }
    out.append(text, copied);
    return out;
}

}  // namespace

std::string TextEscape::Escape(std::string_view text, std::span<const TextEscape> table) {
    return ReplaceInOnePass(
        text, table, [](const TextEscape& e) { return e.plain; },
        [](const TextEscape& e) { return e.escaped; });
}

std::string TextEscape::Unescape(std::string_view text, std::span<const TextEscape> table) {
    return ReplaceInOnePass(
        text, table, [](const TextEscape& e) { return e.escaped; },
        [](const TextEscape& e) { return e.plain; });
}

}  // namespace Vela
