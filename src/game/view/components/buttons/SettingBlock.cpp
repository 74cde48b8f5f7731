/*
 * Lays out a panel, an icon and a title in a row and runs the given action on a tap. Two alphas
 * are kept apart: the parts carry the disabled look and the block itself carries the hover look.
 */
#include "game/view/components/buttons/SettingBlock.h"

#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

SettingBlock::SettingBlock(const std::string& title, const std::string& iconTextureName, Callback<> onClick)
    : mOnClickFunction(std::move(onClick)) {
    constexpr double TITLE_GAP = 15;
    const auto panel = addNew<KDImage>(BG_NAME);
    const double width = panel->getWidth();
    const double height = panel->getHeight();

    const auto icon = addNew<KDImage>(iconTextureName);
    icon->setPosition(width * 0.1, centred(height, icon->getHeight()));

    mTextfield = addNew<KDTextfield>(width * 0.6, height * 0.9, title, WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);
    mTextfield->setHAlign(HAlign::Left);
    // With a panel 400 and an icon 50 wide, the title starts at 40 + 50 + 15 = 105 and its field
    // ends at 345.
    mTextfield->setPosition(icon->getX() + icon->getWidth() + TITLE_GAP, centred(height, mTextfield->getHeight()));

    addEventListener(TouchEvent::TOUCH, this, &SettingBlock::onTouch);
}

void SettingBlock::dispose() {
    // Lets go of the action and whatever it has captured.
    mOnClickFunction = nullptr;
    Component::dispose();
}

void SettingBlock::updateTitle(const std::string& title) {
    mTextfield->setText(title);
}

void SettingBlock::setEnabled(bool enabled) {
    mEnabled = enabled;
    // Dims the parts and not the block, whose own alpha onTouch sets.
    for (const auto& part : getChildren()) part->setAlpha(enabledAlpha(enabled));
}

void SettingBlock::onTouch(TouchEvent& event) {
    if (mEnabled && event.isSingleTap(this)) mOnClickFunction();
    // The flag is read again because the action may have just disabled the block.
    if (mEnabled) setAlpha(event.isHovering(this) ? HOVER_ALPHA : 1);
}

}  // namespace brackmoor
