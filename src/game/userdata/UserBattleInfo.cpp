/*
 * Holds the battle state of one side and turns game events into changes of it. At the start init
 * takes the hit points from the level and fills the draw pile from a profile's deck or from the
 * level's own lists. A change in hit points runs through a tween that writes setHP, redraws the
 * portrait and ends in the engine's check for the end of the battle. The countdowns walk the units
 * and then the player's own counters, whose setters retire the icons at 0. The engine must be set
 * before action points are reset, and the portrait before hit points change.
 */
#include "game/userdata/UserBattleInfo.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/AbilityDef.h"
#include "game/particles/TextParticlesMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/CardDisposal.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Error.h"

namespace brackmoor {
namespace {

constexpr double HP_COUNT_SECONDS = 1;
constexpr double ICON_FADE_SECONDS = 2.5;

// Stops at 0, so an idle counter stays idle. PERMANENT (-1) would also become 0 here, so a counter
// that may hold it needs countedDownUnlessPermanent.
int countedDown(int turns) {
    return std::max(turns - 1, 0);
}

int countedDownUnlessPermanent(int turns) {
    return turns == UserBattleInfo::PERMANENT ? turns : countedDown(turns);
}

Rgb getColorOfChange(int change, bool fromAbility) {
    if (change >= 0) return TextParticlesMng::COLOR_HEAL_RECEIVED;
    return fromAbility ? TextParticlesMng::COLOR_DAMAGE_RECEIVED_ABILITY : TextParticlesMng::COLOR_DAMAGE_RECEIVED_STD;
}

/// The side that opens a PvP match has one action point fewer for it.
bool isOpeningTurnOfMatch(const BattleEngine& engine) {
    // The side on turn must be the one that started, and the turn id must be 1 if that is the
    // owner or 0 if it is the other side.
    return engine.isPvPMatch() && engine.isOwnerTurn() == engine.getOwnerStartsFirst() &&
           engine.getCurrentTurnId() == (engine.isOwnerTurn() ? 1 : 0);
}

/// One icon of a kind is enough: a second is dropped.
void keepIcon(Ref<KDImage>& slot, const Ref<KDImage>& icon) {
    // Handing in the icon that already sits in the slot leaves it alone, since only a different
    // one is disposed.
    if (!slot) slot = icon;
    if (slot != icon) icon->dispose();
}

/// The slot is free at once, for an icon that arrives while this one fades.
void fadeIconAway(Ref<KDImage>& slot) {
    // An empty slot makes this a no-op, so a setter may report 0 turns again and again. The
    // tween's last callback holds the icon and disposes it after the fade.
    if (const auto icon = std::exchange(slot, nullptr))
        SpecialFX::tweenToAlpha(icon, ALPHA_HIDDEN, ICON_FADE_SECONDS, SpecialFX::ONCE, {icon, &KDImage::dispose});
}

}  // namespace

// The computer gets no profile, and init later reads that absence as the sign to use the level's
// lists.
UserBattleInfo::UserBattleInfo(bool isOwner, const std::string& levelSku)
    : UserBattleInfo(isOwner, levelSku, isOwner ? InstanceMng::getUserDataMng()->getOwnerUserData() : nullptr) {}

UserBattleInfo::UserBattleInfo(bool isOwner, const std::string& levelSku, Ref<UserData> userData)
    : mIsOwner(isOwner),
      mUserData(std::move(userData)),
      mLevelDef(InstanceMng::getLevelsDefMng()->getDefBySku(levelSku)) {}

// Choosing a deck calls the virtual getDeckIndex, which from this class's constructor would not
// reach a subclass's override. The level is checked first because the lines after it dereference
// it.
void UserBattleInfo::init() {
    if (!mLevelDef) fail("Level Definition NOT FOUND!");
    mHP = mIsOwner ? mLevelDef->getHP() : mLevelDef->getIAHP();
    mActionPointsLeft = getActionPointsPerTurn();
    // The profile decides, not mIsOwner: a PvP opponent has one and so plays a deck.
    mUserData ? fillOwnerCards() : fillAICards();
}

void UserBattleInfo::unload() {
    // Tweens go first because the hit point count calls showHP, which needs the portrait that is
    // disposed below.
    Tweens::killTweensOf(this);
    mPile = {};
    // Each catalog is emptied before its cards are disposed, so code that runs during the disposal
    // does not find them there.
    DictionaryUtils::disposeCatalogCards(std::exchange(mFightCards, {}));
    DictionaryUtils::disposeCatalogCards(std::exchange(mPlayableCardsCatalog, {}));
    disposeAll(mUserBattlePortrait, mInvulnerableIcon, mPoisonIcon);
}

// The draw pile

void UserBattleInfo::fillOwnerCards() {
    const bool fixedDeck = mIsOwner && mLevelDef->areDefaultCardsDefined();
    // This overwrites the tutorial slot of the profile in memory. importDeck takes the cards
    // exactly, where setDeck would apply the caps and the deck size.
    if (fixedDeck) mUserData->importDeck(mLevelDef->getUnits(), UserData::TUTORIAL_DECK_INDEX);
    fillDeck(mUserData->getDeck(fixedDeck ? UserData::TUTORIAL_DECK_INDEX : getDeckIndex()));
}

int UserBattleInfo::getDeckIndex() const {
    return mUserData->getSelectedDeckIndex();
}

// fillDeck adds to the pile, so the three lists end up in one.
void UserBattleInfo::fillAICards() {
    fillDeck(mLevelDef->getIAUnits());
    fillDeck(mLevelDef->getIAAttachments());
    fillDeck(mLevelDef->getIAActions());
}

void UserBattleInfo::fillDeck(const CardCatalog& cards) {
    for (const auto& [sku, copies] : cards) mPile.add(sku, copies);
}

// The pile lists one sku per copy, so a, a, b comes back as a:2, b:1.
CardCatalog UserBattleInfo::getDeck() const {
    CardCatalog counts;
    for (const std::string& sku : mPile.getSkus()) ++counts[sku];
    return counts;
}

std::optional<std::string> UserBattleInfo::getRandomCardSkuFromDeck(bool best, bool unitRequired) {
    return mPile.draw(*mLevelDef, best, unitRequired);
}

// The hand and the battlefield

void UserBattleInfo::addPlayableCard(const Ref<KDCard>& card) {
    // A card with the same id takes over the slot, and the one it displaces is not disposed here.
    mPlayableCardsCatalog[card->getPlayableCardId()] = card;
}

void UserBattleInfo::removeCardFromPlayableCardsCatalog(const Ref<KDCard>& card) {
    // A card that lingers after it was played must not take a later card out of its old slot.
    std::erase_if(mPlayableCardsCatalog, [&](const auto& slot) { return slot.second == card; });
}

std::vector<Ref<KDUnit>> UserBattleInfo::getUnits() const {
    std::vector<Ref<KDUnit>> units;
    for (const auto& [id, card] : mFightCards) units.push_back(as<KDUnit>(card));
    return units;
}

void UserBattleInfo::setFightCardOnBattlefield(const Ref<KDCard>& card) {
    // Unlike the hand, an occupied id keeps its first card and the new one is ignored.
    mFightCards.try_emplace(card->getBFId(), card);
}

void UserBattleInfo::removeFightCardFromBattlefield(const Ref<KDCard>& card) {
    if (std::erase_if(mFightCards, [&](const auto& entry) { return entry.second == card; }) == 0)
        fail("[removeFightCardFromBattlefield] + The fight card trying to remove couldn't be found");
}

// Hit points and action points

void UserBattleInfo::modifyHP(int change, bool fromAbility) {
    if (mIsOwner) SoundManager::getInstance().playSound(Constants::SOUND_HEART_BEAT, SoundManager::TYPE_SFX);
    // The running count is settled first because the new target starts from mHP, which holds an
    // in-between value until then. If 20 is on its way to 15 and stands at 17, a change of -3
    // would otherwise aim at 14 and not at 12.
    if (mHPChange && mHPChange->isActive()) mHPChange->finish();

    InstanceMng::getTextParticlesMng()->showTextParticle(fmt::format("{:+}", change),
                                                         getColorOfChange(change, fromAbility), mUserBattlePortrait);
    constexpr auto HP = Property::of<UserBattleInfo, &UserBattleInfo::getHP, &UserBattleInfo::setHP>();
    // The target stops at 0, so 4 with a change of -10 ends at 0, but healing has no upper limit
    // here. Callers that read getHP straight after this call do not yet see the result.
    mHPChange = Tweens::to(this, HP_COUNT_SECONDS, {{HP, static_cast<double>(std::max(mHP + change, 0))}},
                           {.ease = Ease::Linear,
                            .onUpdate = {this, &UserBattleInfo::showHP},
                            .onComplete = {mBattleEngine, &BattleEngine::checkIfBattleOver, !fromAbility}});
}

void UserBattleInfo::showHP() {
    mUserBattlePortrait->updateHP();
}

// Only mIsOwner counts, so a PvP opponent also gets the level's figure for the computer.
int UserBattleInfo::getActionPointsPerTurn() const {
    return mIsOwner ? mLevelDef->getActionPointsPerTurn() : mLevelDef->getAIActionPointsPerTurn();
}

void UserBattleInfo::resetActionPoints() {
    // The extra is read and cleared in one step, so it counts once. It may be negative: 3 per turn
    // with an extra of -5 gives 0.
    mActionPointsLeft = std::max(getActionPointsPerTurn() + std::exchange(mNextTurnExtraActionPoints, 0), 0);
    if (const auto button = mBattleEngine->getBattleScreen()->getAttackButton())
        button->updateVisualHighlights(/*force=*/true);

    if (isOpeningTurnOfMatch(*mBattleEngine)) {
        --mActionPointsLeft;
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_ACTIONPOINTS"));
    }
}

// Countdowns

void UserBattleInfo::countDownBlessings() {
    // getUnits returns a separate list, so the walk does not depend on mFightCards staying
    // unchanged.
    for (const auto& unit : getUnits()) {
        unit->setInvulnerableTurns(countedDown(unit->getInvulnerableTurns()));
        unit->setUnblockableTurns(countedDownUnlessPermanent(unit->getUnblockableTurns()));
    }
    // Goes through the setter so that the icon fades when the count reaches 0.
    setInvulnerableTurns(countedDown(mTurnsInvulnerable));
}

void UserBattleInfo::countDownCurses() {
    for (const auto& unit : getUnits()) {
        unit->setTurnsToBeAbleToAttack(countedDown(unit->getTurnsToBeAbleToAttack()));
        unit->setTurnsAmountWithoutMovingToAttackLane(countedDown(unit->getTurnsAmountWithoutMovingToAttackLane()));
        unit->updatePoisonTurns();
    }
    setPoisonTurns(countedDownUnlessPermanent(mTurnsPoison));
}

// What acts on the player

void UserBattleInfo::setPoisonTurns(int turns) {
    mTurnsPoison = turns;
    // PERMANENT is not 0, so its icon stays. This runs at each countdown, also without poison, and
    // then stops here for lack of an icon.
    if (turns != 0 || !mPoisonIcon) return;
    fadeIconAway(mPoisonIcon);
    delayedCall(ICON_FADE_SECONDS, this, &UserBattleInfo::forgetSpentPoison);
}

// Runs after the fade, when new poison may have arrived; its damage must then survive, hence the
// second look at the turns.
void UserBattleInfo::forgetSpentPoison() {
    if (mTurnsPoison == 0) mPoisonDamage = 0;
}

void UserBattleInfo::setPoisonIcon(const Ref<KDImage>& icon) {
    keepIcon(mPoisonIcon, icon);
}

void UserBattleInfo::setInvulnerableTurns(int turns) {
    mTurnsInvulnerable = turns;
    if (turns == 0) fadeIconAway(mInvulnerableIcon);
}

void UserBattleInfo::setInvulnerableIcon(const Ref<KDImage>& icon) {
    keepIcon(mInvulnerableIcon, icon);
}

void UserBattleInfo::showAbilityBeingAppliedIcon(const Ref<Ability>& ability) {
    const auto def = ability->getAbilityDef();
    if (def->hasAnimation()) return;

    const std::string& key = def->getKeyName();
    const bool poisons = key == AbilitiesMng::SPECIAL_POISON || key == AbilitiesMng::SPECIAL_MASSPOISON;
    const bool protects = key == AbilitiesMng::SPECIAL_RISING || key == AbilitiesMng::SPECIAL_MASSIVERISING;
    if (!poisons && !protects) return mUserBattlePortrait->showAbilityBeingAppliedIcon(*ability);

    const auto icon = make<KDImage>(def->getBGXLImageName());
    const Point centre = mUserBattlePortrait->getFrameContainer()->getBounds().center();
    // The position is the icon's top left corner, so half its size is taken off: a centre at x 100
    // and a width of 40 give 80.
    icon->setPosition(centre.x - icon->getWidth() / 2, centre.y - icon->getHeight() / 2);
    mUserBattlePortrait->addChild(icon);
    // If the slot is already taken, the setter disposes the icon that was just added to the
    // portrait.
    poisons ? setPoisonIcon(icon) : setInvulnerableIcon(icon);
}

}  // namespace brackmoor
