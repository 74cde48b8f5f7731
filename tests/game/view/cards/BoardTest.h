/*
 * Starts a real battle and lets a test put cards into it without playing them. Units, attachments
 * and hand cards are all made by one method, which loads the pictures, waits for them and ties the
 * card to a side, and are then bound to a socket. A battle must be started before any other helper
 * is used, since they take the engine, the screen and both sides from it.
 */
#pragma once

#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "support/GameTest.h"

namespace brackmoor {

/// A campaign battle on the game's own cards and pictures, at the player's first move, with a board to set by hand.
class BoardTest : public GameTest {
protected:
    void startBattle(const drive::DriverOptions& options = {}) {
        drive::enterBattle(launch(options), "level_25");
        drive::awaitOwnerMoves(game());
    }

    static Ref<BattleEngine> engine() { return InstanceMng::getBattleEngine(); }
    static Ref<KDBattleScreen> screen() { return engine()->getBattleScreen(); }
    static Ref<UserBattleInfo> owner() { return engine()->getOwnerBattleInfo(); }
    static Ref<UserBattleInfo> opponent() { return engine()->getOpponentBattleInfo(); }

    Ref<KDCard> createCard(const std::string& sku, const Ref<UserBattleInfo>& side) {
        // The pictures are requested by definition and waited for before the card is built, so it
        // finds its textures in place. The card is not yet on the stage or in a socket when it is
        // returned.
        InstanceMng::getResourcesMng()->loadCardImagesByCardDef(InstanceMng::getCardsDefMng()->getDefBySku(sku));
        screen()->loadAssets({});
        game().until([] { return !Root::assets()->isLoading(); });
        auto card = InstanceMng::getCardsMng()->createCard(sku);
        card->setParentUserBattleInfo(side);
        card->setBattleSceneParent(screen());
        return card;
    }

    // The sku must be that of a unit, and the index counts within the sockets of the given side.
    Ref<KDUnit> place(const std::string& sku, const Ref<UserBattleInfo>& side, int socket) {
        auto unit = as<KDUnit>(createCard(sku, side));
        seat(*unit, (side == owner() ? screen()->getOwnerBFSocketCatalog() : screen()->getOpponentBFSocketCatalog())
                        .at(socket));
        // Counts the unit as having been on the board for a turn already.
        unit->setTurnsAlive(1);
        return unit;
    }

    // The unit must already be placed: the attachment takes over both its side and its socket.
    Ref<KDAttachment> equip(const Ref<KDUnit>& unit, const std::string& sku) {
        auto attachment = as<KDAttachment>(createCard(sku, unit->getParentUserBattleInfo()));
        attachment->setAttachedToSocket(unit->getAttachedToSocket(), {.reseat = true});
        unit->addAttachment(attachment);
        return attachment;
    }

    /// In place of the first card of the player's hand.
    Ref<KDCard> deal(const std::string& sku) {
        const auto socket = screen()->getOwnerSideDeckSocketCatalog().at(0);
        // The former card leaves first, so that the socket holds one card when the new one moves
        // in.
        if (const auto former = socket->getParentCard()) screen()->removeReturnedCard(former);
        auto card = createCard(sku, owner());
        card->setPlayableCardId(0);
        owner()->addPlayableCard(card);
        seat(*card, socket);
        return card;
    }

private:
    // Puts the card straight to where a finished move would leave it, with the socket's position
    // and size, so no animation has to be awaited.
    static void seat(KDCard& card, const Ref<KDCardSocket>& socket) {
        screen()->addChild(card);
        card.setAttachedToSocket(socket, {.reseat = true});
        card.setPosition(socket->getX(), socket->getY());
        card.setSize(socket->getWidth(), socket->getHeight());
    }
};

}  // namespace brackmoor
