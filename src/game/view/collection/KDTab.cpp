/*
 * Builds a tab from a background picture with a count on it, and adds or drops a bubble for new
 * cards as their number changes. All measures derive from the background, so it has to be made
 * first.
 */
#include "game/view/collection/KDTab.h"

#include "game/controller/server/ServerConnection.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

KDTab::KDTab(const std::string& textureName, const std::string& amount) {
    setName(textureName);
    setUseHandCursor(true);
    mBG = addNew<KDImage>(textureName);
    // The "x" is added here only; updateText() shows its text exactly as given. The box spans 64%
    // of the width from 32% on: on a tab 200 wide it runs from 64 to 192.
    mAmountTextfield = addNew<KDTextfield>(mBG->getWidth() * 0.64, mBG->getHeight() / 2, "x" + amount, WHITE,
                                           KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mAmountTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
    mAmountTextfield->setPosition(mBG->getWidth() * 0.32, centred(mBG->getHeight(), mAmountTextfield->getHeight()));
}

void KDTab::updateText(const std::string& text) {
    mAmountTextfield->setText(text);
}

void KDTab::updateNewCardsAmount(int amount) {
    if (!ServerConnection::isOnline()) return;
    // Zero or less takes the bubble away, picture and number together.
    if (amount <= 0) return disposeAll(mNewCardsAmountImage, mNewCardsAmountTextfield);
    if (!mNewCardsAmountImage) createBubble();
    mNewCardsAmountTextfield->setText(std::to_string(amount));
}

void KDTab::createBubble() {
    mNewCardsAmountImage = addNew<KDImage>("new_card_bubble");
    const double width = mNewCardsAmountImage->getWidth();
    const double height = mNewCardsAmountImage->getHeight();
    // The bubble overhangs the top right corner by a fifth of its size. With a tab 100 wide and a
    // bubble of 20 by 20, it lies at x 84 and y -4.
    mNewCardsAmountImage->setPosition(mBG->getWidth() - width * 0.8, -height * 0.2);

    mNewCardsAmountTextfield = addNew<KDTextfield>(width, height, "", WHITE, KDResourceMng::FONT_STD_SMALL_SIZE);
    mNewCardsAmountTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
    mNewCardsAmountTextfield->setPosition(mNewCardsAmountImage->getX(), mNewCardsAmountImage->getY());
}

}  // namespace brackmoor
