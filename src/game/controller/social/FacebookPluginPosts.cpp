// FacebookPlugin: what the game posts in the player's name. No failure is shown.

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/social/FacebookPlugin.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/model/rules/RarityDef.h"
#include "game/userdata/UserDataMng.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

// Compared for equality, so a card of any other index, higher or lower, gets the texts and objects
// for the rest.
constexpr int RARE_INDEX = 2;

std::string setting(std::string_view name) {
    return Runtime::get().getSettings().get(name);
}

std::string picture(std::string_view folder, std::string_view name) {
    return fmt::format("{}/images/app/{}/{}.jpg", setting("social_picture_host"), folder, name);
}

bool isRare(const CardDef& card) {
    return card.getRarityDef()->getIndex() == RARE_INDEX;
}

// The player's own choice, stored by the login's permission step and by onSharePermissionGranted.
bool isPostingAllowed() {
    return InstanceMng::getUserDataMng()->getOwnerUserData()->flagsIsFBPostingOn();
}

}  // namespace

// The last gate for the silent posts: without an open session or the player's leave, the story is
// dropped. The action follows the configured namespace, so "complete" goes to
// /me/<namespace>:complete. No handler is passed, so the outcome is not looked at.
void FacebookPlugin::post(const std::string& action, const Parameters& parameters) {
    if (!mFB->isSessionOpen() || !isPostingAllowed()) return;
    mFB->requestGraph("/me/" + setting("social_namespace") + ":" + action, parameters, Post);
}

void FacebookPlugin::frictionlessShareLevelCompleted(const LevelDef& level) {
    if (!isSessionOpen()) return;
    post("complete",
         {{"level", setting("social_object_level")}, {"image", picture("levels", level.getBackgroundSku())}});
}

void FacebookPlugin::frictionlessShareSurpassedPlayerCampaign() {
    if (isSessionOpen()) post("pass", {{"player", setting("social_object_player_passed")}});
}

void FacebookPlugin::frictionlessShareBeatPvPPlayer() {
    if (isSessionOpen()) post("beat", {{"player", setting("social_object_player_beaten")}});
}

void FacebookPlugin::frictionlessShareSentLife() {
    if (isSessionOpen()) post("send", {{"life", setting("social_object_life")}});
}

// Has no check of its own and leaves it to post().
void FacebookPlugin::frictionlessShareCardReceived(const CardDef& card) {
    post("receive", {{"card", setting(isRare(card) ? "social_object_card_rare" : "social_object_card_other")},
                     {"description", card.getDesc()},
                     {"image", picture("cards", card.getBGImageName())}});
}

void FacebookPlugin::frictionlessShareCampaignMapUnlocked(const std::string& mapSku) {
    const auto map = InstanceMng::getMapsDefMng()->getDefBySku(mapSku);
    // An unknown sku has no name or description to post, so this must come before the map is used.
    if (!map || !isSessionOpen()) return;
    post("unlock", {{"map", setting("social_object_map")},
                    {"image", picture("maps", "unlock_" + mapSku)},
                    {"title", map->getName() + " - " + map->getDesc()}});
}

// Unlike the frictionless posts, this opens a dialog, and so it may also ask for a missing
// permission instead of giving up.
void FacebookPlugin::shareCardReceived(const CardDef& card) {
    if (!mFB->isSessionOpen()) return;
    // Built in full before any permission is asked for. The callback below keeps its own copy,
    // because the card reference may no longer be valid when the answer comes.
    const Parameters story = {
        {"app_id", getAppID()},
        {"from", mFBId},
        {"link", setting("social_page_address")},
        {"name", TextManager::getText(isRare(card) ? "TID_SHARE_RARE_WON" : "TID_SHARE_EPIC_WON", TextManager::RAW)},
        {"caption", TextManager::getText("TID_SHARE_CARD_WON", TextManager::RAW)},
        {"description", card.getDesc()},
        {"picture", picture("cards", card.getBGImageName())}};
    if (isPostingAllowed()) return mFB->showDialog("feed", story);
    // A refusal ends the matter without a message, and the stored choice stays as it was.
    mFB->requestPublishPermission({this, [this, story](bool granted, bool, const std::string&) {
                                       if (granted) onSharePermissionGranted(story);
                                   }});
}

// Stores the leave before showing the dialog, so that the next share skips the question and the
// silent posts pass isPostingAllowed() as well.
void FacebookPlugin::onSharePermissionGranted(const Parameters& story) {
    InstanceMng::getUserDataMng()->getOwnerUserData()->setFBPostingOn(true);
    InstanceMng::getUserDataMng()->updateFlags();
    mFB->showDialog("feed", story);
}

}  // namespace brackmoor
