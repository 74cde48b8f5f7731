#pragma once

#include "game/model/board/card/KDCard.h"

namespace brackmoor {

class KDAttachment;

/// A card that stands on the battlefield and fights in its column. It carries up to two attachments, whose damage,
/// defense and abilities count as its own, and the conditions that special abilities put on it.
class KDUnit : public KDCard {
public:
    /// As the turns of a condition: it never wears off.
    static constexpr int PERMANENT = -1;

    using KDCard::KDCard;

    // Attachments

    void addAttachment(const Ref<KDAttachment>& attachment);
    /// What is taken off is gone for good, with the defense that it gave: that can kill the unit.
    void removeUniqueAttachment(const Ref<KDAttachment>& attachment);
    void removeAllAttachments();
    const std::vector<Ref<KDAttachment>>& getAttachments() const { return mAttachments; }
    int getAttachmentsAmount() const { return static_cast<int>(mAttachments.size()); }
    bool hasAttachments() const { return !mAttachments.empty(); }
    bool hasAttachment(std::string_view sku) const;
    /// Before the WELLEQUIPED discount; `KDAttachment::getCostOn` has the price paid.
    int getNextAttachmentCost() const { return hasAttachments() ? 2 : 1; }
    int getDefenseGainedByAttachments() const;
    /// Its defense when unhurt, attachments included.
    int getUpdatedCompositeDefense() const;
    /// Each ability once, and none that the unit has itself.
    AbilityRefs getUsableAbilitiesFromAttachments() const;

    // Fighting

    bool canAttackFromCurrentPosition() const;
    bool isArtillery() const;
    bool isAirUnit() const;
    bool isUnblockable() const { return mTurnsUnblockable > 0 || mTurnsUnblockable == PERMANENT; }
    /// Falls back to the support lane if there is room, and is kept there a turn longer either way.
    void performAttackToSupportMovement();
    /// Has the unit leave the board after the death animation. `setDefense(0)` does this, and counts the kill.
    void scheduleDefeat();

    // Conditions (KDUnitConditions.cpp). An icon replaces the one of its kind, and fades when its turns run out.

    int getTurnsToBeAbleToAttack() const { return mTurnsToBeAbleToAttack; }
    void setTurnsToBeAbleToAttack(int turns);
    void setLockingAbilityIconOnCard(const Ref<KDImage>& icon);
    int getInvulnerableTurns() const { return mTurnsInvulnerable; }
    void setInvulnerableTurns(int turns);
    void setInvulnerableIcon(const Ref<KDImage>& icon);
    int getUnblockableTurns() const { return mTurnsUnblockable; }
    void setUnblockableTurns(int turns);
    void setUnblockableIcon(const Ref<KDImage>& icon);
    int getTurnsAmountWithoutMovingToAttackLane() const { return mTurnsAmountWithoutMovingToAttackLane; }
    void setTurnsAmountWithoutMovingToAttackLane(int turns);
    void setTacticalMasterIcon(const Ref<KDImage>& icon);
    void setCodeInterceptionIcon(const Ref<KDImage>& icon);
    int getPoisonTurns() const { return mTurnsPoison; }
    void setPoisonTurns(int turns);
    /// Counts one turn down.
    void updatePoisonTurns();
    /// The change of defense at each tick: negative for harm.
    int getPoisonDamage() const { return mPoisonDamage; }
    void setPoisonDamage(int damage) { mPoisonDamage = damage; }
    void setPoisonIcon(const Ref<KDImage>& icon);
    /// One tick of poison.
    void takeDOTDamage();

    // As a card

    void initializeCard(DefRef<CardDef> def, bool refresh = false) override;
    void createAbilitiesIcons() override;
    int getDamage() const override;
    /// Exactly 0 kills it.
    void setDefense(int defense) override;
    bool isAlive() const override { return KDCard::isAlive() && !mDieOnEndTurn; }
    void onCardDefeated() override;
    void setIsAttacking(bool attacking, const Ref<KDCard>& partner) override;
    void increaseTurnsAlive() override;
    bool isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool showMessages = false) override;
    bool canCardBeMoved() const override;
    bool isCardSocketRectification() const override;
    void setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how = {}) override;
    void revertCardToActionDeck() override;
    void highlightPlayableSocketsVector() override;
    AbilityRefs getCompositeAbilitiesVector() const override;
    DefRef<AbilityDef> getAbilityDefByKeyName(std::string_view keyName) const override;
    Ref<Ability> getAbilityByAbSku(std::string_view sku, bool withAttachments = false) const override;
    int getExtraDefenseGainedByAbilities(const Ref<KDCard>& attacker) const override;
    void removeCardElemsFromDisplayList(bool dispose = false) override;

protected:
    bool isKeptBack() const override { return mTurnsAmountWithoutMovingToAttackLane > 0; }
    bool canBeBlockedBy(const KDCard& defender) const override;
    bool hasGreenNumbers() const override { return hasAttachments(); }

private:
    enum class Condition { Captured, Invulnerable, Unblockable, Outmanoeuvred, Intercepted, Poisoned };

    bool beginsOnAttackLane() const;
    void loseDefenseOfAttachments(int defense);
    void setIcon(Condition condition, const Ref<KDImage>& icon);
    void fadeIcon(Condition condition);
    void removeIcon(Condition condition);
    void onIconFaded(Condition condition);

    std::vector<Ref<KDAttachment>> mAttachments;  // in the order attached
    int mTurnsToBeAbleToAttack = 0;
    int mTurnsInvulnerable = 0;
    int mTurnsUnblockable = 0;
    int mTurnsAmountWithoutMovingToAttackLane = 0;
    int mTurnsPoison = 0;
    int mPoisonDamage = 0;
    std::map<Condition, Ref<KDImage>> mConditionIcons;
};

}  // namespace brackmoor
