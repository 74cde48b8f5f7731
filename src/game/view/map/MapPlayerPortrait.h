#pragma once

#include "platform/scene3d/Node3D.h"

namespace brackmoor {

class Mesh;
class PictureLoader;
class Texture;
class UserData;

/// A player's social picture, framed, standing by a level marker. It shows nothing until the picture has arrived.
/// The picture is downloaded once and kept with the player's data.
class MapPlayerPortrait : public Node3D {
public:
    MapPlayerPortrait(Ref<UserData> player, Ref<Mesh> frame);
    void dispose() override;

private:
    void onPictureLoaded(const Ref<Texture>& picture);
    void show(const Ref<Texture>& picture);

    Ref<UserData> mPlayer;
    Ref<Mesh> mPicFrameMesh;
    Ref<PictureLoader> mLoader;
    bool mTriedFallback = false;
};

}  // namespace brackmoor
