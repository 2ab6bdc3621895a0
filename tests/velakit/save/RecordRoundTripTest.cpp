// Every save record, filled with awkward values, reads back field for field in every format.

#include <gtest/gtest.h>

#include <memory>

#include "tests/velakit/save/RecordFields.h"
#include "velakit/options/OptionsData.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/SingleLevelData.h"

namespace {

using namespace Vela;

std::vector<std::unique_ptr<iFileFormatHandler>> AllFormats() {
    std::vector<std::unique_ptr<iFileFormatHandler>> formats;
    formats.push_back(std::make_unique<FileFormatHandler_Binary>());
    formats.push_back(std::make_unique<FileFormatHandler_Json>());
    formats.push_back(std::make_unique<FileFormatHandler_Xml>());
    return formats;
}

template <class R>
class RecordRoundTrip : public ::testing::Test {};

using Records =
    ::testing::Types<SaveData, MainData, PlayerData, SingleLevelData, ScriptData, TransformData,
                     OptionsData, ActionListParamData, AnimatorData, ColliderData, ContainerData,
                     ConversationData, FootstepSoundData, HotspotData, MaterialData, MoveableData,
                     NameData, NavMesh2DData, NPCData, ParticleSystemData, ShapeableData, SoundData,
                     TimelineData, TrackData, TriggerData, VariablesData, VideoPlayerData,
                     VisibilityData>;
TYPED_TEST_SUITE(RecordRoundTrip, Records);

TYPED_TEST(RecordRoundTrip, EveryFieldReadsBackInEveryFormat) {
    for (const auto& format : AllFormats()) {
        for (const uint32_t seed : {0u, 5u, 11u}) {
            const TypeParam written = VelaTest::RichRecord<TypeParam>(seed);
            const std::string text = format->SerializeObject(written);
            ASSERT_FALSE(text.empty()) << format->GetSaveMethod();
            ReadResult<TypeParam> read = format->template DeserializeObject<TypeParam>(text);
            ASSERT_TRUE(read) << format->GetSaveMethod() << ": " << read.Error();
            EXPECT_EQ(VelaTest::FieldsOf(*read), VelaTest::FieldsOf(written))
                << format->GetSaveMethod() << " seed " << seed;
        }
    }
}

TYPED_TEST(RecordRoundTrip, AFreshRecordReadsBackInEveryFormat) {
    for (const auto& format : AllFormats()) {
        const TypeParam fresh;
        ReadResult<TypeParam> read =
            format->template DeserializeObject<TypeParam>(format->SerializeObject(fresh));
        ASSERT_TRUE(read) << format->GetSaveMethod() << ": " << read.Error();
        EXPECT_EQ(VelaTest::FieldsOf(*read), VelaTest::FieldsOf(fresh)) << format->GetSaveMethod();
    }
}

}  // namespace
