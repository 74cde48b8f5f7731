/*
 * Stacks a portrait frame on a background and, for the large view, slips the owner's picture
 * behind both. The background is created first and stays, as the other layers are centred on its
 * size; updatePortraitDef swaps the frame alone. createUserPortrait sizes the picture by the
 * current frame, so it relies on the constructor having made one.
 */
#include "game/view/popups/profile/PortraitViewer.h"

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/model/rules/PortraitDef.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/portrait/Likeness.h"
#include "game/view/components/KDImage.h"
#include "platform/net/PictureLoader.h"

namespace brackmoor {
namespace {

constexpr double LOCKED_ALPHA = 0.45;
/// Of the frame, which hides the rim of the picture.
constexpr double PICTURE_SHARE = 0.82;

}  // namespace

PortraitViewer::PortraitViewer(DefRef<PortraitDef> portrait, const std::string& bgName) {
    mBG = addNew<KDImage>(bgName);
    updatePortraitDef(portrait);
}

void PortraitViewer::dispose() {
    disposeAll(mLoader, mBG, mPortraitFrame);
    Component::dispose();
}

void PortraitViewer::centreOnBG(KDImage& image) const {
    image.setPosition(centred(mBG->getWidth(), image.getWidth()), centred(mBG->getHeight(), image.getHeight()));
}

void PortraitViewer::updatePortraitDef(DefRef<PortraitDef> portrait) {
    mPortraitDef = portrait;
    // Nothing to dispose of on the first call, from the constructor. Later the old frame must go,
    // or it would show beneath the new one.
    disposeAll(mPortraitFrame);
    mPortraitFrame = addNew<KDImage>(portrait->getBGImageName());
    centreOnBG(*mPortraitFrame);
}

void PortraitViewer::createUserPortrait() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    const auto picture = owner->getPhoto();
    // A frame 100 wide gets a picture of 82, leaving 9 on either side under the frame.
    const double size = mPortraitFrame->getWidth() * PICTURE_SHARE;
    picture->setSize(size, size);
    centreOnBG(*picture);
    addChildAt(picture, 0);

    const std::string url = Likeness::getPictureUrl(owner->getExtId());
    if (url.empty()) return;
    const auto onError = [](const std::string& error) { KDDebug::debugTrace("[ IOLoadingError ] Err: " + error); };
    // Held in a member so that dispose can reach a load still under way. A failed load is just
    // traced, and the picture keeps what it showed.
    mLoader = make<PictureLoader>(Callback<const Ref<Texture>&>(picture, &KDImage::setTexture), onError);
    mLoader->load(url);
}

void PortraitViewer::setAvailable(bool available) {
    mAvailable = available;
    setAlpha(available ? 1 : LOCKED_ALPHA);
}

}  // namespace brackmoor
