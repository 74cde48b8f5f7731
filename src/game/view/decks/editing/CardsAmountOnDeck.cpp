/*
 * Shows an amount as a share of a full deck or as plain gold, rewriting the text on every change
 * through updateAmountTextfield, which the gold counter overrides.
 */
#include "game/view/decks/editing/CardsAmountOnDeck.h"

#include <fmt/format.h>

#include "game/config/Config.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

void CardsAmountOnDeck::init() {
    constexpr Rgb COUNT_COLOR = 0xF1E2A7;
    setTouchable(false);
    mBG = addNew<KDImage>(BG_NAME);
    // Hidden, the background still gives the text its size and place.
    mBG->setVisible(false);
    mAmountTextfield = addNew<KDTextfield>(mBG->getWidth(), mBG->getHeight() * 0.8, "", COUNT_COLOR);
    mAmountTextfield->setY(centred(mBG->getHeight(), mAmountTextfield->getHeight()));
    updateAmountTextfield();
}

void CardsAmountOnDeck::setAmount(int amount) {
    mAmount = amount;
    updateAmountTextfield();
}

void CardsAmountOnDeck::updateAmountTextfield() {
    mAmountTextfield->setText(fmt::format("{}/{}", mAmount, Config::getConfig()->getDeckCardsAmount()));
}

// The base init already calls the override below, so the text begins as 0 and not as 0/30.
void RecycleGoldCount::init() {
    CardsAmountOnDeck::init();
    mAmountTextfield->setFontName(KDResourceMng::FONT_STD_NUM_GOLD);
    mAmountTextfield->setHeight(mAmountTextfield->getHeight() * 0.75);
    // On a background 50 high the text shrinks from 40 to 30 and stands at 8, a little above the
    // middle, which would be 10.
    mAmountTextfield->setY((mBG->getHeight() - mAmountTextfield->getHeight()) / 2.5);

    const auto coin = addNew<KDImage>("gold_icon_XS");
    coin->setPosition(mBG->getWidth() - coin->getWidth() / 2, centred(mBG->getHeight(), coin->getHeight()));
}

void RecycleGoldCount::updateAmountTextfield() {
    mAmountTextfield->setText(std::to_string(getAmount()));
}

}  // namespace brackmoor
