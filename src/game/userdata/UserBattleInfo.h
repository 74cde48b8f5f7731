#pragma once

#include <optional>
#include <string>

#include "game/model/battle/BattleCatalogs.h"
#include "game/model/battle/DrawPile.h"
#include "game/model/rules/DefRef.h"
#include "game/utils/CardCatalog.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Ability;
class BattleEngine;
class KDBattlefieldUserPortrait;
class KDImage;
class KDUnit;
class LevelDef;
class Tween;
class UserData;

/// One side of one battle: its hit points, action points, draw pile, hand and units, and what acts on the player
/// rather than on a card. It never moves cards between pile, hand and battlefield by itself.
class UserBattleInfo : public Object {
public:
    /// A number of turns that never runs out.
    static constexpr int PERMANENT = -1;
    static constexpr bool isRunning(int turns) { return turns > 0 || turns == PERMANENT; }

    /// The owner's side, or the computer's. Fails for a level that does not exist.
    UserBattleInfo(bool isOwner, const std::string& levelSku);

    /// Releases the cards and the portrait.
    void unload();

    bool isOwnerBattleInfo() const { return mIsOwner; }
    /// None for the computer.
    Ref<UserData> getUserData() const { return mUserData; }
    DefRef<LevelDef> getLevelDef() const { return mLevelDef; }
    void setBattleEngine(const Ref<BattleEngine>& engine) { mBattleEngine = engine; }
    Ref<KDBattlefieldUserPortrait> getUserBattlePortrait() const { return mUserBattlePortrait; }
    void setUserBattlePortrait(const Ref<KDBattlefieldUserPortrait>& portrait) { mUserBattlePortrait = portrait; }

    // The draw pile

    CardCatalog getDeck() const;
    int getDeckLength() const { return static_cast<int>(mPile.getSkus().size()); }
    void addCardSkuToCatalogs(const std::string& sku, int amount) { mPile.add(sku, amount); }
    std::optional<std::string> getRandomCardSkuFromDeck(bool best = false, bool unitRequired = false);

    // The hand and the battlefield. Walk a copy if the walk may add or remove a card.

    const CardMap& getPlayableCardsCatalog() const { return mPlayableCardsCatalog; }
    void addPlayableCard(const Ref<KDCard>& card);
    void removeCardFromPlayableCardsCatalog(const Ref<KDCard>& card);

    /// Units only: an attachment rides on its unit and an order never stays.
    const CardMap& getFightCards() const { return mFightCards; }
    /// The same cards, as a list of their own.
    std::vector<Ref<KDUnit>> getUnits() const;
    void setFightCardOnBattlefield(const Ref<KDCard>& card);
    /// Fails for a card that is not there.
    void removeFightCardFromBattlefield(const Ref<KDCard>& card);

    // Hit points

    /// While a change runs, the value that it has reached.
    int getHP() const { return mHP; }
    void setHP(int hp) { mHP = hp; }
    bool isAlive() const { return mHP > 0; }

    /// Counts to the new value on the portrait, then tests for the end of the battle. A change that is not
    /// `fromAbility` is the direct attack, and moves the turn on when it is done.
    void modifyHP(int change, bool fromAbility = false);

    // Action points

    int getActionPointsLeft() const { return mActionPointsLeft; }
    void setActionPointsLeft(int points) { mActionPointsLeft = points; }
    bool hasActionPointsLeft(int needed = 1) const { return mActionPointsLeft >= needed; }
    void spendActionPoints(int points) { mActionPointsLeft -= points; }
    void resetActionPoints();
    /// Counts at the next reset only.
    void addNextTurnExtraActionPoints(int change) { mNextTurnExtraActionPoints += change; }

    // Countdowns

    /// When this side's turn begins: invulnerable and unblockable turns.
    void countDownBlessings();
    /// When the other side's turn begins: captured, kept-back and poisoned turns.
    void countDownCurses();

    // What acts on the player. An icon stays on the portrait until its turns reach 0.

    bool isPoisoned() const { return isRunning(mTurnsPoison); }
    int getPoisonTurns() const { return mTurnsPoison; }
    void setPoisonTurns(int turns);
    /// The change in hit points at each tick: negative for damage.
    int getPoisonDamage() const { return mPoisonDamage; }
    void setPoisonDamage(int change) { mPoisonDamage = change; }
    void setPoisonIcon(const Ref<KDImage>& icon);
    void takeDOTDamage() { modifyHP(mPoisonDamage, true); }

    int getInvulnerableTurns() const { return mTurnsInvulnerable; }
    void setInvulnerableTurns(int turns);
    void setInvulnerableIcon(const Ref<KDImage>& icon);

    /// For an ability that has no animation to bring its icon.
    void showAbilityBeingAppliedIcon(const Ref<Ability>& ability);

protected:
    UserBattleInfo(bool isOwner, const std::string& levelSku, Ref<UserData> userData);
    void init() override;

    /// Which of the profile's decks is played, unless the level has one of its own.
    virtual int getDeckIndex() const;

private:
    void fillOwnerCards();
    void fillAICards();
    void fillDeck(const CardCatalog& cards);
    int getActionPointsPerTurn() const;
    void showHP();
    void forgetSpentPoison();

    const bool mIsOwner;
    Ref<UserData> mUserData;
    DefRef<LevelDef> mLevelDef;
    Weak<BattleEngine> mBattleEngine;
    Ref<KDBattlefieldUserPortrait> mUserBattlePortrait;

    DrawPile mPile;
    CardMap mPlayableCardsCatalog;
    CardMap mFightCards;

    int mHP = 0;
    Weak<Tween> mHPChange;
    int mActionPointsLeft = 0;
    int mNextTurnExtraActionPoints = 0;

    int mTurnsInvulnerable = 0;
    Ref<KDImage> mInvulnerableIcon;
    int mTurnsPoison = 0;
    int mPoisonDamage = 0;
    Ref<KDImage> mPoisonIcon;
};

}  // namespace brackmoor
