// PvPMatchEvents: push notices and the offer of an opponent.

#include "game/controller/pvp/PvPMatchEvents.h"

#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/server/JsonFields.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/battle/BattleEnginePvP.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/Utils.h"
#include "game/view/battle/hud/ChatButton.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using Flow = PvPConnectionMng;

// Milliseconds, as Timers::setTimeout takes them; delayedCall counts in seconds.
constexpr double OFFER_DELAY_MS = 1000;

void say(const char* textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

// Covers the wait in the queue and the handshake after it. A running battle is not included, so
// callers test for that separately.
bool isSeekingAMatch() {
    return Flow::smUserInPvPQueue || Flow::smUserSettingUpForMatch;
}

// The offer

void askToClosePopup(bool withSound) {
    const auto text = fmt::format("{} {}", TextManager::getText("TID_PVP_CLOSE_POPUP"),
                                  PvPMatchEvents::smTimeLeftAcceptOpponentFound);
    InstanceMng::getLogPanel()->setLogText(text, /*persistent=*/true, /*typed=*/false, withSound);
}

// Runs once a second by scheduling itself again. With 3 seconds to accept, offer shows 3, the
// calls after it show 2, 1 and 0, and the one after that cancels the match.
void checkIfPopupShownStillOpenForPvPOpponentFound() {
    // The handshake may have ended while this call was pending. The countdown then stops without a
    // message and leaves the queue alone.
    if (!Flow::smUserSettingUpForMatch) return;
    if (PvPMatchEvents::smTimeLeftAcceptOpponentFound > 0) {
        --PvPMatchEvents::smTimeLeftAcceptOpponentFound;
        askToClosePopup(/*withSound=*/false);
        delayedCall(1, &checkIfPopupShownStillOpenForPvPOpponentFound);
        return;
    }
    say("TID_PVP_CANCELLED");
    // The offer is still waiting behind the open popup and would otherwise come up for a match
    // that has been given up.
    InstanceMng::getPopupMng()->cleanPopupInBackground();
    InstanceMng::getCurrentScreen()->removeFromPvPQueue(/*markMatchDead=*/true);
}

// During a battle the message is all that happens; the queue is left alone.
void refuseFriendMatch() {
    say("TID_PVP_FB_REQUIREMENTS");
    if (!Flow::smUserInPvPBattle) InstanceMng::getCurrentScreen()->removeFromPvPQueue();
}

bool hasCardsForADeck() {
    return DictionaryUtils::getCatalogCardsAmountCheckingRestrictions(owner()->getCardCollection()) >=
           Config::getConfig()->getDeckCardsAmount();
}

void offer(const MatchRecord& match) {
    // In a friend match the challenger moves first, so the player who does not is the one invited.
    const bool invited = match.isFriendMatch() && !match.isFirstMover(ServerConnection::getAccountId());
    // Comes before smUserSettingUpForMatch is set, so a refused invitation never counts as a
    // handshake.
    if (invited && !hasCardsForADeck()) return refuseFriendMatch();

    const auto config = Config::getConfig();
    // Has to be set before the countdown starts, which stops at once without it. It also keeps a
    // second report of the same opponent from opening a second offer.
    Flow::smUserSettingUpForMatch = true;
    PvPMatchEvents::smTimeLeftAcceptOpponentFound =
        match.isFriendMatch() ? config->getPvPFBOpponentFoundTime() : config->getPvPOpponentFoundTime();

    const auto popups = InstanceMng::getPopupMng();
    // The offer is opened below in either case. When something is in its way, the player is asked
    // to clear it and the time to accept starts to run.
    if (popups->getPopupShown() || Root::assets()->isLoading()) {
        askToClosePopup(/*withSound=*/true);
        delayedCall(1, &checkIfPopupShownStillOpenForPvPOpponentFound);
    }
    const auto text = TextManager::getText(match.isFriendMatch() ? "TID_PVP_FB_REQUEST" : "TID_PVP_OPPONENT_ACCEPTED");
    popups->openOpponentFoundPopup(match.id, text, match, invited, invited);
}

void onGetMatchInfoDoubleCheckUsersOK(const std::optional<MatchRecord>& match) {
    // The answer comes at least a second after the notice. By then the match may be gone or past
    // its setup, or a newer notice may have made another match the current one; the offer is then
    // dropped without a message.
    if (!match || !match->isBeingSetUp() || match->id != ServerConnection::smCurrentMatchId) return;
    if (!match->hasPlayer(ServerConnection::getAccountId())) {
        return KDDebug::debugTrace("[onGetMatchInfoDoubleCheckUsersOK] - Owner does not exist in current match");
    }
    // The notice and the queue's own read may both report the same opponent.
    if (!Flow::smUserSettingUpForMatch && !Flow::smUserInPvPBattle) offer(*match);
}

// A friend's challenge

bool isFreeForFriendMatch() {
    // Evaluated after the backend has answered, so a battle or a search that began in the meantime
    // counts as well.
    return Utils::isMobile() && InstanceMng::getApplication()->areOnDemandDefinitionsInitialized() &&
           InstanceMng::getFacebookPlugin()->isSessionOpen() && !Flow::smUserInPvPBattle && !isSeekingAMatch();
}

void onGameInfoCheckAckCheckFBPvPMatch(const std::string& matchId, const GameInfo& info) {
    if (!info.pvpAvailable) return refuseFriendMatch();
    if (info.isAppOutdated()) return say("TID_PVP_FB_REQUIREMENTS");

    // Taken over before the player is found free or not, so the backend's times apply even when
    // this match is not offered.
    Config::smPvPTurnTime = info.pvpTurnTime;
    Config::smPvPWaitingOpponentMoveTime = info.pvpOpponentWaitingTime;
    isFreeForFriendMatch() ? PvPMatchEvents::onOpponentFoundNotifReceived(matchId) : say("TID_PVP_FB_REQUIREMENTS");
}

// The backend is asked first whether PvP is available. If that request fails, the player gets a
// message and the challenge is not tried again from here.
void onFriendChallenge(const std::string& matchId) {
    InstanceMng::getServerConnection()->getGameInfo(
        [matchId](const GameInfo& info) { onGameInfoCheckAckCheckFBPvPMatch(matchId, info); },
        [] { say("TID_GEN_OS_FEATURE"); });
}

/// The newest invitation that the owner has not taken up is offered as its notice would have been.
void onInvitationsFound(const std::vector<MatchRecord>& matches) {
    // onPushRegistered has tested the same, but the player may have entered a queue or a battle
    // while the list was on its way.
    if (Flow::smUserInPvPBattle || isSeekingAMatch()) return;
    const std::string owner = ServerConnection::getAccountId();
    // Read from the back, which relies on the list running from oldest to newest.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        // The second player is the one invited. The current match is passed over because its
        // notice has already been acted on.
        const bool isOpen = match->u2 && match->u2->uid == owner && !match->u2->accepted &&
                            match->id != ServerConnection::smCurrentMatchId;
        if (isOpen) return onFriendChallenge(match->id);
    }
}

// In battle

void onNewRound() {
    if (const auto engine = BattleEnginePvP::getRunningOnlineMatch()) engine->onNewRoundAnnounced();
}

/// The ids of the current match's chat lines that have reached the owner.
struct HeardLines {
    std::string matchId;
    std::set<std::string> ids;
};

/// Whether the line has not reached the owner before; it has now. A line without an id is always new.
bool isNewLine(const std::string& chatId) {
    static HeardLines heard;
    // A change of match empties the set, so it holds no ids from earlier matches.
    if (heard.matchId != ServerConnection::smCurrentMatchId) heard = {ServerConnection::smCurrentMatchId, {}};
    // insert reports whether the id was absent. A line that comes first as a notice and then in a
    // read gives true, then false, and is shown once.
    return chatId.empty() || heard.ids.insert(chatId).second;
}

void showChatLine(const std::string& message) {
    const auto engine = BattleEnginePvP::getRunningOnlineMatch();
    // The line has been marked as heard by now, so one that arrives with the chat switched off
    // does not turn up later.
    if (!engine || !owner()->flagsChatOn()) return;
    SoundManager::getInstance().playSound(Constants::SOUND_CHAT, SoundManager::TYPE_SFX);
    engine->getOpponentBattleInfo()->getUserBattlePortrait()->showMessage(
        firstCharacters(message, ChatButton::MAX_MESSAGE_LENGTH));
}

void onChatMessage(const std::string& message, const std::string& chatId) {
    if (isNewLine(chatId)) showChatLine(message);
}

/// Each line replaces the one before it at the portrait, so of those that were missed only the newest is shown.
void onChatLinesRead(const nlohmann::json& lines) {
    if (!lines.is_array()) return;
    std::optional<std::string> newest;
    for (const auto& line : lines) {
        // The loop goes through all the lines, since isNewLine also marks them as heard. With a, b
        // and c read and b known, a and c are new and c is the one shown.
        if (isNewLine(JsonFields::textOf(line, "_id"))) newest = JsonFields::textOf(line, "msg");
    }
    if (newest) showChatLine(*newest);
}

}  // namespace

void PvPMatchEvents::onRemoteNotification(const nlohmann::json& notice) {
    const std::string type = JsonFields::textOf(notice, "type");
    const std::string matchId = JsonFields::textOf(notice, "matchId");
    // A notice that brings a match names one that is not current yet, so the id test cannot apply
    // to it. A player who is already seeking takes a ranked notice just for the current match:
    // waiting in A, one for B is dropped. A friend's challenge passes, and
    // onGameInfoCheckAckCheckFBPvPMatch decides on it later.
    const bool bringsAMatch =
        type == ServerConnection::TYPE_NEW_FB_MATCH || (type == ServerConnection::TYPE_NEW_MATCH && !isSeekingAMatch());
    if (!bringsAMatch && matchId != ServerConnection::smCurrentMatchId) return;

    if (const auto messageLine = InstanceMng::getLogPanel()) messageLine->removeLog();
    if (type == ServerConnection::TYPE_NEW_MATCH) {
        onOpponentFoundNotifReceived(matchId);
    } else if (type == ServerConnection::TYPE_NEW_FB_MATCH) {
        onFriendChallenge(matchId);
    } else if (type == ServerConnection::TYPE_USER_READY) {
        // Ignored outside a handshake, since the flag would otherwise still be set when the next
        // one begins.
        if (Flow::smUserSettingUpForMatch) Flow::smOpponentReadyToPlay = true;
    } else if (type == ServerConnection::TYPE_NEW_ROUND_AVAILABLE) {
        onNewRound();
    } else if (type == ServerConnection::TYPE_FINISHED_MATCH) {
        onMatchFinished(JsonFields::intOf(notice, "opponentElo"));
    } else if (type == ServerConnection::TYPE_NEW_CHAT_MESSAGE) {
        onChatMessage(JsonFields::textOf(notice, "msg"), JsonFields::textOf(notice, "chatId"));
    }
}

void PvPMatchEvents::onPushRegistered() {
    if (!ServerConnection::isLoggedIn()) return;
    const auto server = InstanceMng::getServerConnection();
    // An idle player may have missed an invitation, one in battle the opponent's chat. A player in
    // the queue needs neither, and reads the match through PvPQueue.
    if (!Flow::smUserInPvPBattle && !isSeekingAMatch()) server->getFriendInvitations(&onInvitationsFound);
    if (BattleEnginePvP::getRunningOnlineMatch()) {
        server->getChatLinesToOwner(ServerConnection::smCurrentMatchId, &onChatLinesRead);
    }
}

void PvPMatchEvents::onOpponentFoundNotifReceived(const std::string& matchId) {
    if (Flow::smUserInPvPBattle) return;
    // Set now and not after the delay, so that other notices about this match, such as the
    // opponent being ready, pass the id test meanwhile. If a second match is announced within the
    // delay, the check on the first finds another id and drops it.
    ServerConnection::smCurrentMatchId = matchId;
    // A timer, since a change of screen would cancel a delayed call.
    Timers::setTimeout(OFFER_DELAY_MS, [matchId] {
        InstanceMng::getServerConnection()->getMatchInfo(matchId, &onGetMatchInfoDoubleCheckUsersOK);
    });
}

void PvPMatchEvents::stopAcceptanceCountdown() {
    // Stops the calls but leaves smTimeLeftAcceptOpponentFound as it is, so the time that is left
    // can still be read.
    killDelayedCallsTo(nullptr, &checkIfPopupShownStillOpenForPvPOpponentFound);
}

}  // namespace brackmoor
