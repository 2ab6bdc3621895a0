/*
 * Moves game-wide state between the running subsystems and one MainData record. Gather hands the
 * record from one subsystem to the next so that each adds its part, and Restore offers the
 * finished record back to them. Both find the subsystems through KickStarter and skip a null one,
 * so either can run with only some of them present.
 */
#include "velakit/save/MainDataExchange.h"

#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/VariablesText.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/variables/RuntimeVariables.h"

namespace Vela {

MainData MainDataExchange::Gather(MainData data) {
    if (const StateHandler* handler = KickStarter::stateHandler()) {
        // The record is moved in and replaced by the result, so SaveMainData has to return the
        // fields it does not set as well. Without the assignment, data would be left moved-from
        // for the steps below.
        data = handler->SaveMainData(std::move(data));
    }
    if (const SettingsManager* settings = KickStarter::settingsManager()) {
        data.movementMethod = static_cast<int32_t>(settings->movementMethod);
    }
    if (const Player* player = KickStarter::player()) {
        data.currentPlayerID = player->ID;
    } else if (const SaveSystem* saveSystem = KickStarter::saveSystem()) {
        // Without a player object the ID comes from the save system; with neither, the incoming ID
        // stays.
        data.currentPlayerID = saveSystem->CurrentPlayerID();
    }
    if (const RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        data = inventory->SaveMainData(std::move(data));
    }
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        variables->SaveMainData(data);
    }
    if (const PlayerInput* input = KickStarter::playerInput()) {
        data = input->SaveMainData(std::move(data));
    }
    if (ActionListAssetManager* assetLists = KickStarter::actionListAssetManager()) {
        data.activeAssetLists = assetLists->GetSaveData();
    }
    if (const PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SaveMainData(data);
    }
    if (const SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->SaveMainData(data);
    }
    return data;
}

void MainDataExchange::Restore(const MainData& data, bool loadVariables) {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->LoadMainData(data);
    }
    if (ActionListAssetManager* assetLists = KickStarter::actionListAssetManager()) {
        assetLists->LoadData(data.activeAssetLists);
    }
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        // A number outside the range, such as -1, leaves the current setting alone.
        // StraightToCursor is the upper bound, so a method numbered above it would be gathered but
        // not restored.
        if (data.movementMethod >= 0 &&
            data.movementMethod <= static_cast<int32_t>(MovementMethod::StraightToCursor)) {
            settings->movementMethod = static_cast<MovementMethod>(data.movementMethod);
        }
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->LoadMainData(data);
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->LoadMainData(data);
    }
    if (loadVariables) {
        // Unlike the custom tokens below, this call does not depend on a RuntimeVariables object
        // being present.
        VariablesText::AssignVariables(data.runtimeVariablesData, false);
        if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
            variables->AssignCustomTokensFromString(data.customTokenData);
        }
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->LoadMainData(data);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->LoadMainData(data);
    }
}

}  // namespace Vela
