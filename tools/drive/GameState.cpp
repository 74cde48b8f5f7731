/*
 * Reads the game's managers afresh at each call and puts what they hold into one JSON object. A
 * popup, profile or revision that is not there comes out as null. Notices are the exception: a
 * listener gathers them as they arrive, so keepNoticesHeard() has to run after a client starts and
 * before its first notice.
 */
#include "drive/GameState.h"

#include <nlohmann/json.hpp>

#include "drive/BattleState.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/Utils.h"
#include "game/view/popups/Popup.h"
#include "platform/backend/Backend.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::drive {
namespace {

Json describePopup() {
    const auto popups = InstanceMng::getPopupMng();
    if (!popups || !popups->getPopupShown()) return nullptr;
    return popups->getPopupShown()->getClassName();
}

/// Every notice that the game was told of, in the order heard.
Json& noticesHeard() {
    // Lasts as long as the process and is not emptied by reading, so later states repeat the
    // earlier notices.
    static Json notices = Json::array();
    return notices;
}

Json describeProfile() {
    const auto manager = InstanceMng::getUserDataMng();
    const auto owner = manager ? manager->getOwnerUserData() : nullptr;
    if (!owner) return nullptr;
    return {{"name", owner->getName()},
            {"accountId", owner->getAccountId()},
            {"level", owner->getCurrentLevelSku()},
            {"gold", owner->getGold()},
            {"exp", owner->getExp()},
            {"lives", owner->getLives()},
            {"elo", owner->getElo()},
            {"matchesPlayed", owner->getMatchesPlayed()},
            {"matchesWon", owner->getMatchesWon()},
            {"cards", DictionaryUtils::getCardsAmountPerCatalog(owner->getCardCollection())},
            {"collection", DictionaryUtils::catalogToString(owner->getCardCollection())}};
}

}  // namespace

// A screen that is still loading answers like no screen at all, so waiting for its id also waits
// for its loading.
std::string getLoadedScreenId() {
    const auto screen = InstanceMng::getCurrentScreen();
    return screen && screen->isFullyLoaded() ? screen->getPageName() : "";
}

std::string getGameText(const std::string& id) {
    // With the empty answer, a search for a TID_ name matches nothing instead of failing.
    return Root::mRootInitialized ? TextManager::getText(id) : "";
}

/// Of the own account, as the game last heard of it.
Json describeRevision() {
    const auto revision = Backend::isStarted() ? Backend::get().getRevision() : std::nullopt;
    return revision ? Json(*revision) : Json();
}

void keepNoticesHeard() {
    // The client is remembered by its address. Driver::step() calls this again and again, and
    // without the check a notice would be stored once for each of those calls.
    static const Backend* listenedTo = nullptr;
    if (!Backend::isStarted() || &Backend::get() == listenedTo) return;
    listenedTo = &Backend::get();
    Backend::get().addEventListener(Backend::PUSH_NOTICE, [](Event& event) {
        if (event.hasData()) noticesHeard().push_back(Json(event.getData<Backend::Json>()));
    });
}

Json describeState() {
    return {{"screen", getLoadedScreenId()},         {"popup", describePopup()},
            {"profile", describeProfile()},          {"battle", describeBattle()},
            {"online", Utils::smInternetAvailable},  {"exited", Runtime::get().isExitRequested()},
            {"liveObjects", Object::getLiveCount()}, {"textures", Texture::getLiveCount()},
            {"revision", describeRevision()},        {"notices", noticesHeard()}};
}

}  // namespace brackmoor::drive
