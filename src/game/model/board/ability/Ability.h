#pragma once

#include "game/model/board/ability/AbilityTarget.h"
#include "game/model/rules/AbilityDef.h"
#include "platform/core/Object.h"

namespace brackmoor {

/// One ability of one card in a battle: a unit's, an attachment's or one level of an order. It decides whether it may
/// run and on whom, has its target picked when it asks for one, and applies the plain effects of its record: heal,
/// damage, defense and destroy. When it is tried is the engine's business.
class Ability : public Object {
public:
    Ability(DefRef<AbilityDef> def, Weak<KDCard> card) : mAbilityDef(def), mParentCard(std::move(card)) {}

    DefRef<AbilityDef> getAbilityDef() const { return mAbilityDef; }
    Ref<KDCard> getParentCard() const { return mParentCard; }
    bool hasAnimation() const { return mAbilityDef->hasAnimation(); }

    /// The unit that carries an attachment; any other card stands for itself.
    static Ref<KDCard> getUnitFromAttachment(const Ref<KDCard>& card);

    // Whether it may run

    /// It has runs left and its trigger holds; a card, if one is given, must also be eligible.
    bool canBeExecuted(const Ref<KDCard>& card = nullptr);
    bool canBeExecutedAndHasTargets();
    /// By category, subcategory, highest tier and faction. The record's exact target tier is not tested here.
    bool isCardEligibleForAbility(const Ref<KDCard>& card) const;

    // Running

    /// Acts on all its targets at once, or lights up the candidates and waits for one to be picked.
    void execute();
    virtual void performAbilityOperations(const OptionalTargets& targets);

    // Picking a target (AbilityTargetPicking.cpp)

    /// Lights up what any ability of the card can target, and answers whether there is anything. A dry run only
    /// answers.
    bool highlightPossibleTargetsForAbility(bool dryRun = false);
    bool areAnyItemsHighlighted() const;
    /// Locks the board and waits for a pick, or completes at once when there is nothing to pick.
    void onPlayableItemsHighlighted();
    /// For an ability that waits: completes it without a target once its last candidate has fallen.
    void giveUpIfNothingToPick();
    /// Acts on the pick, has it paid for and gives the board back once the animation is over.
    void onTargetSelected(const OptionalTargets& targets);

protected:
    OptionalTargets findTargets() const;
    void increaseTurnsAlive() { ++mTurnsAlive; }

    /// Shows the card's new numbers, which defeats a unit left without defense.
    void applyStats(KDCard& card);

    /// Completes the order that this ability is a level of.
    void onAbilitiesPerformed();

private:
    /// None once the card has been defeated and taken apart, which an ability that waits for its slot can outlast.
    Ref<KDCard> getCardInPlay() const;
    bool isOrderLevel() const;

    // The plain effects (AbilityPlainEffects.cpp)
    void affectCard(const Ref<KDCard>& listed);
    void affectPlayer(UserBattleInfo& side);
    void restoreDiscipline(const Ref<KDCard>& listed);

    void promptForTarget() const;
    double getSecondsUntilUnlock() const;

    DefRef<AbilityDef> mAbilityDef;
    Weak<KDCard> mParentCard;
    int mTurnsAlive = 0;  // how often it has run; the record's duration is the limit
};

}  // namespace brackmoor
