/*
 * Shows an animated sign in the corner and turns a tap on it into the popup for leaving the queue.
 * `init` sets the resting place, and `announce` reads it back as the end of its glide, so it must
 * run after `init`.
 */
#include "game/screens/base/PvPQueueIndicator.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/utils/SpecialFX.h"
#include "platform/display/Clip.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

constexpr double FRAMES_PER_SECOND = 4;
constexpr double ANNOUNCING_SCALE = 2;
constexpr double ANNOUNCING_SECONDS = 2;

// A match against a friend can be left without being in the queue. A ranked wait can be left until
// the match is being set up, and a battle rules out both.
bool mayLeaveQueue() {
    using State = PvPConnectionMng;
    if (State::smUserInPvPBattle) return false;
    return State::smPlayingAgainstFBFriend || (State::smUserInPvPQueue && !State::smUserSettingUpForMatch);
}

}  // namespace

void PvPQueueIndicator::init() {
    FrameScheduler::add(addNew<Clip>(Root::assets()->getTextures("pvp_queue_"), FRAMES_PER_SECOND));
    alignPivot();
    // At a height of 80 the centre is 100 above the stage's bottom, leaving 60 free below the
    // sign.
    setPosition(stageWidth() - getWidth() / 2, stageHeight() - getHeight() * 1.25);
    addEventListener(TouchEvent::TOUCH, this, &PvPQueueIndicator::onTouch);
}

void PvPQueueIndicator::announce() {
    // Saved first, because the next line overwrites the position.
    const KDCoordinate restingPlace = getVisualComponentCoords();
    setPosition(stageWidth() / 2, getHeight() * 2.5);
    SpecialFX::createPositionAndScaleTransition(this, restingPlace, ANNOUNCING_SCALE, ANNOUNCING_SECONDS,
                                                Ease::CircOut);
}

void PvPQueueIndicator::onTouch(TouchEvent& event) {
    if (!event.isSingleTap(this) || !mayLeaveQueue()) return;
    const auto popups = InstanceMng::getPopupMng();
    if (!Root::assets()->isLoading() && !popups->isPopupLoading()) popups->openLeavePvPQueuePopup();
}

}  // namespace brackmoor
