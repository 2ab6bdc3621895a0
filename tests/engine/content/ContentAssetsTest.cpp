// The resources folder: loading by path once, folders, several roots, failures, reference
// cycles, run-time copies and the writer's formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "tests/engine/RuntimeFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace {

using namespace ContentTest;
using nlohmann::json;

// Loads JSON assets from small test folders and checks which object, message or file comes back.
// The runtime starts on the "good" folder, and tests that need other content switch the roots of
// the shared store. Pointers are compared directly, because a path that is loaded again must give
// the same object. The later tests change run-time copies, to show that the loaded original stays
// as it was and how each kind of reference is written.
class ContentAssetsTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        // The types are registered before the runtime is built, so that they are known by the time
        // any content is read.
        RegisterTestTypes();
        RuntimeFixture::SetUp();
    }
    std::filesystem::path ContentRoot() const override { return DataDir("good"); }
};

TEST_F(ContentAssetsTest, LoadsOnceByPathAndFollowsReferenceCycles) {
    Sequence* intro = Assets().Load<Sequence>("Sequences/Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->name, "Intro");
    // Backslashes and the .json ending are normalised away, so both spellings lead to the one
    // loaded object.
    EXPECT_EQ(Assets().Load<Sequence>("Sequences\\Intro.json"), intro);
    EXPECT_EQ(Assets().PathOf(intro), "Sequences/Intro");

    Sequence* loop = Assets().Load<Sequence>("Sequences/Loop");
    // The two sequences name each other. Both references end at the same objects that Load
    // returns, so the cycle makes no second copy.
    EXPECT_EQ(intro->then.Get(), loop);
    EXPECT_EQ(loop->then.Get(), intro);

    auto sequences = Assets().LoadAll<Sequence>("Sequences");
    EXPECT_EQ(sequences, (std::vector<Sequence*>{intro, loop}));
    // An empty folder name searches the whole of Resources, and the type picks out the single
    // template.
    auto templates = Assets().LoadAll<ObjectTemplate>("");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->name, "Lantern");
    EXPECT_TRUE(Assets().LoadAll<Sequence>("Nothing/Here").empty());

    // A Ref notices that its object is gone, but the raw pointers above do not and must not be
    // used after Clear.
    Ref<Sequence> held(intro);
    Assets().Clear();
    EXPECT_FALSE(held) << "cleared assets read as none";
}

TEST_F(ContentAssetsTest, FailedLoadsReturnNothingAndSayWhy) {
    struct Case {
        const char* root;
        const char* path;
        LogSeverity severity;
        const char* message;
    };
    // A missing file is only a warning; a wrong type, a bad path or broken content is an error.
    // The path "Sequences/../../scenes/Hall" begins inside the folder, but its second ".." climbs
    // out of Resources, so looking at the start of a path is not enough.
    const Case cases[] = {
        {"good", "Sequences/Missing", LogSeverity::Warning,
         "No asset at Resources/Sequences/Missing.json"},
        {"good", "Props/Lantern", LogSeverity::Error,
         "Resources/Props/Lantern.json: the asset is a ObjectTemplate, not a Sequence"},
        {"good", "../scenes/Hall", LogSeverity::Error, "is not a path under Resources/"},
        {"good", "Sequences/../../scenes/Hall", LogSeverity::Error,
         "is not a path under Resources/"},
        {"good", "/Sequences/Intro", LogSeverity::Error, "is not a path under Resources/"},
        {"good", "\\Sequences\\Intro", LogSeverity::Error, "is not a path under Resources/"},
        {"good", "C:/Sequences/Intro", LogSeverity::Error, "is not a path under Resources/"},
        {"broken", "Unknown", LogSeverity::Error, "Resources/Unknown.json: field 'type': unknown"},
        {"broken", "Huge", LogSeverity::Error, "Resources/Huge.json: broken JSON"},
        {"broken", "Component", LogSeverity::Error, "'Lamp' is a component type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Assets().SetContentRoot(DataDir(c.root));
        // Made anew for each case, so that a message from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(Assets().Load<Sequence>(c.path), nullptr);
        EXPECT_TRUE(log.Contains(c.severity, c.message))
            << (log.records.empty() ? std::string("(nothing logged)") : log.records[0].message);
    }
}

TEST_F(ContentAssetsTest, EarlierRootsWinAndLaterRootsFillIn) {
    // The order is the priority: "overlay" is asked first, and "good" supplies what it lacks.
    Assets().SetContentRoots({DataDir("overlay"), "", DataDir("good")});
    EXPECT_EQ(Assets().ContentRoots().size(), 2u) << "empty roots are left out";

    Sequence* intro = Assets().Load<Sequence>("Sequences/Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->skippable) << "the overlay's own Intro";
    Sequence* loop = Assets().Load<Sequence>("Sequences/Loop");
    ASSERT_NE(loop, nullptr);
    // The reference is resolved by path over all roots, not within the folder that Loop came from.
    EXPECT_EQ(loop->then.Get(), intro) << "a later root's asset refers to the winning copy";
    Sequence* extra = Assets().Load<Sequence>("Sequences/Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->then.Get(), loop);
    // Both roots are merged into one list ordered by path, with Intro in it once although both
    // folders have one.
    EXPECT_EQ(Assets().LoadAll<Sequence>("Sequences"),
              (std::vector<Sequence*>{extra, intro, loop}));

    EXPECT_EQ(Assets().FileOf("Sequences/Intro"),
              std::filesystem::path(DataDir("overlay")) / "Resources/Sequences/Intro.json");
    EXPECT_EQ(Assets().FileOf("Sequences/Loop"),
              std::filesystem::path(DataDir("good")) / "Resources/Sequences/Loop.json");
    // A path that no root has is placed in the first root, while a path outside Resources gives an
    // empty result.
    EXPECT_EQ(Assets().FileOf("Sequences/Missing"),
              std::filesystem::path(DataDir("overlay")) / "Resources/Sequences/Missing.json");
    EXPECT_TRUE(Assets().FileOf("../scenes/Hall").empty());

    LogCapture log;
    EXPECT_TRUE(Assets().LoadAllObjects("../scenes").empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "'../scenes' is not a folder under Resources/"));
}

TEST(AssetStoreTest, WithoutAContentFolderNothingLoadsAndTheLogSaysWhy) {
    RegisterTestTypes();
    // A store of its own, outside the fixture, so no content root has been set on it.
    AssetStore store;
    LogCapture log;
    EXPECT_EQ(store.Load<Sequence>("Sequences/Intro"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogSeverity::Warning,
                     "No asset at Resources/Sequences/Intro.json: no content folder is set"));
    // When a report is passed in, the reason for the failure can be read from it.
    ContentReport report;
    EXPECT_EQ(store.LoadObject("Sequences/Loop", &report), nullptr);
    EXPECT_TRUE(report.Contains("Resources/Sequences/Loop.json: no content folder is set"))
        << report.ToString();
    EXPECT_TRUE(store.LoadAllObjects("").empty());
    EXPECT_TRUE(store.FileOf("Sequences/Intro").empty());
}

TEST_F(ContentAssetsTest, CloneIsIndependentOfTheOriginal) {
    Sequence* intro = Assets().Load<Sequence>("Sequences/Intro");
    ASSERT_NE(intro, nullptr);
    std::unique_ptr<Sequence> copy = CloneAsset(*intro);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Intro");
    // The copy was never loaded from a file, so the store knows no path for it.
    EXPECT_EQ(Assets().PathOf(copy.get()), "");
    ASSERT_EQ(copy->steps.size(), 2u);
    EXPECT_NE(copy->steps[0], intro->steps[0]) << "owned objects are copied";

    auto* wait = dynamic_cast<WaitStep*>(copy->steps[0].get());
    ASSERT_NE(wait, nullptr);
    // Changes a step, a plain field and a list in the copy, then checks that the original still
    // has 2.0 seconds, its flag unset and both keys.
    wait->seconds = 9.0f;
    copy->skippable = true;
    copy->fade.keys.clear();
    EXPECT_FLOAT_EQ(static_cast<WaitStep*>(intro->steps[0].get())->seconds, 2.0f);
    EXPECT_FALSE(intro->skippable);
    EXPECT_EQ(intro->fade.keys.size(), 2u);

    // References among the copied objects point at the copies; the rest stay.
    EXPECT_EQ(static_cast<SayStep*>(copy->steps[1].get())->next.Get(), wait);
    EXPECT_EQ(copy->endings[0].skipStep.Get(), wait);
    // The next sequence is an asset of its own and not part of the copied object, so the copy
    // shares it.
    EXPECT_EQ(copy->then.Get(), intro->then.Get());

    Sequence local;  // not an asset: only a run-time copy can point at it
    copy->then = &local;
    // The target has no path to look up, so the reference must carry over as the object itself.
    std::unique_ptr<Sequence> second = CloneAsset(*copy);
    EXPECT_EQ(second->then.Get(), &local);
}

TEST_F(ContentAssetsTest, WriterUsesTheFileFormats) {
    Sequence* intro = Assets().Load<Sequence>("Sequences/Intro");
    ASSERT_NE(intro, nullptr);
    std::unique_ptr<Sequence> copy = CloneAsset(*intro);
    static_cast<WaitStep*>(copy->steps[0].get())->seconds = 0.1f;
    Sequence local;
    // The new step refers to its neighbour in the same asset, which is the case written as a "ref"
    // to the neighbour's "$id".
    copy->steps[1] = std::make_shared<SayStep>();
    static_cast<SayStep*>(copy->steps[1].get())->next = copy->steps[0].get();
    copy->then = &local;

    const json written = JsonFieldWriter::WriteAsset(*copy);
    EXPECT_EQ(written["type"], "Sequence");
    EXPECT_EQ(written["steps"][0]["type"], "WaitStep");
    // The float is written in its short form; widened to a double it would read 0.10000000149.
    EXPECT_EQ(written["steps"][0]["seconds"].dump(), "0.1");
    EXPECT_EQ(written["steps"][1]["next"], (json{{"ref", written["steps"][0]["$id"]}}));
    EXPECT_EQ(written["tint"].size(), 4u);
    // JSON has no number for infinity, so it is written as a string. The first key needs only two
    // of the four values.
    EXPECT_EQ(written["fade"], json::parse(R"([[0, 0], [1, 1, 2, "Infinity"]])"));
    EXPECT_EQ(written["area"], json::parse("[1, 2, 3, 4]"));
    EXPECT_EQ(written["mood"], 2);
    // An object without an asset path is written by its handle. Once the reference points at the
    // loaded Intro, the same field holds the asset's path instead.
    EXPECT_EQ(written["then"],
              (json{{"handle", {local.Handle().index, local.Handle().generation}}}));
    copy->then = intro;
    EXPECT_EQ(JsonFieldWriter::WriteAsset(*copy)["then"], (json{{"asset", "Sequences/Intro"}}));
}

}  // namespace
