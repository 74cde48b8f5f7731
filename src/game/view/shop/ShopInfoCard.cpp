/*
 * Shows a card in the shop with a glowing socket behind it and, if asked for, a cover that fades
 * to reveal it. The reveal is a chain: fadeOffCover waits and calls startReveal, which fades the
 * cover and leads to onCoverFaded; for a rarity listed in FANFARES that plays the effects and
 * later calls showShareButton. Each step looks the fanfare up again from the card, so no state is
 * carried between them. Apart from the reveal, a tap zooms the card on whichever screen is
 * current.
 */
#include "game/view/shop/ShopInfoCard.h"

#include <array>
#include <cmath>
#include <optional>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/FactionDef.h"
#include "game/model/rules/RarityDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/utils/Filters.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/Look.h"
#include "game/view/components/buttons/KDMenuButton.h"
#include "game/view/popups/Popup.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/render/FilterStore.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double FADE_SECONDS = 1;
constexpr double PULSE_SECONDS = 1 / 1.5;
constexpr double SHARE_BUTTON_DELAY_SECONDS = 0.5;

/// How a rarity is celebrated.
struct Fanfare {
    int rarityIndex;
    const char* socketGlow;
    double pulseScale;
    const char* sound;
    void (KDCardAnimsMng::*sparkle)(const Ref<Sprite>&) const;
};

// Rarities are matched by index, and one that is not listed gets no glow, pulse, extra sound or
// share button. A new entry here is enough to celebrate another rarity.
constexpr std::array FANFARES{
    Fanfare{2, Constants::FILTER_GLOW_YELLOW, 1.3, Constants::SOUND_UNFOLD_RARE_CARD,
            &KDCardAnimsMng::requestRareCardUnfolded},
    Fanfare{3, Constants::FILTER_GLOW_BLUE, 1.6, Constants::SOUND_UNFOLD_EPIC_CARD,
            &KDCardAnimsMng::requestEpicCardUnfolded},
};

// Empty for a card without a rarity as well as for one whose rarity has no entry.
std::optional<Fanfare> findFanfare(const KDCard& card) {
    const auto rarity = card.getCardDef()->getRarityDef();
    for (const Fanfare& fanfare : FANFARES) {
        if (rarity && rarity->getIndex() == fanfare.rarityIndex) return fanfare;
    }
    return std::nullopt;
}

void centreOn(const DisplayObject& anchor, DisplayObject& object) {
    // The bounds' centre gives the place, so the anchor's pivot does not matter. An object of 120
    // by 160 centred on (100, 150) goes to (40, 70).
    const Point centre = anchor.getBounds().center();
    object.setPosition(centre.x - object.getWidth() / 2, centre.y - object.getHeight() / 2);
}

}  // namespace

ShopInfoCard::ShopInfoCard(Ref<KDCard> card, bool showCover)
    : InfoCard(std::move(card), 1, /*socketVisible=*/false), mShowCover(showCover) {}

void ShopInfoCard::init() {
    InfoCard::init();
    if (mCard->getCardDef()->getRarityDef()) createSocket();
    if (mShowCover) addCoverImage();
}

void ShopInfoCard::dispose() {
    // The delayed steps and the fade call back into this object, so they are stopped before its
    // parts are disposed of.
    Tweens::killDelayedCallsOf(*this);
    Tweens::killTweensOf(mCover);
    disposeAll(mCover, mSocket);
    InfoCard::dispose();
}

void ShopInfoCard::createSocket() {
    mSocket = make<KDImage>(mCard->getCardDef()->getRarityShopSocketBGName());
    // Index 0 puts the socket behind the card that InfoCard::init has already added.
    addChildAt(mSocket, 0);
    if (const auto fanfare = findFanfare(*mCard); fanfare && !Utils::isLowPerformanceDevice()) {
        mSocket->setFilter(Filters::requestFilter(fanfare->socketGlow));
    }
    centreOn(*mSocket, *mCard);
}

// The socket is drawn at its own scale and the card's, within the container that the frame draws at `pixelsPerUnit`.
bool ShopInfoCard::beginGlowAhead(FilterStore& store, Painter& painter, double pixelsPerUnit) const {
    // False if there is no glow to prepare: the card has no rarity, its rarity has no fanfare, or
    // the device is a slow one.
    if (!mSocket || !mSocket->getFilter()) return false;
    const Matrix toContainer = mSocket->getTransform().then(getTransform());
    // The root of the determinant turns the change in area into one scale. A card scaled by 1.35
    // with its socket at 1 has a determinant of 1.8225 and so a factor of 1.35; at 2 pixels per
    // unit the glow is made at 2.7.
    return store.beginMaking(*mSocket, painter, pixelsPerUnit * std::sqrt(std::abs(toContainer.determinant())));
}

void ShopInfoCard::addCoverImage() {
    constexpr double OVERSIZE = 1.06;
    const auto faction = mCard->getCardDef()->getFactionDef();
    // Without a faction there is no back to show, and mCover stays null even if a cover was asked
    // for; startReveal allows for that.
    if (!faction) return;
    mCover = addNew<KDImage>(faction->getBackBGName());
    // Slightly larger than the card, so that no edge of it shows around the cover.
    mCover->setSize(mCard->getWidth() * OVERSIZE, mCard->getHeight() * OVERSIZE);
    centreOn(*mCard, *mCover);
}

void ShopInfoCard::fadeOffCover(double delay) {
    // The parts are about to change one by one, which a flattened picture would not show.
    unflatten();
    delayedCall(delay, this, &ShopInfoCard::startReveal);
}

void ShopInfoCard::startReveal() {
    SoundManager::getInstance().playSound(Constants::SOUND_UNFOLD_CARD, SoundManager::TYPE_SFX);
    if (const auto fanfare = findFanfare(*mCard)) {
        getParent()->addChild(this);  // the card swells over its neighbours
        SpecialFX::createYoYoZoomTransition(mCard, fanfare->pulseScale, PULSE_SECONDS);
    }
    // With no cover to fade, the celebration follows at once instead of after FADE_SECONDS.
    if (!mCover) return onCoverFaded();
    SpecialFX::tweenToAlpha(mCover, ALPHA_HIDDEN, FADE_SECONDS, SpecialFX::ONCE, {this, &ShopInfoCard::onCoverFaded});
}

void ShopInfoCard::onCoverFaded() {
    const auto fanfare = findFanfare(*mCard);
    // The reveal of an ordinary card ends here.
    if (!fanfare) return;
    SoundManager::getInstance().playSound(fanfare->sound, SoundManager::TYPE_SFX);
    InstanceMng::getSoundFXMng()->playCardSound(mCard, KDSoundFXMng::CARD_MOVED_TO_BF);
    std::invoke(fanfare->sparkle, *InstanceMng::getCardAnimsMng(), Ref<Sprite>(this));
    InstanceMng::getFacebookPlugin()->frictionlessShareCardReceived(*mCard->getCardDef());
    delayedCall(SHARE_BUTTON_DELAY_SECONDS, this, &ShopInfoCard::showShareButton);
}

void ShopInfoCard::showShareButton() {
    const auto button = addNew<KDMenuButton>(
        Constants::SOCIAL_SHARE_BUTTON, TextManager::getText("TID_GEN_BUTTON_SHARE"),
        Callback<Event&>{this, &ShopInfoCard::onShareTriggered}, Constants::SOCIAL_SHARE_ICON_BUTTON);
    button->setFontProperties(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_SMALL_SIZE);
    // mSocket is set by now: only a card with a fanfare gets this far, and it has a rarity, for
    // which init made the socket.
    button->setPosition(mSocket->getWidth() / 2, mSocket->getHeight() * 1.02 + button->getHeight() / 2);
    // A tap on the button is not one on the card.
    button->addEventListener(TouchEvent::TOUCH, [](Event& event) { event.stopPropagation(); });
}

void ShopInfoCard::onShareTriggered() {
    const auto social = InstanceMng::getFacebookPlugin();
    if (social->isSessionOpen()) return share();
    // Sharing goes on from the login's callback, and share tests the session again because the
    // login may not have opened one.
    social->login({this, &ShopInfoCard::share});
}

void ShopInfoCard::share() {
    const auto social = InstanceMng::getFacebookPlugin();
    if (mCard && social->isSessionOpen()) social->shareCardReceived(*mCard->getCardDef());
}

void ShopInfoCard::onTouch(TouchEvent& event) {
    if (event.isSingleTap(this) && !Root::assets()->isLoading()) zoomCard();
    setAlpha(mCover && event.isHovering(this) ? 0.95 : 1);
}

void ShopInfoCard::zoomCard() {
    // The popup is only hidden, not closed, to clear the view for the zoomed card.
    if (const auto popup = InstanceMng::getPopupMng()->getPopupShown()) popup->setVisible(false);
    const auto screen = InstanceMng::getCurrentScreen();
    // The current screen matches at most one of these types, and that one is told of the card
    // before the zoom starts. On any other screen the card zooms without being selected.
    if (const auto shop = as<KDShopScreen>(screen)) shop->setSelectedCard(mCard);
    if (const auto battle = as<KDBattleScreen>(screen)) battle->setSelectedCard(mCard);
    if (const auto map = as<KDMapScreen>(screen)) map->setSelectedCard(mCard);
    SpecialFX::zoomIn(mCard);
}

}  // namespace brackmoor
