/*
 * Shows one boost as a pulsing button with the owner's stock and turns taps into a purchase, a
 * selection or a run. The stock and the list of selected boosts live in the user data, so the item
 * writes changes there and redraws itself from them. When a boost runs, it is first given this
 * item as its parent, and onExecuted then brings the display up to date.
 */
#include "game/view/battle/boosts/BoostItem.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/boosts/Boost.h"
#include "game/model/rules/BoostDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

constexpr double PULSE_SCALE = 1.04;
constexpr double PULSE_SECONDS = 1.75;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

}  // namespace

BoostItem::BoostItem(DefRef<BoostDef> boostDef, int boostType) : mBoostDef(boostDef), mBoostType(boostType) {
    mButton = addNew<KDButton>(Root::assets()->getTexture(boostDef->getBGImageName()));
    mButton->setPosition(mButton->getWidth() / 2, mButton->getHeight() / 2);
    mButton->addEventListener(Event::TRIGGERED, this, &BoostItem::onTriggered);
    // The text field must exist before updateAmount, which returns without effect when there is
    // none.
    createAmountBox();
    updateAmount();
    SpecialFX::createYoYoZoomTransition(this, PULSE_SCALE, PULSE_SECONDS, SpecialFX::ENDLESS);
}

void BoostItem::dispose() {
    // The emptied members also mark the item as disposed: onExecuted and updateAmount test them
    // before touching anything.
    disposeAll(mButton, mAmountBox, mAmountTextfield, mSelectedImage);
    Component::dispose();
}

void BoostItem::createAmountBox() {
    const auto image = make<KDImage>("boost_socket_amount");
    mAmountTextfield = make<KDTextfield>(image->getWidth(), image->getHeight());
    mAmountTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);

    mAmountBox = addNew<Component>();
    mAmountBox->setPosition(mButton->getX(), mButton->getY());
    // Lets taps on the amount reach the button that lies under it.
    mAmountBox->setTouchable(false);
    mAmountBox->addChild(image);
    mAmountBox->addChild(mAmountTextfield);
}

void BoostItem::updateAmount() {
    if (!mAmountTextfield) return;
    const int amount = owner()->getBoostAmount(mBoostDef->getSku());
    // A stock of 3 reads "3"; zero reads "+", since a tap then adds one.
    mAmountTextfield->setText(amount > 0 ? std::to_string(amount) : "+");
}

void BoostItem::onExecuted() {
    if (!mButton) return;  // disposed with its screen
    updateAmount();
    // A permanent boost is used at most once from this item, so it is dimmed and takes no more
    // taps.
    if (mBoostDef->isPermanent()) setEnabled(false);
}

// Dims the item as a whole, whereas setSelected dims only the button, so the two states do not
// overwrite each other.
void BoostItem::setEnabled(bool enabled) {
    setAlpha(enabledAlpha(enabled));
    setTouchable(enabled);
}

void BoostItem::onTriggered() {
    const auto boost = InstanceMng::getBoostsMng()->getBoost(mBoostDef);
    if (!boost) return;
    boost->setBoostItemParent(this);

    // With an empty stock the tap only adds a boost; selecting or running it takes another tap.
    if (!boost->userHasBoost()) {
        InstanceMng::getUserDataMng()->userPurchasedBoost(mBoostDef->getSku(), 1);
        updateAmount();
    } else if (mBoostType == BoostsMng::PRE_BOOST) {
        setSelected(!mIsSelected);
    } else if (mBoostType == BoostsMng::BOOST && InstanceMng::getBattleEngine()->getBattleScreen()->isBoardFree()) {
        boost->execute();
    }
}

void BoostItem::setSelected(bool selected) {
    mIsSelected = selected;
    selected ? owner()->addPreBoost(mBoostDef->getSku()) : owner()->removePreBoost(mBoostDef->getSku());

    // The seal is created on the first selection and afterwards only shown or hidden, in exchange
    // for the amount box.
    if (!mSelectedImage) {
        mSelectedImage = addNew<KDImage>("seal_approved");
        mSelectedImage->setTouchable(false);
    }
    mSelectedImage->setVisible(selected);
    mAmountBox->setVisible(!selected);
    mButton->setAlpha(enabledAlpha(!selected));
}

}  // namespace brackmoor
