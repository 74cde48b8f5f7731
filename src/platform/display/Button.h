#pragma once

#include <array>
#include <string>

#include "platform/display/Sprite.h"

namespace brackmoor {

class Image;
class TextField;
class Texture;
class TouchEvent;

/// A picture with a label that dispatches a bubbling `Event::TRIGGERED` when a touch is released on it. Its contents
/// shrink while it is pressed. A state without a texture shows the up texture. A disabled button does not trigger, and
/// fades unless it has a disabled texture, but it still takes touches.
class Button : public Sprite {
public:
    explicit Button(const Ref<Texture>& upState, const std::string& text = "", const Ref<Texture>& downState = {},
                    const Ref<Texture>& overState = {}, const Ref<Texture>& disabledState = {});

    void dispose() override;

    bool isEnabled() const { return mState != State::Disabled; }
    void setEnabled(bool enabled);

    // The body keeps its size when a texture is replaced.

    const Ref<Texture>& getUpState() const { return textureOf(State::Up); }
    const Ref<Texture>& getDownState() const { return textureOf(State::Down); }
    void setUpState(const Ref<Texture>& texture) { setTexture(State::Up, texture); }
    void setDownState(const Ref<Texture>& texture) { setTexture(State::Down, texture); }
    void setOverState(const Ref<Texture>& texture) { setTexture(State::Over, texture); }
    void setDisabledState(const Ref<Texture>& texture) { setTexture(State::Disabled, texture); }

    // The label: white, centred on the body and shrunk to fit, until told otherwise.

    const std::string& getText() const;
    void setText(const std::string& text);
    void setFontName(const std::string& name);
    void setFontSize(double size);
    void setFontColor(Rgb color);
    void setTextBounds(const Rectangle& bounds);
    void setTextHAlign(HAlign align);
    void setTextVAlign(VAlign align);

    /// What shrinks while pressed: the body, the label and whatever else is added to it.
    const Ref<Sprite>& getContents() const { return mContents; }
    const Ref<Image>& getBody() const { return mBody; }
    const Ref<TextField>& getTextField() const { return mTextField; }

    /// Those of the button at rest, so that a press does not change its size.
    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

private:
    enum class State { Up, Down, Over, Disabled };

    const Ref<Texture>& textureOf(State state) const { return mTextures[static_cast<std::size_t>(state)]; }
    void setTexture(State state, const Ref<Texture>& texture);
    void show(State state);
    void trackTouch(TouchEvent& event);
    bool isWithinReach(Point global) const;

    std::array<Ref<Texture>, 4> mTextures;
    Ref<Sprite> mContents;
    Ref<Image> mBody;
    Ref<TextField> mTextField;
    State mState = State::Up;
    bool mHeld = false;
};

}  // namespace brackmoor
