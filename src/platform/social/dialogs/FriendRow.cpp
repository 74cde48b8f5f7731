/*
 * Draws one friend as a strip with a picture, a label and a tick box, and keeps the tick as the
 * visibility of the box's innermost square. The constructor builds everything but the picture,
 * which init() requests and which is added when its texture arrives, so the row can be used before
 * that.
 */
#include "platform/social/dialogs/FriendRow.h"

#include "platform/core/Strings.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/net/PictureLoader.h"
#include "platform/social/SocialNetwork.h"

namespace brackmoor {
namespace {

constexpr double LABEL_X = FriendRow::HEIGHT + 14;
constexpr double BOX_SIDE = 32;

}  // namespace

FriendRow::FriendRow(std::string id, const Ref<DisplayObject>& label, double width, Rgb ground, Rgb tickColor)
    : mId(std::move(id)) {
    addChild(make<Quad>(width, HEIGHT, ground));
    label->setX(LABEL_X);
    addChild(label);

    // The centre lies 34 before the right edge: at a width of 600 it is 566.
    const double boxX = width - HEIGHT / 2 - 6;
    // Three squares on one centre, later ones on top: 32 in the tick colour, 26 in the ground
    // colour, which leaves a frame 3 wide, and 18 for the tick, with 4 around it.
    addSquare(boxX, BOX_SIDE, tickColor);
    addSquare(boxX, BOX_SIDE - 6, ground);
    mTick = addSquare(boxX, BOX_SIDE - 14, tickColor);
    // Needs mTick, so it follows the squares.
    setTicked(false);
    setUseHandCursor(true);
}

FriendRow::~FriendRow() = default;

void FriendRow::init() {
    const auto showPicture = [this](const Ref<Texture>& texture) {
        const auto picture = make<Image>(texture);
        picture->setSize(HEIGHT, HEIGHT);
        addChild(picture);
    };
    mLoader = make<PictureLoader>(Callback<const Ref<Texture>&>(this, showPicture));
    mLoader->load(SocialNetwork::getGraphPrefix() + percentEncode(mId) + "/picture?width=117&height=117");
}

void FriendRow::dispose() {
    disposeAll(mLoader, mTick);
    Sprite::dispose();
}

bool FriendRow::isTicked() const {
    return mTick->isVisible();
}

void FriendRow::setTicked(bool ticked) {
    mTick->setVisible(ticked);
}

Ref<Quad> FriendRow::addSquare(double centreX, double side, Rgb color) {
    auto square = make<Quad>(side, side, color);
    square->setPosition(centreX - side / 2, (HEIGHT - side) / 2);
    addChild(square);
    return square;
}

}  // namespace brackmoor
