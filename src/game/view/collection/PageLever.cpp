/*
 * Turns a vertical drag into page requests. A touch stops any running tween, each move goes
 * through pull(), and letting go springs the lever back to mRestY. Between moves mSlack remembers
 * how much strain is still needed for the next page.
 */
#include "game/view/collection/PageLever.h"

#include <algorithm>
#include <cmath>

#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

constexpr double FLICK_SECONDS = 0.5;
constexpr double SPRING_BACK_SECONDS = 1;

// A pointer reports every frame: without some way to go between two pages, one pull would race through the collection.
constexpr double DISTANCE_PER_FURTHER_PAGE = 60;

}  // namespace

PageLever::PageLever(double restY, Callback<int> onPulled) : mRestY(restY), mOnPulled(std::move(onPulled)) {
    addNew<KDImage>("deckbuilder_lever");
    alignPivot();
    Component::setY(restY);
    setUseHandCursor(true);
    addEventListener(TouchEvent::TOUCH, this, &PageLever::onTouch);
}

void PageLever::flick(int direction) {
    // Only the lever moves here; mOnPulled is not called.
    SpecialFX::createTransition(this, {getX(), mRestY + direction * getHeight()}, FLICK_SECONDS, 0,
                                {this, &PageLever::springBack});
}

void PageLever::springBack() {
    SpecialFX::createTransition(this, {getX(), mRestY}, SPRING_BACK_SECONDS);
}

void PageLever::onTouch(TouchEvent& event) {
    if (event.getTouch(this, TouchPhase::Began)) {
        // A flick or spring back still running would fight the pointer over the position. Clearing
        // the slack lets a new grab turn a page as soon as it passes the stop.
        Tweens::killTweensOf(this);
        mSlack = 0;
    }
    if (const auto touch = event.getTouch(this, TouchPhase::Moved)) pull(touch->getMovement(*getParent()).y);
    if (event.getTouch(this, TouchPhase::Ended)) springBack();
}

void PageLever::pull(double distance) {
    const double travel = getHeight();
    // With a travel of 100, an offset of 90 and a move of 20, wanted is 110: the lever stops at
    // 100, a page turns and the slack becomes 60. Three more moves of 20 use that up and turn
    // another.
    const double wanted = getY() - mRestY + distance;
    setY(mRestY + std::clamp(wanted, -travel, travel));

    const double beyondStop = std::abs(wanted) - travel;
    // True once the lever is within half its travel of rest, which arms the next pull for an
    // immediate page.
    if (beyondStop < -travel / 2) mSlack = 0;
    if (beyondStop <= 0) return;
    mSlack -= beyondStop;
    if (mSlack > 0) return;
    mSlack = DISTANCE_PER_FURTHER_PAGE;
    mOnPulled(wanted > 0 ? 1 : -1);
}

}  // namespace brackmoor
