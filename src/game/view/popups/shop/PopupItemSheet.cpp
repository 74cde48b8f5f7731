/*
 * Gives item popups a common background, removal under the key passed to the constructor, and
 * helpers that place centred parts. A helper's returned lower edge serves as the `top` of the next
 * part.
 */
#include "game/view/popups/shop/PopupItemSheet.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

std::string PopupItemSheet::getBackgroundName() const {
    return Constants::SHOP_ITEM_POPUP;
}

void PopupItemSheet::removeFromStage() {
    InstanceMng::getPopupMng()->removePopup(mKey);
    PopupStandard::removeFromStage();
}

double PopupItemSheet::addCentred(const Ref<DisplayObject>& part, double top) {
    part->setPosition(centred(mBox->getWidth(), part->getWidth()), top);
    // Inserted directly above the box, and so beneath whatever already lay over it: a part added
    // later is drawn behind the earlier ones.
    addChildAt(part, getChildIndex(mBox) + 1);
    return top + part->getHeight();
}

double PopupItemSheet::addHeading(std::string_view textId) {
    const auto heading =
        make<KDTextfield>(mBox->getWidth() * 0.55, mBox->getHeight() * 0.045, TextManager::getText(textId));
    heading->setFontName(KDResourceMng::FONT_1942);
    // The heading's place depends on the box alone, not on the picture: in a box 430 high it
    // starts at 200.
    return addCentred(heading, mBox->getHeight() / 2.15);
}

void PopupItemSheet::addDescription(const std::string& text, double top) {
    addCentred(make<KDTextfield>(mBox->getWidth() * 0.8, mBox->getHeight() * 0.4, text), top);
}

}  // namespace brackmoor
