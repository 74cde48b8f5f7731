/*
 * Plays a looping clip over a card's picture. Setup only stores the card and prefix and waits for
 * the stage, so it must run before the object is added there; the clip is then built once and the
 * object moves onto the card.
 */
#include "game/view/anims/SummonCooldownAnim.h"

#include <cmath>

#include "game/Root.h"
#include "game/model/board/card/KDCard.h"
#include "game/resources/KDAssetManager.h"
#include "game/view/components/KDImage.h"
#include "platform/display/Clip.h"
#include "platform/display/FrameScheduler.h"

namespace brackmoor {

void SummonCooldownAnim::setup(const Ref<KDCard>& card, std::string spriteAnimPrefix) {
    mAttachedToComponent = card;
    mSpriteAnimPrefix = std::move(spriteAnimPrefix);
    addEventListener(Event::ADDED_TO_STAGE, this, &SummonCooldownAnim::onAddedToStage);
}

void SummonCooldownAnim::onAddedToStage() {
    constexpr double FRAMES_PER_SECOND = 20;
    // Adding this object to the card below can raise the same event again, which would build a
    // second clip.
    removeEventListener(Event::ADDED_TO_STAGE, this, &SummonCooldownAnim::onAddedToStage);
    if (mSpriteAnimPrefix.empty()) return;

    const auto clip = addNew<Clip>(Root::assets()->getTextures(mSpriteAnimPrefix), FRAMES_PER_SECOND);
    const Point picture = mAttachedToComponent->getBG()->getPosition();
    // Measured after the clip is added, so the size includes it. Truncation gives whole
    // coordinates: 60 - 45 / 2 = 37.5 becomes 37.
    clip->setPosition(std::trunc(picture.x - getWidth() / 2), std::trunc(picture.y - getHeight() / 2));
    FrameScheduler::add(clip);
    if (!mAttachedToComponent->contains(this)) mAttachedToComponent->addChild(this);
}

}  // namespace brackmoor
