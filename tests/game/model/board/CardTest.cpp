// What the battle scenarios cannot say: gestures, pictures and timing.

#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "platform/audio/SoundChannel.h"
#include "platform/display/TextureAtlas.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* PLAIN_UNIT = "unit_01";
constexpr const char* PLAIN_ATTACHMENT = "attach_07";
constexpr const char* SHOWN_ABILITY = "ability_01";
constexpr const char* OTHER_SHOWN_ABILITY = "ability_02";
constexpr const char* HIDDEN_ABILITY = "ability_20";  // of an order, which shows no icons
// Support sockets follow the front row in the catalogue: columns 0, 1 and 2 have the indices 3, 4
// and 5.
constexpr int FIRST_SUPPORT_SOCKET = 3;

/// The owner's first move on a board of two rows, with an empty hand.
class CardTest : public GameTest {
protected:
    void SetUp() override {
        drive::enterBattle(game(), "level_60");
        drive::awaitOwnerMoves(game());
        // The loop walks a copy of the hand, because taking cards out of the map being walked
        // could invalidate its iterator.
        for (const auto& [slot, card] : CardMap(owner()->getPlayableCardsCatalog())) screen()->removeReturnedCard(card);
    }

    static Ref<KDBattleScreen> screen() { return InstanceMng::getBattleEngine()->getBattleScreen(); }
    static Ref<UserBattleInfo> owner() { return InstanceMng::getBattleEngine()->getOwnerBattleInfo(); }
    static Ref<KDCardSocket> support(int column) {
        return screen()->getOwnerBFSocketCatalog().at(FIRST_SUPPORT_SOCKET + column);
    }
    static Point centreOf(const Ref<DisplayObject>& object) { return object->getStageBounds().center(); }

    // Puts a new card into the owner's hand as a battle would. Its pictures are loaded first and
    // waited for, since the card is built from them. Kind must fit the category of the sku, as the
    // result is cast to it.
    template <class Kind = KDUnit>
    Ref<Kind> deal(const std::string& sku = PLAIN_UNIT) {
        InstanceMng::getResourcesMng()->loadCardImagesByCardDef(InstanceMng::getCardsDefMng()->getDefBySku(sku));
        screen()->loadAssets({});
        game().until([] { return !Root::assets()->isLoading(); });

        const auto card = InstanceMng::getCardsMng()->createCard(sku);
        card->setParentUserBattleInfo(owner());
        card->setBattleSceneParent(screen());
        card->setPlayableCardId(mDealt);
        owner()->addPlayableCard(card);
        // The count serves as card id and as socket index, and goes up only at this last use: the
        // first card gets id 0 and socket 0, the second 1 and 1.
        seat(card, screen()->getOwnerSideDeckSocketCatalog().at(mDealt++));
        return as<Kind>(card);
    }

    // Places a card without a drag. The zoom-out takes no time, and two steps let the new place
    // take effect before a test measures it.
    void seat(const Ref<KDCard>& card, const Ref<KDCardSocket>& socket) {
        card->setAttachedToSocket(socket, {.reseat = true});
        SpecialFX::zoomOut(card, 0);
        game().step(2);
    }

    /// Carries the pressed card over, as a finger would, without letting go.
    void carry(Point from, Point to) {
        constexpr int STEPS = 10;
        // Ten equal moves, the last exactly on the target: over a distance of 100 the finger stops
        // at 10, 20 and so on. Without the cast the integer division would give 0 until the last
        // step.
        for (int step = 1; step <= STEPS; ++step) game().move(from + (to - from) * (static_cast<double>(step) / STEPS));
    }

    // Allows a second for the card to glide home, then compares place and size with the socket, so
    // a card still zoomed or under way fails.
    void expectAtRestIn(const Ref<KDCard>& card, const Ref<KDCardSocket>& socket) {
        game().wait(1);
        EXPECT_TRUE(card->getAttachedToSocket() == socket);
        EXPECT_FALSE(card->isMoving());
        EXPECT_EQ(card->getPosition(), socket->getPosition());
        EXPECT_NEAR(card->getWidth(), socket->getWidth(), 0.01);
    }

    static std::vector<int> getLitSockets() {
        std::vector<int> lit;
        for (const auto& [index, socket] : screen()->getOwnerBFSocketCatalog()) {
            if (socket->isHighlighted()) lit.push_back(index);
        }
        return lit;
    }

private:
    int mDealt = 0;
};

TEST_F(CardTest, ATremblingFingerMovesNothingButASlowLevelDragDoes) {
    const auto card = deal();
    const Point from = centreOf(card);

    game().press(from);
    // The finger strays by 2 at most and ends where it began.
    for (const double tremble : {2, -2, 2, 0}) game().move(from + Point{tremble, tremble});
    EXPECT_FALSE(card->isMoving());

    const double left = card->getX();
    // Each move is a single unit, less than the tremble, so only the distance gathered since the
    // press can begin the drag. The card must still have followed all 20 units.
    for (int x = 1; x <= 20; ++x) game().move(from + Point{static_cast<double>(x), 0});
    EXPECT_TRUE(card->isMoving());
    EXPECT_NEAR(card->getX(), left + 20, 0.01);
    game().release();
    // Letting go after a drag must not count as a tap, which would zoom the card.
    EXPECT_FALSE(card->isZoomedIn());
}

TEST_F(CardTest, ADragLightsTheFreeSupportSocketsAndLandsOnTheOneMostCovered) {
    seat(deal(), support(0));
    const auto card = deal();
    const Point from = centreOf(card);

    game().press(from);
    // Stopping 0.4 of a width short of column 2 leaves the card over column 1 as well, but
    // covering column 2 more.
    carry(from, centreOf(support(2)) - Point{support(2)->getWidth() * 0.4, 0});
    ASSERT_TRUE(card->getStageBounds().intersects(support(1)->getStageBounds()));
    // Index 3 is missing because the first unit sits there; 4 and 5 are the free columns 1 and 2.
    EXPECT_THAT(getLitSockets(), ElementsAre(4, 5));

    game().release();
    expectAtRestIn(card, support(2));
    EXPECT_THAT(getLitSockets(), ElementsAre());
}

TEST_F(CardTest, ADragBegunAsASecondTapIsStillDropped) {
    const auto card = deal();
    const Point from = centreOf(card);
    card->setTouchable(false);  // the first tap would zoom it
    game().tap(from);
    // Touch was off for the first tap only, so the press below, at the same point, can count as
    // the second tap and still reach the card.
    card->setTouchable(true);

    game().press(from);
    carry(from, centreOf(support(1)));
    game().release();
    expectAtRestIn(card, support(1));
}

TEST_F(CardTest, AnAttachmentPreviewsTheTierOfTheUnitBeneathIt) {
    const auto unit = deal();
    seat(unit, support(1));
    unit->promoteCardFree(3);
    // The promotion must have played out before the attachment is dealt and carried over the unit.
    game().until([] { return !screen()->areCardAnimsON(); });
    const auto attachment = deal<KDAttachment>(PLAIN_ATTACHMENT);
    const auto home = attachment->getAttachedToSocket();

    game().press(centreOf(home));
    carry(centreOf(home), centreOf(unit));
    // The attachment takes on tier 3 while above the unit and falls back to 1 once carried away,
    // before the finger lets go.
    EXPECT_EQ(attachment->getCardDef()->getTier(), 3);
    carry(centreOf(unit), centreOf(home));
    EXPECT_EQ(attachment->getCardDef()->getTier(), 1);
    game().release();
    expectAtRestIn(attachment, home);
}

TEST_F(CardTest, AnAttachmentHeldOverAUnitAsTheTurnEndsGoesBackAtItsFirstTier) {
    const auto attachment = deal<KDAttachment>(PLAIN_ATTACHMENT);
    auto pile = owner()->getDeck();
    // The expected deck is a copy of the present one plus one first-tier attachment, the only card
    // in hand. A card returned under its tier 3 sku would make the two differ.
    ++pile[PLAIN_ATTACHMENT];

    attachment->changeCardDefTemporarily(3);
    screen()->returnOwnerCardsToDeck();
    EXPECT_EQ(owner()->getDeck(), pile);
}

TEST_F(CardTest, AnAttachmentTakenBackLeavesItsUnitAsItWas) {
    const auto unit = deal();
    seat(unit, support(0));
    // Noted before the attachment arrives, so that the last check shows any bonus left behind.
    const int defense = unit->getDefense();
    const auto attachment = deal<KDAttachment>(PLAIN_ATTACHMENT);
    const auto home = attachment->getAttachedToSocket();
    game().drag(centreOf(home), centreOf(unit));
    game().until([&] { return unit->hasAttachments(); });

    attachment->revertCardToActionDeck();
    expectAtRestIn(attachment, home);
    // The unit must still be the card its socket knows, though the attachment was dropped on the
    // same place.
    EXPECT_TRUE(support(0)->getParentCard() == unit);
    EXPECT_FALSE(unit->hasAttachments());
    EXPECT_EQ(unit->getDefense(), defense);
}

TEST_F(CardTest, ThePictureGoesWithTheLastCopyThatShowsIt) {
    const std::array copies{deal(), deal()};
    const auto picture = copies[0]->getCardDef()->getBGImageName();
    seat(copies[0], support(0));
    seat(copies[1], support(1));

    for (const auto& copy : copies) {
        // Checked before each copy goes: if the first copy took the picture with it, the second
        // round would fail here.
        EXPECT_TRUE(Root::assets()->hasTexture(picture));
        copy->updateStatsAfterAttack(0);
        game().until([&] { return !copy->getParent(); });
    }
    EXPECT_FALSE(Root::assets()->hasTexture(picture));
}

TEST_F(CardTest, AFadingPoisonIconDoesNotTakeANewPoisonWithIt) {
    const auto unit = deal();
    seat(unit, support(0));
    const auto icon = make<KDImage>(KDCard::DAMAGE_IMG_NAME);
    unit->addChild(icon);
    unit->setPoisonIcon(icon);
    // Zero turns start the old icon's fade. The new poison below comes while that icon is still on
    // the unit, and its damage must outlast the icon's removal.
    unit->setPoisonTurns(0);
    game().wait(1);

    unit->setPoisonTurns(2);
    unit->setPoisonDamage(-1);
    game().until([&] { return !icon->getParent(); });
    EXPECT_EQ(unit->getPoisonDamage(), -1);
}

// An icon is lower by its slot: the shown icons take the top slots wherever a hidden ability stands among them.
TEST_F(CardTest, HiddenAbilitiesLeaveTheirGapsBelowTheIcons) {
    const auto unit = deal();
    seat(unit, support(0));
    const auto abilityOf = [&](const char* sku) {
        return make<Ability>(InstanceMng::getAbilitiesDefMng()->getDefBySku(sku), Weak<KDCard>(unit));
    };
    const Ref<Ability> first = abilityOf(SHOWN_ABILITY);
    const Ref<Ability> second = abilityOf(OTHER_SHOWN_ABILITY);
    const Ref<Ability> hidden = abilityOf(HIDDEN_ABILITY);
    // Old icons are removed before new ones are made, so each layout starts from a bare card.
    const auto layOut = [&](AbilityRefs abilities) {
        unit->setAbilities(std::move(abilities));
        unit->removeAbilityIcons();
        unit->createAbilitiesIcons();
    };
    // Gives a height only for an icon that hangs on the unit now, so a hidden ability yields
    // nothing.
    const auto heightOf = [&](const Ref<Ability>& ability) {
        const auto icon = unit->getAbilityIconImage(ability);
        return icon && icon->getParent() == unit ? std::optional(icon->getY()) : std::nullopt;
    };

    layOut({first, second});
    // With two abilities the first stands higher, in slot 2, and the second in slot 1. These two
    // heights give the distance between slots.
    const auto slot2 = heightOf(first);
    const auto slot1 = heightOf(second);
    ASSERT_TRUE(slot1 && slot2);
    ASSERT_LT(*slot2, *slot1);

    for (const auto& abilities :
         {AbilityRefs{hidden, first, second}, AbilityRefs{first, hidden, second}, AbilityRefs{first, second, hidden}}) {
        layOut(abilities);
        EXPECT_EQ(heightOf(hidden), std::nullopt);
        // A third ability moves the icons up by one slot. With slot 1 at y 100 and slot 2 at 80,
        // the first icon belongs at 60 and the second at 80, and slot 1 stays empty.
        EXPECT_NEAR(*heightOf(first), *slot2 - (*slot1 - *slot2), 0.01);
        EXPECT_NEAR(*heightOf(second), *slot2, 0.01);
    }
}

// The rarity frame is made even when its picture is missing; the figures then stand on what else the card shows.
TEST_F(CardTest, ACardWhoseFramesAreMissingIsBuiltWithItsFigures) {
    constexpr const char* FRAMES = "atlas_framesRarities_1";
    const auto frameName = InstanceMng::getCardsDefMng()->getDefBySku(PLAIN_UNIT)->getFrameRarityBGName(false);
    const auto frames = Root::assets()->getTextureAtlas(FRAMES);
    // The picture must exist beforehand, or its absence later would not be due to the removal.
    ASSERT_TRUE(frames && frames->getTexture(frameName));
    Root::assets()->removeTextureAtlas(FRAMES);

    const auto unit = deal();
    // Put back as soon as the card is built; the reference in frames has kept the atlas alive
    // meanwhile.
    Root::assets()->addTextureAtlas(FRAMES, frames);
    EXPECT_THAT(game().takeProblems(), Contains(HasSubstr(frameName)));

    ASSERT_TRUE(unit->getFrameBG());
    EXPECT_TRUE(unit->getFrameBG()->getParent() == unit);
    const auto figure = unit->getDamageImage();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->getParent() == unit);
    EXPECT_TRUE(unit->getFaceArea().contains(figure->getBounds().center()));
    // Y grows downwards, so the figure stands in the lower half of the face.
    EXPECT_GT(figure->getY(), unit->getFaceArea().center().y);
}

TEST_F(CardTest, EveryCardHasSoundsOfItsOwnKind) {
    const std::array kinds{"unit_", "attachment_", "action_"};
    for (const auto& card : InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1)) {
        // The category index picks the word: 0 for units, 1 for attachments, 2 for actions. A
        // universal sound suits every kind.
        const auto ofItsKind = AnyOf(HasSubstr(kinds.at(card->getCategoryIndex())), HasSubstr("_catuniversal"));
        EXPECT_THAT(KDSoundFXMng::getRandomSoundName(*card, KDSoundFXMng::CARD_SELECTED),
                    AllOf(HasSubstr("selected_"), ofItsKind));
        EXPECT_THAT(KDSoundFXMng::getRandomSoundName(*card, KDSoundFXMng::CARD_MOVED_TO_BF),
                    AllOf(HasSubstr("played_"), ofItsKind));
    }
}

TEST_F(CardTest, ACardSoundIsLoadedWhenFirstWantedAndIsSilentOnceTheBattleIsOver) {
    const auto first = deal();
    const auto second = deal<KDAttachment>(PLAIN_ATTACHMENT);
    const auto cardSounds = InstanceMng::getSoundFXMng();
    SoundManager::getInstance().stopAll();
    // Counted after everything was stopped, so the checks below see only what the cards add.
    const int before = SoundChannel::getNumPlaying();

    // The second card would have to wait for the load that the first began: it says nothing.
    cardSounds->playCardSound(first, KDSoundFXMng::CARD_SELECTED);
    ASSERT_TRUE(Root::assets()->isLoading());
    cardSounds->playCardSound(second, KDSoundFXMng::CARD_SELECTED);
    EXPECT_EQ(SoundChannel::getNumPlaying(), before);
    game().until([] { return !Root::assets()->isLoading(); });
    // One more, not two: the second card's sound was dropped, not put off until the load ended.
    EXPECT_EQ(SoundChannel::getNumPlaying(), before + 1);

    SoundManager::getInstance().stopAll();
    InstanceMng::getBattleEngine()->setBattleStateId(BattleEngine::BATTLE_STATE_BATTLE_OVER);
    // Counted anew after the change of state. The first card's sound is loaded by now, so its
    // silence comes from the battle being over.
    const int afterTheBattle = SoundChannel::getNumPlaying();
    cardSounds->playCardSound(first, KDSoundFXMng::CARD_SELECTED);
    EXPECT_EQ(SoundChannel::getNumPlaying(), afterTheBattle);
}

}  // namespace
}  // namespace brackmoor
