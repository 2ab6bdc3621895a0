// Every save record, filled with awkward values, reads back field for field in every format.

#include <gtest/gtest.h>

#include <memory>

#include "tests/velakit/save/AllFormats.h"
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

using VelaTest::AllFormats;

// Writes save records out as text, reads the text back and compares the two through FieldsOf. The
// typed suite runs its two bodies once for each record type in the list, over every handler that
// AllFormats returns: one body uses seeded values, the other a record as its constructor leaves
// it. The FloatText test looks at the text itself instead, pinning the exact digits the Json and
// Xml handlers write. The fixture holds no state; each test builds its own handlers and records.
template <class R>
class RecordRoundTrip : public ::testing::Test {};

using Records =
    ::testing::Types<SaveData, MainData, PlayerData, SingleLevelData, ScriptData, TransformData,
                     OptionsData, ActionListParamData, AnimatorData, ColliderData, ContainerData,
                     ConversationData, FootstepSoundData, HotspotData, MaterialData, MoveableData,
                     NameData, NavMesh2DData, NPCData, ParticleSystemData, ShapeableData, SoundData,
                     TimelineData, TrackData, TriggerData, VariablesData, VideoPlayerData,
                     VisibilityData>;
// A record type is covered only while it is in this list, and RichRecord and FieldsOf must accept
// it, or the bodies below do not compile.
TYPED_TEST_SUITE(RecordRoundTrip, Records);

TYPED_TEST(RecordRoundTrip, EveryFieldReadsBackInEveryFormat) {
    for (const auto& format : AllFormats()) {
        // A failed comparison prints the format and the seed, so the case can be repeated alone.
        for (const uint32_t seed : {0u, 5u, 11u}) {
            const TypeParam written = VelaTest::RichRecord<TypeParam>(seed);
            const std::string text = format->SerializeObject(written);
            ASSERT_FALSE(text.empty()) << format->GetSaveMethod();
            ReadResult<TypeParam> read = format->template DeserializeObject<TypeParam>(text);
            // ASSERT leaves the body here, so *read is reached only after a successful read; the
            // remaining seeds and formats of this type are then skipped.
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

namespace {

using namespace Vela;

// Floats are written in the shortest text that reads back to the same float, so a saved 0.1 is
// "0.1" in the file; a hand-edited text with fewer or more digits reads as the nearest float.
TEST(FloatText, TextFormatsWriteTheShortestTextAndReadAnyDigits) {
    TransformData transform;
    transform.LocX = 0.1f;
    // As a float, one third needs eight digits: 0.3333333 would read as the float just below it,
    // 0.33333334 reads as the same one.
    transform.LocY = 1.0f / 3.0f;
    transform.LocZ = -2.5e-8f;
    TimelineData timeline;
    timeline.currentTime = 0.1;
    const FileFormatHandler_Json json;
    const FileFormatHandler_Xml xml;
    struct Case {
        const iFileFormatHandler& format;
        std::string locX;
        std::string locY;
        std::string locZ;
        std::string time;
    };
    // The comma or closing tag belongs to each piece because it pins the end of the number: a
    // longer text such as 0.100000001 would not match "0.1,".
    const Case cases[] = {
        {json, "\"LocX\":0.1,", "\"LocY\":0.33333334,", "\"LocZ\":-2.5e-08,",
         "\"currentTime\":0.1,"},
        {xml, "<LocX>0.1</LocX>", "<LocY>0.33333334</LocY>", "<LocZ>-2.5e-08</LocZ>",
         "<currentTime>0.1</currentTime>"},
    };
    for (const Case& c : cases) {
        const std::string text = c.format.SerializeObject(transform);
        for (const std::string& piece : {c.locX, c.locY, c.locZ}) {
            EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
        }
        const std::string timelineText = c.format.SerializeObject(timeline);
        EXPECT_NE(timelineText.find(c.time), std::string::npos) << timelineText;

        std::string edited = text;
        // Replaces the whole piece, separator included, so the edited text stays well formed with
        // two digits where there were eight.
        edited.replace(edited.find(c.locY), c.locY.size(),
                       c.format.GetSaveMethod() == "Json" ? "\"LocY\":0.33," : "<LocY>0.33</LocY>");
        ReadResult<TransformData> read = c.format.DeserializeObject<TransformData>(edited);
        ASSERT_TRUE(read) << read.Error();
        // Exact comparison is intended: the short text must give the very float of the literal
        // 0.33f, and the unedited neighbours must keep theirs.
        EXPECT_EQ(read->LocY, 0.33f);
        EXPECT_EQ(read->LocX, 0.1f);
        EXPECT_EQ(read->LocZ, -2.5e-8f);
    }
}

}  // namespace
