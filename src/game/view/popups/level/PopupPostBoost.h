#pragma once

#include <optional>

#include "game/model/rules/DefRef.h"
#include "game/view/battle/boosts/PostBoostButton.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class BoostDef;

/// The first popup after a defeat. It says what ran out and offers the boost that would let the battle go on;
/// "Finish" accepts the defeat.
class PopupPostBoost : public PopupStandard {
public:
    using Defeat = PostBoostButton::Defeat;

    PopupPostBoost() : PopupStandard(/*closeButtonActive=*/false) {}

    /// What a boost would have to make good, if anything. `turnLimit` is 0 where time is not against the player.
    /// The last turn counts as used up: hit points alone would buy no further move.
    static std::optional<Defeat> findCause(int turnLimit, int turn, bool isAlive);

    /// Lets the lost battle go on with that boost.
    static void resumeBattle(DefRef<BoostDef> boost);

protected:
    void createUI() override;
    void createFields() override;
    void onAccept(Event& event) override;
    void removeButtonsEventListeners() override;
    void removeFromStage() override;

private:
    void createOffer(Defeat cause);
    void onPostBoostButtonClicked(DefRef<BoostDef> boost);

    Ref<PostBoostButton> mKeepPlayingButton;
};

}  // namespace brackmoor
