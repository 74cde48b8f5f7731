/*
 * Shows a player's picture with a frame and fetches it when asked. The stand-by picture and the
 * real ones go through showPicture, which makes the image once and then only changes its texture.
 * loadProfilePicture first looks in the player's UserData and downloads only if nothing is kept
 * there; onPictureLoaded stores the result there, so that a later portrait of the same player can
 * do without a download. At most one loader and one spinner are in use at a time, and
 * cancelProfilePicsLoading removes both.
 */
#include "game/view/social/PlayerPortrait.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDAssetManager.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "platform/net/PictureLoader.h"

namespace brackmoor {
namespace {

constexpr double PICTURE_SHARE_OF_FRAME = 0.8;

void traceFailure(const std::string& error) {
    KDDebug::debugTrace("[ IOLoadingError ] Err: " + error);
}

}  // namespace

PlayerPortrait::PlayerPortrait(std::string extId, bool isOwner) : mIsOwner(isOwner), mFBId(std::move(extId)) {}

void PlayerPortrait::init() {
    createFrame();
    const auto kept = findKeptPicture();
    kept ? createProfilePic(kept) : createDefaultProfilePic();
    setTouchable(false);
}

void PlayerPortrait::dispose() {
    cancelProfilePicsLoading();
    disposeAll(mProfilePic, mProfileFramePic);
    Component::dispose();
}

void PlayerPortrait::createFrame() {
    mProfileFramePic = addNew<KDImage>(mIsOwner ? SOCIAL_FRAME_OWNER_IMAGE_NAME : SOCIAL_FRAME_IMAGE_NAME);
}

void PlayerPortrait::createDefaultProfilePic() {
    showPicture(Root::assets()->getTexture(FACEBOOK_SAMPLE_PIC));
}

void PlayerPortrait::createProfilePic(const Ref<Texture>& texture) {
    showPicture(texture);
}

void PlayerPortrait::showPicture(const Ref<Texture>& texture) {
    // There is no frame to measure before init has run.
    if (!mProfileFramePic) return;
    if (mProfilePic) return mProfilePic->setTexture(texture);

    const KDImage& frame = *mProfileFramePic;
    mProfilePic = make<KDImage>(texture);
    // A frame 100 wide gets a picture 80 wide, set in by 10 on both sides.
    mProfilePic->setSize(frame.getWidth() * PICTURE_SHARE_OF_FRAME, frame.getHeight() * PICTURE_SHARE_OF_FRAME);
    mProfilePic->setPosition(frame.getX() + centred(frame.getWidth(), mProfilePic->getWidth()),
                             frame.getY() + centred(frame.getHeight(), mProfilePic->getHeight()));
    // Put in at the frame's own index, the picture lies just beneath it, and the frame is drawn
    // over it.
    addChildAt(mProfilePic, getChildIndex(mProfileFramePic));
}

Ref<UserData> PlayerPortrait::findUserData() const {
    const auto userData = InstanceMng::getUserDataMng();
    return mIsOwner ? userData->getOwnerUserData() : userData->getFriendUserDataByExtId(mFBId);
}

Ref<Texture> PlayerPortrait::findKeptPicture() const {
    const auto player = findUserData();
    return player ? player->getPhotoTexture() : nullptr;
}

void PlayerPortrait::updateInfo(const std::string& extId) {
    // The old download must stop before the id changes, or its picture would be stored for the new
    // player.
    cancelProfilePicsLoading();
    mFBId = extId;
    loadProfilePicture();
}

void PlayerPortrait::loadProfilePicture() {
    if (!mProfileFramePic) return;
    if (const auto kept = findKeptPicture()) return createProfilePic(kept);

    cancelProfilePicsLoading();
    // The bounds are taken in this portrait's own coordinates, because the spinner is added to the
    // portrait and not to the frame.
    const Rectangle frame = mProfileFramePic->getBounds(*this);
    mLoadingAnim = addNew<KDLoadingComponentMini>();
    mLoadingAnim->setPosition(frame.x + frame.width / 2, frame.y + frame.height / 2);
    mLoader = make<PictureLoader>(Callback<const Ref<Texture>&>(this, &PlayerPortrait::onPictureLoaded), &traceFailure);
    mLoader->load(KDFacebookPlugin::getPictureUrl(mFBId));
}

void PlayerPortrait::onPictureLoaded(const Ref<Texture>& picture) {
    cancelProfilePicsLoading();
    // Somebody without UserData still gets the picture shown, but it is not kept.
    if (const auto player = findUserData()) player->setPhotoTexture(picture);
    createProfilePic(picture);
}

void PlayerPortrait::cancelProfilePicsLoading() {
    disposeAll(mLoader, mLoadingAnim);
}

}  // namespace brackmoor
