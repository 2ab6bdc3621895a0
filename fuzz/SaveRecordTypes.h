#pragma once
// Every save record type, for the targets that decode one of them picked by an input byte, and
// the promise each decoded record keeps: written again and read back, it writes the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "FuzzSupport.h"
#include "velakit/options/OptionsData.h"
#include "velakit/save/MainData.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/ScriptData.h"
#include "velakit/save/SingleLevelData.h"
#include "velakit/save/SingleLevelDataList.h"
#include "velakit/save/TransformData.h"
#include "velakit/save/iFileFormatHandler.h"

namespace VelaFuzz {

using SaveRecordTypes =
    std::tuple<Vela::SaveData, Vela::MainData, Vela::PlayerData, Vela::SingleLevelData,
               Vela::ScriptData, Vela::TransformData, Vela::SingleLevelDataList, Vela::OptionsData,
               Vela::ActionListParamData, Vela::AnimatorData, Vela::ColliderData,
               Vela::ContainerData, Vela::ConversationData, Vela::FootstepSoundData,
               Vela::HotspotData, Vela::MaterialData, Vela::MoveableData, Vela::NameData,
               Vela::NavMesh2DData, Vela::NPCData, Vela::ParticleSystemData, Vela::ShapeableData,
               Vela::SoundData, Vela::TimelineData, Vela::TrackData, Vela::TriggerData,
               Vela::VariablesData, Vela::VideoPlayerData, Vela::VisibilityData>;

inline constexpr size_t kSaveRecordTypes = std::tuple_size_v<SaveRecordTypes>;

/// Calls `visit(std::type_identity<R>{})` for the record type at `pick` (wrapped around the
/// list), so every byte value names some record.
template <class Visit>
void WithSaveRecordType(uint8_t pick, Visit&& visit) {
    const size_t index = pick % kSaveRecordTypes;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((I == index ? (visit(std::type_identity<std::tuple_element_t<I, SaveRecordTypes>>{}), 0)
                     : 0),
         ...);
    }
    (std::make_index_sequence<kSaveRecordTypes>{});
}

/// The decoder's promises for a text it was told holds an `R`: a refusal names what was wrong,
/// and a record it accepts writes a text that reads back and writes the same text again. Gives
/// that text, or none when the decoder refused.
template <Vela::SaveRecord R>
std::optional<std::string> RequireDecodes(const Vela::iFileFormatHandler& format,
                                          std::string_view text) {
    Vela::ReadResult<R> read = format.DeserializeObject<R>(text);
    if (!read) {
        Require(!read.Error().empty(), "a refused text says why");
        return std::nullopt;
    }
    std::string again = format.SerializeObject(*read);
    Vela::ReadResult<R> reread = format.DeserializeObject<R>(again);
    Require(reread.has_value(), "an accepted record's own text reads back");
    Require(reread.has_value() && format.SerializeObject(*reread) == again,
            "a record read from its own text writes that text again");
    return again;
}

/// RequireDecodes for the record type that `pick` names; `written` is handed the text of a
/// record the decoder accepted, written again.
template <class Written>
void RequirePickedDecodes(const Vela::iFileFormatHandler& format, uint8_t pick,
                          std::string_view text, Written&& written) {
    WithSaveRecordType(pick, [&]<class R>(std::type_identity<R>) {
        if (const std::optional<std::string> again = RequireDecodes<R>(format, text)) {
            written(*again);
        }
    });
}

}  // namespace VelaFuzz
