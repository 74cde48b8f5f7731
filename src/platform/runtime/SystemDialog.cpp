/*
 * Puts a dialog on the stage over a dimming cover, takes it off again, and finds the topmost one.
 * No flag records that one is open: `getShown` searches the stage's direct children from the top
 * down.
 */
#include "platform/runtime/SystemDialog.h"

#include <ranges>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace brackmoor {

Ref<SystemDialog> SystemDialog::getShown() {
    if (const auto stage = Stage::current())
        for (const auto& child : stage->getChildren() | std::views::reverse)
            if (auto dialog = as<SystemDialog>(child)) return dialog;
    return nullptr;
}

void SystemDialog::show() {
    constexpr double DIMMING = 0.6;
    const auto stage = Stage::current();

    const auto cover = make<Quad>(stage->getStageWidth(), stage->getStageHeight(), 0x000000);
    cover->setAlpha(DIMMING);
    // With its pivot in the middle, the cover reaches half a stage to each side of the dialog's
    // origin, which is put at the stage's centre below.
    cover->alignPivot();
    addChildAt(cover, 0);

    setPosition(stage->getStageWidth() / 2, stage->getStageHeight() / 2);
    stage->addChild(this);
}

void SystemDialog::close() {
    removeFromParent(true);
}

}  // namespace brackmoor
