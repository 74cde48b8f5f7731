/*
 * Runs a pack opening from the roll to the closing. createUI settles the cards, then starts two
 * things side by side: the load of the card images and the timed intro of sparks and sliding
 * tapes. Each sets a flag when it ends, and whichever ends last starts the reveal, so no cover is
 * lifted before the tiles exist. Input stays off until the reveal is done, and removeFromStage
 * stops the pending calls and releases the popup's own textures and sounds.
 */
#include "game/view/popups/shop/PopupUnfoldShopPack.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/FactionDef.h"
#include "game/particles/AssetsParticles.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/shop/KDShopItem.h"
#include "game/view/shop/ShopInfoCard.h"
#include "platform/core/Strings.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Stage.h"
#include "platform/display/render/Painter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Timers.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr const char* TOP_FRAME = "open_pack_top_title";
constexpr const char* BOTTOM_FRAME = "open_pack_bottom_title";
constexpr const char* TOP_TAPE = "tape";
constexpr const char* BOTTOM_TAPE = "tape_bottom";
constexpr const char* OK_BUTTON = "ok_button";
constexpr std::array TEXTURES{TOP_FRAME, BOTTOM_FRAME, TOP_TAPE, BOTTOM_TAPE};
constexpr std::array SOUNDS{Constants::SOUND_PANEL_DOWN, Constants::SOUND_UNFOLD_PACK, Constants::SOUND_UNFOLD_CARD,
                            Constants::SOUND_UNFOLD_RARE_CARD, Constants::SOUND_UNFOLD_EPIC_CARD};

// If the images are ready, the reveal starts 1 + 1.25 + 3.5 = 5.75 seconds after createUI, or 1 +
// 3.5 = 4.5 without sparks. The tapes move for 5 seconds, so the first covers lift while they are
// still sliding.
constexpr double INTRO_DELAY_SECONDS = 1;
constexpr double SPARKS_SECONDS = 1;
constexpr double SPARKS_TO_TAPES_SECONDS = 1.25;
constexpr double TAPES_SECONDS = 5;
constexpr double TAPES_TO_REVEAL_SECONDS = 3.5;
constexpr double CARD_PAUSE_SECONDS = 0.4;
constexpr double LAST_CARD_PAUSE_SECONDS = 0.7;

}  // namespace

PopupUnfoldShopPack::PopupUnfoldShopPack(const char* key) : PopupStandard(/*closeButtonActive=*/false), mKey(key) {}

// Only this path sets mShopItem, which the base performOnUnfoldedOps uses unchecked. A subclass
// that starts from a bare pack must override that method.
void PopupUnfoldShopPack::setupPopupByShopItem(const Ref<KDShopItem>& item) {
    mShopItem = item;
    setupPopupByPackDef(item->getDef().as<PackDef>());
}

void PopupUnfoldShopPack::setupPopupByPackDef(DefRef<PackDef> pack) {
    mPackDef = pack;
    setResourcesToLoad();
}

std::string PopupUnfoldShopPack::getBackgroundName() const {
    return Constants::OPEN_PACK_POPUP;
}

void PopupUnfoldShopPack::setResourcesToLoad() {
    if (!mPackDef) return;
    const auto screen = InstanceMng::getCurrentScreen();
    for (const std::string name : TEXTURES) screen->addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    for (const std::string name : SOUNDS) screen->addResourceToLoad("misc/" + name, Screen::TYPE_AUDIO);
    // Without an open shop the popup brings in the card frames itself. removeFromStage makes the
    // same test before it drops them, so an open shop keeps its own.
    if (!KDShopScreen::current()) std::ranges::for_each(KDShopScreen::FRAME_FOLDERS, Screen::addResourcesFolderByName);
    PopupStandard::setResourcesToLoad();
}

void PopupUnfoldShopPack::createUI() {
    // Rolled once and kept: the grant, the image load and the tiles all read this list, so the
    // cards shown are the cards granted.
    mCards = rollCardsPack();
    performOnUnfoldedOps(mCards);

    // Not the standard popup's buttons: this one has an accept button of its own and no close button.
    Popup::createUI();
    // Added first, so that the tapes and frames made next lie over the cards.
    mRow = addNew<Component>();
    createTapes();
    createFrames();
    createTitle();
    setupAcceptButton("", OK_BUTTON, OK_BUTTON);
    setInteractive(false);
    requestCardResources();
    delayedCall(INTRO_DELAY_SECONDS, this, &PopupUnfoldShopPack::startIntro);
}

PackRoll PopupUnfoldShopPack::rollCardsPack() const {
    return rollPack(*mPackDef, mPackDef->getFactionSku());
}

void PopupUnfoldShopPack::performOnUnfoldedOps(const PackRoll& cards) {
    mShopItem->onPackUnfolded(cards);
    recordPackOpening(*mPackDef, mShopItem->getGoldCost(), join(cards, ","), /*isDailyPack=*/false);
}

// The cards

void PopupUnfoldShopPack::requestCardResources() {
    const auto screen = InstanceMng::getCurrentScreen();
    for (const auto& sku : mCards) {
        const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku);
        InstanceMng::getResourcesMng()->loadCardImagesByCardDef(card, /*withXL=*/false, /*withShopSocket=*/true);
        if (const auto faction = card->getFactionDef()) {
            screen->addResourceToLoad("popups/" + faction->getBackBGName(), Screen::TYPE_TEXTURE_PNG);
        }
    }
    screen->showLoadingIcon(true, true, HAlign::Center, VAlign::Center, {}, this);
    screen->loadAssets({this, &PopupUnfoldShopPack::notifyResourceLoaded});
}

void PopupUnfoldShopPack::notifyResourceLoaded() {
    constexpr double GAP = 10;
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, true);
    double x = 0;
    for (const auto& sku : mCards) {
        const auto tile = make<ShopInfoCard>(InstanceMng::getCardsMng()->createCard(sku), /*showCover=*/true);
        tile->setX(x);
        x += tile->getWidth() + GAP;
        mRow->addChild(tile);
        mTiles.push_back(tile);
    }
    // Centred only now, as the row's size comes from the tiles in it.
    mRow->setPosition(centred(mBox->getWidth(), mRow->getWidth()), centred(mBox->getHeight(), mRow->getHeight()));
    // The flag is set before the other one is tested, and onIntroOver does the same from its side,
    // so the later of the two starts the reveal.
    mCardResourcesLoaded = true;
    if (mIntroAnimsOver) unFoldCardCovers();
    mGlowsAhead = std::make_unique<FilterStore>();
    Timers::nextFrame({this, &PopupUnfoldShopPack::makeNextGlowAhead, std::size_t{0}});
}

// The glows of the rare cards' sockets would take the popup's first frame several of GL's passes each: they are drawn
// ahead instead, a pass a frame, since each pass waits for GL to draw the one before, in the frames that the map takes
// to hide before the popup shows.
void PopupUnfoldShopPack::makeNextGlowAhead(std::size_t tile) {
    // Steps through the tiles across frames. While a glow is unfinished it is carried on, and the
    // same index comes back; when a new one begins, the next call gets the index after it. Tiles
    // for which beginGlowAhead returns false are passed over within the same frame. The chain ends
    // after the last tile, or once removeFromStage has reset mGlowsAhead.
    const auto stage = Stage::current();
    Painter* painter = Painter::getLatest();
    if (!stage || !painter || stage->getPixelsPerUnit() == 0 || !mGlowsAhead) return;
    if (mGlowsAhead->isMaking()) {
        mGlowsAhead->continueMaking(*painter);
        Timers::nextFrame({this, &PopupUnfoldShopPack::makeNextGlowAhead, tile});
        return;
    }
    // The root of the determinant is the row's mean scale: doubled both ways gives a determinant
    // of 4 and a root of 2, so 1.5 pixels per unit become 3.
    const double pixelsPerUnit =
        stage->getPixelsPerUnit() * std::sqrt(std::abs(mRow->getStageTransform().determinant()));
    for (; tile < mTiles.size(); ++tile) {
        if (mTiles[tile]->beginGlowAhead(*mGlowsAhead, *painter, pixelsPerUnit)) {
            Timers::nextFrame({this, &PopupUnfoldShopPack::makeNextGlowAhead, tile + 1});
            return;
        }
    }
}

// The wrapping

void PopupUnfoldShopPack::createTapes() {
    // With a box 600 high and a tape 200 high, the top tape lies at 103.2 and the bottom one at
    // 239.2, so their windows overlap by 64.
    const double top = mBox->getHeight() * 0.172;
    mTopTape = addTape(TOP_TAPE, top);
    mBottomTape = addTape(BOTTOM_TAPE, top + mTopTape->getHeight() * 0.68);
}

// A tape lies in a window of its own size, out of which it slides.
Ref<KDImage> PopupUnfoldShopPack::addTape(const char* name, double y) {
    auto tape = make<KDImage>(name);
    const auto window = addNew<Component>();
    window->addChild(tape);
    window->setClipRect(tape->getBounds());
    window->setTouchable(false);
    window->setPosition(mBox->getWidth() * 0.032, y);
    return tape;
}

void PopupUnfoldShopPack::createFrames() {
    addNew<KDImage>(TOP_FRAME);
    const auto bottom = addNew<KDImage>(BOTTOM_FRAME);
    bottom->setY(mBox->getHeight() - bottom->getHeight());
}

void PopupUnfoldShopPack::createTitle() {
    const auto title =
        addNew<KDTextfield>(mBox->getWidth() / 2, mBox->getHeight() * 0.17, toUpperCase(mPackDef->getName()));
    title->setFontName(KDShopItem::getTitleFontName(mPackDef));
    // The font changes the width, so the title is centred again after it is set.
    title->setX(centred(mBox->getWidth(), title->getWidth()));
}

// The show

void PopupUnfoldShopPack::startIntro() {
    if (Utils::isLowPerformanceDevice()) return slideTapes();
    mParticleFX = AssetsParticles::requestParticleSystem("pack_unfold");
    mParticleFX->setX(mBottomTape->getWidth() / 1.95);
    mParticleFX->setEmitterY(mBox->getHeight() / 2);
    mParticleFX->setEmitterXVariance(mBottomTape->getWidth() / 2);
    addChild(mParticleFX);
    FrameScheduler::add(mParticleFX);
    mParticleFX->start(SPARKS_SECONDS);
    SoundManager::getInstance().playSound(Constants::SOUND_PANEL_DOWN, SoundManager::TYPE_SFX);
    delayedCall(SPARKS_TO_TAPES_SECONDS, this, &PopupUnfoldShopPack::slideTapes);
}

void PopupUnfoldShopPack::slideTapes() {
    SoundManager::getInstance().playSound(Constants::SOUND_UNFOLD_PACK, SoundManager::TYPE_SFX);
    // Moving by its full height takes each tape wholly out of its window, the top one upwards and
    // the bottom one downwards.
    Tweens::to(mTopTape, TAPES_SECONDS, {{Prop::Y, -mTopTape->getHeight()}}, {.ease = Ease::SineInOut});
    Tweens::to(mBottomTape, TAPES_SECONDS, {{Prop::Y, mBottomTape->getHeight()}}, {.ease = Ease::SineInOut});
    delayedCall(TAPES_TO_REVEAL_SECONDS, this, &PopupUnfoldShopPack::onIntroOver);
}

void PopupUnfoldShopPack::onIntroOver() {
    mIntroAnimsOver = true;
    if (mCardResourcesLoaded) unFoldCardCovers();
}

// One card every two seconds: its place in the row is waited out here, and once more by the tile.
void PopupUnfoldShopPack::unFoldCardCovers() {
    // Three cards have the places 0, 1 and 2 and get their calls at 0.4, 1.4 and 2.7 seconds. Each
    // tile then waits its place again, so the covers start to fade at 0.4, 2.4 and 4.7, and input
    // opens at 2 * 2.7 = 5.4. With no tiles, turn stays 0 and input opens without a wait.
    double place = 0;
    double turn = 0;
    for (const auto& tile : mTiles) {
        turn = place + (tile == mTiles.back() ? LAST_CARD_PAUSE_SECONDS : CARD_PAUSE_SECONDS);
        delayedCall(turn, tile, &ShopInfoCard::fadeOffCover, place++);
    }
    delayedCall(2 * turn, this, &PopupUnfoldShopPack::setInteractive, true);
}

void PopupUnfoldShopPack::setInteractive(bool interactive) {
    setTouchable(interactive);
    enableAcceptButton(interactive);
}

// Leaving

void PopupUnfoldShopPack::onAccept(Event& event) {
    event.stopImmediatePropagation();
    // Input goes off at once, so that a second tap cannot close the popup twice.
    setTouchable(false);
    closePopup({this, &PopupUnfoldShopPack::onAcceptPerformActions});
}

void PopupUnfoldShopPack::onAcceptPerformActions() {
    // A daily pack also comes through here, without a shop item and perhaps without a shop, so
    // both are tested.
    if (const auto shop = KDShopScreen::current()) shop->refreshContainer();
    if (mShopItem) mShopItem->refreshBuyButtonState();
}

void PopupUnfoldShopPack::removeFromStage() {
    // Pending steps go first, as they would act on the tapes and the row that are disposed of
    // next.
    Tweens::killDelayedCallsOf(*this);
    mTiles.clear();
    disposeAll(mRow, mTopTape, mBottomTape, mParticleFX);
    mGlowsAhead.reset();
    InstanceMng::getPopupMng()->removePopup(mKey);
    for (const char* name : TEXTURES) Root::assets()->removeTexture(name);
    for (const char* name : SOUNDS) SoundManager::getInstance().removeSound(name);
    if (!KDShopScreen::current()) {
        std::ranges::for_each(KDShopScreen::FRAME_FOLDERS, Screen::removeResourcesFromSpecificFolder);
    }
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
