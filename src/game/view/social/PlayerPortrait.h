#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDLoadingComponentMini;
class PictureLoader;
class Texture;
class UserData;

/// A player's picture from the social network, in a frame. It starts with the picture that the player's profile has
/// kept, or with a stand-by one, and downloads nothing until it is asked to. It takes no touches.
class PlayerPortrait : public Component {
public:
    static constexpr const char* SOCIAL_FRAME_IMAGE_NAME = "social_frame";
    static constexpr const char* SOCIAL_FRAME_OWNER_IMAGE_NAME = "social_frame_self";
    static constexpr const char* FACEBOOK_SAMPLE_PIC = "fb_sample";

    explicit PlayerPortrait(std::string extId = "", bool isOwner = false);
    void dispose() override;

    const std::string& getExtIdAssociated() const { return mFBId; }

    /// Becomes the portrait of that player, and loads the picture.
    void updateInfo(const std::string& extId);

    /// A download that fails leaves the picture as it was.
    virtual void loadProfilePicture();
    void cancelProfilePicsLoading();

protected:
    /// Makes the frame, then the first picture.
    void init() override;

    virtual void createFrame();
    virtual void createDefaultProfilePic();
    /// The first picture is centred on the frame; a later one takes its size and place.
    virtual void createProfilePic(const Ref<Texture>& texture);

    Ref<KDImage> mProfilePic;
    Ref<KDImage> mProfileFramePic;
    bool mIsOwner;

private:
    /// None for somebody who is no playing friend.
    Ref<UserData> findUserData() const;
    Ref<Texture> findKeptPicture() const;
    void showPicture(const Ref<Texture>& texture);
    void onPictureLoaded(const Ref<Texture>& picture);

    std::string mFBId;
    Ref<PictureLoader> mLoader;
    Ref<KDLoadingComponentMini> mLoadingAnim;
};

}  // namespace brackmoor
