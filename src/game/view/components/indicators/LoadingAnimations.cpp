#include "game/view/components/indicators/LoadingAnimations.h"

#include <cmath>

#include "game/Constants.h"
#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/view/components/KDImage.h"
#include "platform/display/Clip.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Texture.h"
#include "platform/display/render/GpuImage.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {

KDLoadingMC::KDLoadingMC(std::string_view framePrefix) {
    constexpr double FRAMES_PER_SECOND = 25;
    auto frames = Root::assets()->getTextures(framePrefix);
    if (frames.empty()) return;

    const auto clip = addNew<Clip>(std::move(frames), FRAMES_PER_SECOND);
    clip->setPosition(std::ceil(-clip->getWidth() / 2), std::ceil(-clip->getHeight() / 2));
    FrameScheduler::add(clip);
}

void Spinner::spin(const Ref<DisplayObject>& picture) {
    picture->alignPivot();
    addChild(picture);
    addEventListener(Event::ENTER_FRAME, this,
                     [picture] { picture->setRotation(picture->getRotation() + Constants::ROTATION_VALUE); });
}

// Drawn small from the splash's first frame on, the spinner's picture comes with its smaller copies, made by the game:
// GL would otherwise make them in that frame, and building its code for them first holds the splash up by a tenth of a
// second or more in software GL. That code is built by GL's warm-up instead, once the splash shows.
KDCircularPreloader::KDCircularPreloader() {
    constexpr double SCALE = 0.65;
    const auto file = Runtime::get().getApplicationFolder() / "builtin/preloader.png";
    const auto texture = Texture::fromFile(file, Root::assets()->getScaleFactor());
    texture->getGpuImage()->makeOwnCopiesAtOnce();
    const auto picture = make<KDImage>(texture);
    picture->setScale(SCALE);
    spin(picture);
}

KDLoadingComponentMini::KDLoadingComponentMini(bool black) {
    spin(make<KDImage>(black ? "spinner_mini_black" : "spinner_mini_white"));
}

void placeLoadingIcon(DisplayObject& icon, Point room, HAlign horizontal, VAlign vertical) {
    icon.setPosition(std::lerp(icon.getWidth(), room.x - icon.getWidth(), leadingShare(horizontal)),
                     std::lerp(icon.getHeight(), room.y - icon.getHeight(), leadingShare(vertical)));
}

}  // namespace brackmoor
