/*
 * Adds a time banner to the shop tile and refuses the item once an hourly offer has run out.
 * updateCountdown runs on each frame event and is the one place that sets mExpired; the handlers
 * for the button and the picture only read it. A weekly offer has no countdown, so its tile does
 * not expire.
 */
#include "game/view/shop/KDShopOffer.h"

#include "game/controller/TextManager.h"
#include "game/model/shop/PackRoll.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/TimerUtil.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

void KDShopOffer::init() {
    KDShopItem::init();
    const auto banner = createTimeBanner();
    // The parts move down before the banner is added, so the banner stays at the top of the tile.
    for (const auto& part : getChildren()) part->setY(part->getY() + banner->getHeight() / 1.5);
    banner->setX(mBG->getX());
    // Placed right after the title plate in the child list, the banner covers the plate but not
    // the name, which was added after it.
    addChildAt(banner, getChildIndex(mTitleBG) + 1);
    if (mCountdown) addEventListener(Event::ENTER_FRAME, this, &KDShopOffer::updateCountdown);
}

void KDShopOffer::dispose() {
    disposeAll(mCountdown);
    KDShopItem::dispose();
}

Ref<Component> KDShopOffer::createTimeBanner() {
    const bool hourly = mOffer.offerType == OfferType::Hourly;
    const auto image = make<KDImage>(hourly ? DAILY_OFFER_ASSET_NAME : WEEKLY_OFFER_ASSET_NAME);
    auto banner = make<Component>();
    banner->addChild(image);

    // The texts are laid from right to left.
    double right = image->getWidth() * 0.87;
    const auto addText = [&](double widthShare, const std::string& text, HAlign align) {
        auto field = make<KDTextfield>(image->getWidth() * widthShare, image->getHeight() * 0.6, text, WHITE,
                                       KDResourceMng::FONT_STD_DEFAULT_SIZE);
        // Each text takes its width off the right edge. On an image 200 wide the edge starts at
        // 174; the countdown takes 60 and sits at 114, and the label takes 50 and sits at 64.
        right -= field->getWidth();
        field->setHAlign(align);
        field->setPosition(right, field->getHeight() * 0.15);
        banner->addChild(field);
        return field;
    };
    if (hourly) {
        mCountdown = addText(0.3, "", HAlign::Left);
        mCountdown->setAutoScale(false);
        addText(0.25, TextManager::getText("TID_SHOP_OFFER_END"), HAlign::Right);
    } else {
        addText(1 / 1.8, TextManager::getText("TID_SHOP_OFFER_WEEK"), HAlign::Right);
    }
    return banner;
}

void KDShopOffer::updateCountdown() {
    // Once set, mExpired stays set and the clock is no longer read, so turning the device's clock
    // back does not revive the offer.
    if (mExpired) return mCountdown->setText("-----");
    const std::int64_t left = mOffer.endTimeMs - TimerUtil::currentTimeMillis();
    mExpired = left <= 0;
    mCountdown->setText(" " + TimerUtil::getTimeTextFromMs(left, {.hour = ":", .minute = ":", .second = ""}));
}

void KDShopOffer::onButtonTriggered() {
    // Checked before the base handler, which would disable the button; this way each further tap
    // still gets the message.
    if (mExpired) return showMessage("TID_SHOP_OFFER_EXPIRED2");
    KDShopItem::onButtonTriggered();
}

void KDShopOffer::onImageTouchedPerformOps() {
    if (mExpired && getDef().as<PackDef>()) return showMessage("TID_SHOP_OFFER_EXPIRED2");
    KDShopItem::onImageTouchedPerformOps();
}

void KDShopOffer::performOnBoughtOperations(bool announce) {
    const bool isPack = getDef().as<PackDef>() != nullptr;
    if (announce) showMessage(isPack ? "TID_SHOP_PACK_SUCCESS" : "TID_SHOP_CARD_SUCCESS");
    // The button stays disabled while the pack opens, whereas a card is granted on the spot and
    // its button can be enabled right away.
    if (isPack) return openPack();
    grantCards({getDef()->getSku()});
    setBuyButtonEnabled(true);
}

}  // namespace brackmoor
