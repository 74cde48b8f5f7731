/*
 * Dresses a KDButton with its two textures and translated label, then narrows the label's area.
 */
#include "game/view/components/buttons/ConnectButton.h"

#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/resources/KDResourceMng.h"

namespace brackmoor {

ConnectButton::ConnectButton()
    : KDButton(Root::assets()->getTexture("fb_button_up"), TextManager::getText("TID_GEN_CONNECT"),
               Root::assets()->getTexture("fb_button_down")) {
    // The label keeps clear of the sign on the button.
    constexpr double LABEL_LEFT = 48;
    constexpr double LABEL_RIGHT_MARGIN = 16;
    setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    // On a button 200 wide the label runs from 48 to 200 - 16 = 184, which leaves it 136.
    setTextBounds(Rectangle::fromEdges(LABEL_LEFT, 0, getWidth() - LABEL_RIGHT_MARGIN, getHeight()));
}

}  // namespace brackmoor
