#pragma once
// Where an archive is inside a record ("SaveData.playerData[1].playerScriptData[0]"), kept as
// a stack of names and indices and only turned into text for a message.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vela::detail {

class ArchivePath {
public:
    explicit ArchivePath(std::string_view root) { Push(root); }

    void Push(std::string_view name) { steps_.push_back({name, kNoIndex}); }
    void PushIndex(size_t index) { steps_.push_back({{}, index}); }
    void Pop() { steps_.pop_back(); }

    std::string Text() const {
        std::string text;
        for (const Step& step : steps_) {
            if (step.index != kNoIndex) {
                text += '[' + std::to_string(step.index) + ']';
            } else {
                if (!text.empty()) {
                    text += '.';
                }
                text += step.name;
            }
        }
        return text;
    }

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    struct Step {
        std::string_view name;
        size_t index;
    };
    std::vector<Step> steps_;
};

}  // namespace Vela::detail
