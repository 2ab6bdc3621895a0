// Save format versions: a record reads the fields of the version its text was written at, and
// the files this build writes keep loading in every later build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/velakit/save/AllFormats.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/SaveFileText.h"

namespace {

using namespace Vela;

using VelaTest::AllFormats;

// ScriptData as the next build might grow it: `priority` is declared behind the version that adds
// it. With `addedIn` 1 it stands for a build that forgot the version gate.
template <uint32_t addedIn>
struct GrownScriptData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ScriptData;
    int32_t objectID = 0;
    std::string data;
    int32_t priority = 7;

    void Sync(Archive& archive) {
        archive.Field("objectID", objectID);
        archive.Field("data", data);
        if (archive.Version() >= addedIn) {
            archive.Field("priority", priority);
        }
    }
};

TEST(SaveFormatVersion, FieldsALaterVersionAddedReadAtTheirDefaults) {
    for (const auto& format : AllFormats()) {
        const std::string text = format->SerializeObject(ScriptData{4, "lamp"});
        using Next = GrownScriptData<Archive::kCurrentVersion + 1>;
        ReadResult<Next> grown = format->DeserializeObject<Next>(text);
        ASSERT_TRUE(grown) << format->GetSaveMethod() << ": " << grown.Error();
        EXPECT_EQ(grown->objectID, 4);
        EXPECT_EQ(grown->data, "lamp");
        EXPECT_EQ(grown->priority, 7) << format->GetSaveMethod();

        // Without the gate the old text lacks a field the record insists on.
        ReadResult<GrownScriptData<1>> ungated =
            format->DeserializeObject<GrownScriptData<1>>(text);
        ASSERT_FALSE(ungated) << format->GetSaveMethod();
        EXPECT_NE(ungated.Error().find("priority"), std::string::npos) << ungated.Error();
    }
}

// The save every version folder holds, as this build builds it. Fields a later version adds are
// filled here too; the folders of older versions simply lack them.
void BuildSample(const iFileFormatHandler& format, SaveData& save,
                 std::vector<SingleLevelData>& scenes) {
    MainData& main = save.mainData;
    main.currentPlayerID = 1;
    main.timeScale = 0.75f;
    main.previousSceneIndex = 2;
    main.runtimeVariablesData = "0:40|1:a*PIPE*b*COLON*c:12|4:0.1";
    main.customTokenData = "3:x*COLON*4";
    main.menuLockData = "a||b";
    main.selectedInventoryID = 5;
    main.isGivingItem = true;
    main.menuIsOff = true;
    main.movementMethod = 2;
    main.persistentScriptData = {ScriptData{900, "<?xml version=\"1.0\"?>"}};

    PlayerData nobody;
    nobody.currentScene = -1;
    PlayerData player;
    player.playerID = 3;
    player.currentScene = 4;
    player.currentSceneName = "Hall";
    player.playerLocX = -1.5f;
    player.playerRotY = 270;
    player.inventoryData = "1:2|4:1";
    player.tempTeleportPlayerStartMethod = TeleportPlayerStartMethod::EnteredHere;
    player.playerScriptData = {ScriptData{77, "held"}};
    save.playerData = {nobody, player};

    SingleLevelData garden;
    garden.sceneNumber = 2;
    SingleLevelData hall;
    hall.sceneNumber = 4;
    hall.playerStart = 610;
    hall.localVariablesData = "0:501|1::";
    hall.presenceIDs = "501|503";
    TransformData lamp;
    lamp.objectID = 501;
    lamp.LocY = 2.25f;
    lamp.ScaleZ = 1;
    lamp.bringBack = true;
    lamp.heldHand = Hand::Right;
    lamp.keepParent = true;
    hall.allTransformData = {lamp};
    HotspotData door;
    door.objectID = 502;
    door.isOn = true;
    door.hotspotName = "Door: old|red";
    door.displayLineID = 9;
    hall.allScriptData = {ScriptData{502, format.SerializeObject(door)}};
    scenes = {garden, hall};
}

// Each folder was written once, by the build that introduced its save format version, through
// the generator below. These files must never be regenerated: a later build that cannot read them
// has broken old saves. A new version adds its own folder.
const std::filesystem::path kSaveData =
    std::filesystem::path(VELA_TEST_DATA_DIR) / "velakit" / "save";

std::filesystem::path VersionFolder(uint32_t version) {
    return kSaveData / ("v" + std::to_string(version));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Run by hand, once, when the save format version goes up:
//   velakit_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteThisVersionsFiles'
// It refuses to overwrite a folder that exists.
TEST(SaveFormatVersion, DISABLED_WriteThisVersionsFiles) {
    const std::filesystem::path folder = VersionFolder(Archive::kCurrentVersion);
    ASSERT_FALSE(std::filesystem::exists(folder)) << folder << " exists: never rewrite it";
    std::filesystem::create_directories(folder);
    for (const auto& format : AllFormats()) {
        SaveData save;
        std::vector<SingleLevelData> scenes;
        BuildSample(*format, save, scenes);
        std::ofstream out(folder / ("SaveFile" + format->GetSaveExtension()), std::ios::binary);
        out << SaveFileText::Create(save, scenes, *format);
        ASSERT_TRUE(out.good());
    }
}

void ExpectTheSample(const std::filesystem::path& folder, uint32_t version) {
    for (const auto& format : AllFormats()) {
        const std::string method = format->GetSaveMethod() + " v" + std::to_string(version);
        const std::string file = ReadFile(folder / ("SaveFile" + format->GetSaveExtension()));
        ASSERT_FALSE(file.empty()) << method;

        ReadResult<SaveData> saveData = SaveFileText::ExtractMainData(file, *format);
        ASSERT_TRUE(saveData) << method << ": " << saveData.Error();
        const MainData& main = saveData->mainData;
        EXPECT_EQ(main.currentPlayerID, 1) << method;
        EXPECT_EQ(main.timeScale, 0.75f);
        EXPECT_EQ(main.previousSceneIndex, 2);
        EXPECT_EQ(main.runtimeVariablesData, "0:40|1:a*PIPE*b*COLON*c:12|4:0.1");
        EXPECT_EQ(main.customTokenData, "3:x*COLON*4");
        EXPECT_EQ(main.menuLockData, "a||b");
        EXPECT_EQ(main.selectedInventoryID, 5);
        EXPECT_TRUE(main.isGivingItem);
        EXPECT_TRUE(main.menuIsOff);
        EXPECT_FALSE(main.cursorIsOff);
        EXPECT_EQ(main.movementMethod, 2);
        ASSERT_EQ(main.persistentScriptData.size(), 1u);
        EXPECT_EQ(main.persistentScriptData[0].objectID, 900);
        EXPECT_EQ(main.persistentScriptData[0].data, "<?xml version=\"1.0\"?>");

        ASSERT_EQ(saveData->playerData.size(), 2u) << method;
        const PlayerData& player = saveData->playerData[1];
        EXPECT_EQ(player.playerID, 3);
        EXPECT_EQ(player.currentScene, 4);
        EXPECT_EQ(player.currentSceneName, "Hall");
        EXPECT_EQ(player.playerLocX, -1.5f);
        EXPECT_EQ(player.playerRotY, 270);
        EXPECT_EQ(player.inventoryData, "1:2|4:1");
        EXPECT_EQ(player.tempTeleportPlayerStartMethod, TeleportPlayerStartMethod::EnteredHere);
        ASSERT_EQ(player.playerScriptData.size(), 1u);
        EXPECT_EQ(player.playerScriptData[0].objectID, 77);
        EXPECT_EQ(saveData->playerData[0].currentScene, -1);

        ReadResult<std::vector<SingleLevelData>> scenes =
            SaveFileText::ExtractSceneData(file, *format);
        ASSERT_TRUE(scenes) << method << ": " << scenes.Error();
        ASSERT_EQ(scenes->size(), 2u) << method;
        const SingleLevelData& hall = (*scenes)[1];
        EXPECT_EQ((*scenes)[0].sceneNumber, 2);
        EXPECT_EQ(hall.sceneNumber, 4);
        EXPECT_EQ(hall.playerStart, 610);
        EXPECT_EQ(hall.localVariablesData, "0:501|1::");
        ASSERT_EQ(hall.allTransformData.size(), 1u);
        const TransformData& lamp = hall.allTransformData[0];
        EXPECT_EQ(lamp.objectID, 501);
        EXPECT_EQ(lamp.LocY, 2.25f);
        EXPECT_EQ(lamp.ScaleZ, 1);
        EXPECT_TRUE(lamp.bringBack);
        EXPECT_EQ(lamp.heldHand, Hand::Right);
        // Version 2 added the scene's known scene-presence objects and the kept parent; older
        // files read them at their defaults (no known objects: nothing is deleted on return).
        EXPECT_EQ(hall.presenceIDs, version >= 2 ? "501|503" : "") << method;
        EXPECT_EQ(lamp.keepParent, version >= 2) << method;

        // A remembered component's data is a record of its own, in the same format.
        ASSERT_EQ(hall.allScriptData.size(), 1u);
        EXPECT_EQ(hall.allScriptData[0].objectID, 502);
        ReadResult<HotspotData> hotspot =
            format->DeserializeObject<HotspotData>(hall.allScriptData[0].data);
        ASSERT_TRUE(hotspot) << method << ": " << hotspot.Error();
        EXPECT_EQ(hotspot->objectID, 502);
        EXPECT_TRUE(hotspot->isOn);
        EXPECT_EQ(hotspot->hotspotName, "Door: old|red");
        EXPECT_EQ(hotspot->displayLineID, 9);
    }
}

TEST(SaveFormatVersion, EveryEarlierVersionsFilesKeepLoading) {
    for (uint32_t version = 1; version <= Archive::kCurrentVersion; ++version) {
        const std::filesystem::path folder = VersionFolder(version);
        ASSERT_TRUE(std::filesystem::is_directory(folder))
            << folder << " is missing: write it with the generator above";
        ExpectTheSample(folder, version);
    }
}

TEST(SaveFormatVersion, ThisBuildWritesWhatItsVersionFolderHolds) {
    // The folder of the current version was written by the generator from the same sample, so a
    // change to what this build writes at an unchanged version shows here.
    for (const auto& format : AllFormats()) {
        SaveData save;
        std::vector<SingleLevelData> scenes;
        BuildSample(*format, save, scenes);
        EXPECT_EQ(SaveFileText::Create(save, scenes, *format),
                  ReadFile(VersionFolder(Archive::kCurrentVersion) /
                           ("SaveFile" + format->GetSaveExtension())))
            << format->GetSaveMethod();
    }
}

}  // namespace
