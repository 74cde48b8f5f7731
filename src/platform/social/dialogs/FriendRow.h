#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace brackmoor {

class PictureLoader;
class Quad;

/// One line of the friend chooser: a picture, a label and a box to tick.
class FriendRow : public Sprite {
public:
    static constexpr double HEIGHT = 56;

    FriendRow(std::string id, const Ref<DisplayObject>& label, double width, Rgb ground, Rgb tickColor);
    ~FriendRow() override;
    void dispose() override;

    const std::string& getId() const { return mId; }
    bool isTicked() const;
    void setTicked(bool ticked);

private:
    void init() override;
    Ref<Quad> addSquare(double centreX, double side, Rgb color);

    std::string mId;
    Ref<Quad> mTick;
    Ref<PictureLoader> mLoader;
};

}  // namespace brackmoor
