/*
 * Builds and refreshes the visible face of a card, and takes it apart again. initializeCard lays
 * down the picture and its frames, then adds the tier frame, figures and ability icons; a refresh
 * renews these while the picture layers stay. getFaceArea supplies the rectangle by which tier
 * frame and figures are sized and placed, so the picture layers have to come first. The same code
 * serves the small card and the zoomed view, with other images and sizes.
 * removeCardElemsFromDisplayList drops both the display objects and the card's links to the
 * battle.
 */
#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/FactionDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/CardDisposal.h"
#include "game/utils/Layout.h"
#include "game/utils/SpecialFX.h"
#include "game/view/anims/CardAnimation.h"
#include "game/view/cards/KDCardShadow.h"
#include "game/view/cards/KDCardXL.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"

namespace brackmoor {
namespace {

constexpr int PICTURE_RETRIES = 3;
constexpr double PICTURE_RETRY_SECONDS = 0.1;
constexpr double COUNT_SECONDS = 0.5;
constexpr double COOLDOWN_ALPHA = 0.75;
constexpr double SMALL_STAT_ICON_SCALE = 0.75;

// A level without promotions keeps quiet about tiers.
bool showsTiers() {
    const auto engine = InstanceMng::getBattleEngine();
    return !engine || engine->hasToShowUpgradeCost();
}

void centreOn(DisplayObject& object, Point centre) {
    object.setPosition(centre.x - object.getWidth() / 2, centre.y - object.getHeight() / 2);
}

Ref<KDTextfield> makeNumberOn(const KDImage& icon) {
    // The rim stays clear, so that the icon can still be told by its shape and colour.
    constexpr Point SHARE{0.86, 0.76};
    // An icon of 100 by 50 gets a field of 86 by 38, centred on it. The icon must have its final
    // scale and place by now, since both are read from it.
    auto number = make<KDTextfield>(icon.getWidth() * SHARE.x, icon.getHeight() * SHARE.y);
    centreOn(*number, icon.getBounds().center());
    return number;
}

void showNumber(const Ref<KDTextfield>& field, int value, bool animate) {
    // Just the display stops at zero: -2 is shown as 0, and the value itself is not changed.
    const int shown = std::max(value, 0);
    if (animate) return SpecialFX::createTextfieldAmountTransition(field, shown, COUNT_SECONDS);
    field->setText(std::to_string(shown));
    field->setAlpha(1);
}

}  // namespace

void KDCard::initializeCard(DefRef<CardDef> def, bool refresh) {
    // On a first build def is not looked at, so mCardDef has to be set beforehand; with none,
    // nothing is built.
    if (refresh) mCardDef = def;
    if (!mCardDef) return;

    if (!refresh) {
        if (const auto unit = mCardDef.as<UnitDef>()) mSummonCooldownTurnsLeft = unit->getSummonCooldown();
        createFactionFrameBG();
        createBGImage();
        createFrameBG();
        createAbsAnimsLayer();
    }
    setDefense(mCardDef->getDefense());
    setDamage(mCardDef->getDamage());
    addAbilities();

    if (getType() != TYPE_ACTION && showsTiers()) createTierFrame();
    showUpgradeCost();
    showDamageAndShield(refresh);
    removeAbilityIcons();
    createAbilitiesIcons();
    if (!refresh) manageFlattening();
}

// A frame whose picture is missing is still made, but has no size to measure by.
Rectangle KDCard::getFaceArea() const {
    // Takes the first layer that has a size. With none left the result is empty, which
    // showDamageAndShield reads as a card already taken apart.
    for (const auto& layer : {mFrameBG, mFactionFrameBG, mBG}) {
        if (layer && !layer->getBounds().isEmpty()) return layer->getBounds();
    }
    return {};
}

std::optional<Rectangle> KDCard::measure(const Matrix& toSpace) const {
    // A small card counts as large as its face, so icons or effects that reach beyond it do not
    // change its measured size.
    return isZoomedView() ? Component::measure(toSpace) : toSpace.apply(getFaceArea());
}

// Frames and picture

void KDCard::createFactionFrameBG() {
    const auto faction = mCardDef->getFactionDef();
    if (faction && !faction->getBGImageName().empty()) {
        mFactionFrameBG = addNew<KDImage>(mCardDef->getFactionFrameBGName(isZoomedView()));
    }
}

void KDCard::createBGImage(int attempt) {
    const auto& name = isZoomedView() ? mCardDef->getBGXLImageName() : mCardDef->getBGImageName();
    const auto texture = Root::assets()->findTexture(name);
    if (!texture) {
        // With a first attempt numbered 0, the picture is looked up at most four times, 0.1
        // seconds apart. removeCardElemsFromDisplayList cancels a retry that is still waiting.
        if (attempt < PICTURE_RETRIES) delayedCall(PICTURE_RETRY_SECONDS, this, &KDCard::createBGImage, attempt + 1);
        return;
    }

    mBG = make<KDImage>(texture);
    if (mFactionFrameBG) centreOn(*mBG, mFactionFrameBG->getBounds().center());
    // Placed right above the faction frame and not on top, because a retry can deliver the picture
    // after figures and icons are in place.
    addChildAt(mBG, getChildIndex(mFactionFrameBG) + 1);
}

void KDCard::createFrameBG() {
    if (!mBG) return KDDebug::debugTrace("BG == null");
    mFrameBG = addNew<KDImage>(mCardDef->getFrameRarityBGName(isZoomedView()));
}

void KDCard::createAbsAnimsLayer() {
    const auto screen = InstanceMng::getCurrentScreen();
    if (isZoomedView() || !screen || !screen->isBattleScreen()) return;

    mAbilitiesAnimsLayer = addNew<Component>();
    if (mBG) mAbilitiesAnimsLayer->setPosition(mBG->getX(), mBG->getY());
}

void KDCard::createTierFrame() {
    const auto face = getFaceArea();
    disposeAll(mTierFrame);
    mTierFrame = addNew<KDImage>(mCardDef->getCompositeTierFrameName(isZoomedView()));
    // The pivot in the middle lets showNewTierFrame shrink the frame around the card's centre.
    mTierFrame->alignPivot();
    mTierFrame->setSize(face.width, face.height);
    mTierFrame->setPosition(face.center().x, face.center().y);
}

// Figures

void KDCard::showUpgradeCost() {
    constexpr double FONT_SIZE = 18;
    constexpr double INDENT = 1.25;
    if (!showsTiers()) return;

    if (!mUpgradeCostTextfield) {
        const auto face = getFaceArea();
        const double height = face.height * (isZoomedView() ? 0.15 : 0.18);
        const double fontSize = FONT_SIZE * (isZoomedView() ? 2 : 1) * Layout::getFontMultiplier();
        mUpgradeCostTextfield = make<KDTextfield>(face.width, height, "", WHITE, fontSize);
        mUpgradeCostTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
        mUpgradeCostTextfield->setPosition(face.x + INDENT, face.bottom() - mUpgradeCostTextfield->getHeight());
    }
    const int cost = mCardDef->getUpgradeCost();
    // A cost of 0 or less empties the field instead of removing it.
    mUpgradeCostTextfield->setText(cost > 0 ? std::to_string(cost) : "");
    addChild(mUpgradeCostTextfield);
}

void KDCard::createStats() {
    const auto face = getFaceArea();
    mDamageImage = make<KDImage>(DAMAGE_IMG_NAME);
    mDefenseImage = make<KDImage>(DEFENSE_IMG_NAME);
    for (const auto& icon : {mDamageImage, mDefenseImage}) {
        // Scale comes before position, because the height and width used below include it. The
        // numbers come last, as makeNumberOn reads the icons' final bounds.
        icon->setScale((isZoomedView() ? 1 : SMALL_STAT_ICON_SCALE) * Layout::getFontMultiplier());
        icon->setTouchable(false);
        icon->setY(face.bottom() - icon->getHeight());
    }
    mDamageImage->setX(face.x);
    mDefenseImage->setX(face.right() - mDefenseImage->getWidth());

    mDamageTextfield = makeNumberOn(*mDamageImage);
    mDefenseTextfield = makeNumberOn(*mDefenseImage);
}

void KDCard::showDamageAndShield(bool animate) {
    // A blow or an ability may arrive after the card has been taken apart.
    if (getType() == TYPE_ACTION || getFaceArea().isEmpty()) return;
    if (!mDamageImage) createStats();

    // Icons go in before the numbers, which they would otherwise cover.
    addChild(mDamageImage);
    addChild(mDefenseImage);
    for (const auto& number : {mDamageTextfield, mDefenseTextfield}) {
        number->setFontName(hasGreenNumbers() ? KDResourceMng::FONT_STD_NUM_GREEN : KDResourceMng::FONT_STD_NUM_WHITE);
        addChild(number);
    }
    showNumber(mDamageTextfield, getDamage(), animate);
    showNumber(mDefenseTextfield, getDefense(), animate);
    checkSummonCooldownFilter();
}

void KDCard::checkSummonCooldownFilter() {
    // While the card is moving, zoomed or off the battlefield, the mark stays as it was until a
    // later call.
    if (!mIsOnBattlefield || mZoomedIn || mIsMoving) return;
    if (!isOnSummonCooldown() || !mDamageImage) return disposeAll(mSummonCooldownImage);

    if (!mSummonCooldownImage) {
        mSummonCooldownImage = make<KDImage>(Constants::DISABLED_ICON_NAME);
        mSummonCooldownImage->setAlpha(COOLDOWN_ALPHA);
        mSummonCooldownImage->setTouchable(false);
        centreOn(*mSummonCooldownImage, mDamageImage->getBounds().center());
    }
    addChild(mSummonCooldownImage);
}

void KDCard::refreshUnitStatsAfterAttachment() {
    showDamageAndShield(true);
    removeAbilityIcons();
    createAbilitiesIcons();
}

// Ability icons

void KDCard::createAbilitiesIcons() {
    // Slots are given from the highest down, and a hidden ability uses none: of three abilities
    // with the second hidden, the first gets slot 3 and the third slot 2.
    int slot = static_cast<int>(mAbilities.size());
    for (const auto& ability : mAbilities) {
        if (!ability->getAbilityDef()->isIconVisible()) continue;
        InstanceMng::getCardsMng()->createAbilityIcon(this, ability, slot--, is<KDAttachment>(*this));
    }
}

void KDCard::addAbilityIconImage(const Ref<KDImage>& icon, const Ref<Ability>& ability) {
    // One icon is kept per sku; a second one for the same sku replaces and disposes of the first.
    auto& entry = mAbilitiesIcons[ability->getAbilityDef()->getSku()];
    disposeAll(entry);
    entry = icon;
}

Ref<KDImage> KDCard::getAbilityIconImage(const Ref<Ability>& ability) const {
    const auto found = mAbilitiesIcons.find(ability->getAbilityDef()->getSku());
    return found != mAbilitiesIcons.end() ? found->second : nullptr;
}

void KDCard::removeAbilityIcons() {
    // The map is emptied before the icons are disposed of, so nothing reached from dispose can
    // change the map being walked.
    for (const auto& [sku, icon] : std::exchange(mAbilitiesIcons, {})) icon->dispose();
}

// Teardown

void KDCard::removeCardElemsFromDisplayList(bool dispose) {
    for (const auto& animation : std::exchange(mCardAnimsAttached, {})) {
        animation->unload(true);
        animation->removeFromParent();
    }
    // A retry that ran later would put a picture on a card already taken apart.
    killDelayedCallsTo(this, &KDCard::createBGImage);
    setShadowTween(nullptr);
    removeAbilityIcons();
    unHighlightPlayablePortraitsVector();
    DictionaryUtils::disposeCardXL(std::exchange(mTempCardXL, nullptr));
    // From here getFaceArea is empty, so a late blow no longer builds figures in
    // showDamageAndShield.
    disposeAll(mBG, mFrameBG, mFactionFrameBG, mTierFrame, mUpgradeCostTextfield, mDamageImage, mDefenseImage,
               mDamageTextfield, mDefenseTextfield, mSummonCooldownImage, mAbilitiesAnimsLayer, mShadow);

    mAbilities.clear();
    mPreviousTiersCardsDefs.clear();
    mPlayableSockets.clear();
    mBattleSceneParent.reset();
    // After this the card no longer knows its side. Methods that go through mParentUserBattleInfo,
    // such as detachCard, have to run before, as they do in revertCardToActionDeck.
    mParentUserBattleInfo.reset();
    mFightingWithCard.reset();
    mAttachedToSocket.reset();

    mHighlightRequested = false;
    removeParticleSystem(dispose);
    removeFromParent();
    removeChildren(dispose);
    if (!mZoomedIn) unloadCardBGResource();
}

void KDCard::unloadCardBGResource() {
    const auto engine = InstanceMng::getBattleEngine();
    // mCardDef outlives the teardown, so the name of the picture is still known here.
    if (engine && mCardDef && engine->isBGImageUnloadable(this)) {
        BattleEngine::unloadCardBGResource(mCardDef->getBGImageName());
    }
}

}  // namespace brackmoor
