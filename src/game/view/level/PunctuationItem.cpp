/*
 * Stacks an icon, an optional frame and a number, and animates the number by tweening the item's
 * own value. Each step of the tween goes through showValue, which keeps the stored value and the
 * text in agreement.
 */
#include "game/view/level/PunctuationItem.h"

#include "game/Root.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

PunctuationItem::PunctuationItem(std::string_view iconName) {
    const auto icon = addNew<KDImage>(iconName);
    icon->setX(icon->getWidth() / 2);

    // Created before the frame, which is centred on it, but added after it, so that the number is
    // drawn on top.
    mTextfield = make<KDTextfield>(icon->getWidth() * 2, KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    mTextfield->setY(icon->getHeight());
    if (const auto texture = Root::assets()->findTexture("score_frame")) {
        const auto frame = addNew<KDImage>(texture);
        frame->setPosition(centred(mTextfield->getWidth(), frame->getWidth()),
                           mTextfield->getY() + centred(mTextfield->getHeight(), frame->getHeight()));
    }
    addChild(mTextfield);
    showValue(0);
}

void PunctuationItem::setValue(int value, double seconds) {
    // The tween reads its start from getValue, so a count from 40 to 100 begins at 40, not at 0.
    constexpr auto VALUE = Property::of<PunctuationItem, &PunctuationItem::getValue, &PunctuationItem::showValue>();
    Tweens::to(this, seconds, {{VALUE, static_cast<double>(value)}});
}

void PunctuationItem::showValue(int value) {
    mValue = value;
    mTextfield->setText("+" + std::to_string(value));
}

}  // namespace brackmoor
