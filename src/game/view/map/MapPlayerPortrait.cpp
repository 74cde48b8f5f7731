/*
 * Shows a player's picture in a frame, taking it from the player's data if it is there and
 * downloading it otherwise. A download of the expected size is stored with the player, so the next
 * portrait of that player needs no loader. Any other size leads to one attempt with the fallback
 * picture.
 */
#include "game/view/map/MapPlayerPortrait.h"

#include "game/controller/social/KDFacebookPlugin.h"
#include "game/userdata/UserData.h"
#include "game/view/map/MapUnits.h"
#include "platform/display/Texture.h"
#include "platform/net/PictureLoader.h"
#include "platform/scene3d/Mesh.h"

namespace brackmoor {
namespace {

using MapUnits::scaled;

constexpr double PROFILE_PIC_SIZE = 32;
constexpr double PICTURE_PIXELS = 64;

std::string getFallbackUrl() {
    return KDFacebookPlugin::getPictureUrl("");
}

}  // namespace

MapPlayerPortrait::MapPlayerPortrait(Ref<UserData> player, Ref<Mesh> frame)
    : mPlayer(std::move(player)), mPicFrameMesh(std::move(frame)) {
    setPickable(false);
    if (const auto picture = mPlayer->getPhoto3D()) {
        show(picture);
        return;
    }
    const auto url = mPlayer->getPhotoUrl();
    mLoader = make<PictureLoader>(Callback<const Ref<Texture>&>{this, &MapPlayerPortrait::onPictureLoaded});
    mLoader->load(url.empty() ? getFallbackUrl() : url);
}

void MapPlayerPortrait::dispose() {
    // The frame joins the scene only in show, so a portrait whose picture never came has to
    // dispose of it here.
    disposeAll(mLoader, mPicFrameMesh);
    mPlayer.reset();
    Node3D::dispose();
}

void MapPlayerPortrait::onPictureLoaded(const Ref<Texture>& picture) {
    if (picture->getWidth() == PICTURE_PIXELS && picture->getHeight() == PICTURE_PIXELS) {
        mPlayer->setPhoto3D(picture);
        show(picture);
    } else if (!std::exchange(mTriedFallback, true)) {
        // The flag allows this once. If the fallback has the wrong size too, the attempts end and
        // the portrait stays empty.
        mLoader->load(getFallbackUrl());
    }
}

void MapPlayerPortrait::show(const Ref<Texture>& picture) {
    const double size = scaled(PROFILE_PIC_SIZE);
    const auto plane = Mesh::plane(size, size, Material{.texture = picture, .bothSides = true});
    plane->move({0, 0, -scaled(80)});
    plane->turn(Axis::X, -30);
    mPicFrameMesh->move({0, 3, 0});
    plane->addChild(mPicFrameMesh);
    addChild(plane);
}

}  // namespace brackmoor
