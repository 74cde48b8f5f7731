#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class AbilityDef;
class KDCard;
class KDImage;

/// One ability of a zoomed card: its icon, name and description. One that the card has yet to gain is dimmed and names
/// the rank that brings it.
class AbilityInfoBlock : public Component {
public:
    AbilityInfoBlock(DefRef<AbilityDef> ability, int currentTier, int belongsToTier, const Ref<KDCard>& card,
                     bool belongsToAttachment = false);

    DefRef<AbilityDef> getAbilityDef() const { return mAbilityDef; }

protected:
    void init() override;

    /// The icon is faint when the ability is for another faction, else green when an attachment lends it.
    Ref<KDImage> createImage() const;

    DefRef<AbilityDef> mAbilityDef;
    Weak<KDCard> mParentCard;

private:
    std::string getTitle() const;
    bool isYetToBeGained() const { return mCurrentTier < mBelongsToTier; }

    int mCurrentTier;
    int mBelongsToTier;
    bool mBelongsToAttachment;
};

}  // namespace brackmoor
