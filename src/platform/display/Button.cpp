/*
 * Keeps a body image and a label in one contents sprite, and turns touches into a state that
 * decides how they look. `trackTouch`, `setEnabled` and `setTexture` go through `show`, which
 * applies a state's texture, fade and scale. A press lasts from a `Began`, remembered in `mHeld`,
 * to an `Ended`, and triggers only when it ends within reach.
 */
#include "platform/display/Button.h"

#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double PRESSED_SCALE = 0.92;
/// How faint a button is in its `Disabled` state, unless it draws that state itself.
constexpr double UNUSABLE_ALPHA = 0.5;

// How far a finger may slide off the button, in stage units, and still trigger it.
constexpr double REACH = 50;

}  // namespace

// The label takes its size from the finished body, so the class must declare `mBody` before
// `mTextField`.
Button::Button(const Ref<Texture>& upState, const std::string& text, const Ref<Texture>& downState,
               const Ref<Texture>& overState, const Ref<Texture>& disabledState)
    : mTextures{upState, downState, overState, disabledState},
      mContents(make<Sprite>()),
      mBody(make<Image>(upState)),
      mTextField(make<TextField>(mBody->getWidth(), mBody->getHeight(), text)) {
    mTextField->setColor(0xFFFFFF);
    mTextField->setAutoScale(true);
    mTextField->setTouchable(false);
    mContents->addChild(mBody);
    mContents->addChild(mTextField);
    addChild(mContents);
    setUseHandCursor(true);
    addEventListener(TouchEvent::TOUCH, this, &Button::trackTouch);
}

void Button::dispose() {
    mTextures = {};
    Sprite::dispose();
}

void Button::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    // Forgets a press under way, so that a finger held down while the button is disabled and
    // enabled again cannot trigger without a new `Began`.
    mHeld = false;
    setUseHandCursor(enabled);
    show(enabled ? State::Up : State::Disabled);
}

void Button::setTexture(State state, const Ref<Texture>& texture) {
    mTextures[static_cast<std::size_t>(state)] = texture;
    show(mState);
}

void Button::show(State state) {
    mState = state;
    const Ref<Texture>& own = textureOf(state);
    mBody->setTexture(own ? own : getUpState());
    mContents->setAlpha(state == State::Disabled && !own ? UNUSABLE_ALPHA : 1);

    const double scale = state == State::Down ? PRESSED_SCALE : 1;
    // Keeps the body's centre still. A 100 by 50 body at the origin has its centre at (50, 25);
    // scaled by 0.92 that falls on (46, 23), and the shift of (4, 2) brings it back.
    const Point shift = mBody->getBounds().center() * (1 - scale);
    mContents->setScale(scale);
    mContents->setPosition(shift.x, shift.y);
}

void Button::trackTouch(TouchEvent& event) {
    if (!isEnabled()) return;
    const auto touch = event.getTouch(this);
    if (!touch) return show(State::Up);
    if (touch->phase == TouchPhase::Hover) return show(State::Over);

    if (touch->phase == TouchPhase::Began) mHeld = true;
    // Sliding out of reach shows the up state but leaves `mHeld` set, so sliding back presses
    // again.
    const bool pressed = mHeld && isWithinReach(touch->position);
    if (touch->phase != TouchPhase::Ended) return show(pressed ? State::Down : State::Up);

    mHeld = false;
    // Must come before the event: a listener may disable the button, and showing `Up` afterwards
    // would enable it again.
    show(State::Up);
    if (pressed) dispatchEventWith(Event::TRIGGERED, true);
}

bool Button::isWithinReach(Point global) const {
    return getStageBounds().inflated(REACH).contains(global);
}

std::optional<Rectangle> Button::measure(const Matrix& toSpace) const {
    std::optional<Rectangle> bounds;
    for (const auto& child : getChildren()) {
        // The contents are measured without their own transform, which leaves out the scale and
        // shift of a press. The area that `isWithinReach` tests thus stays the same while pressed.
        if (const auto part = child->measure(child == mContents ? toSpace : child->getTransform().then(toSpace))) {
            bounds = bounds ? bounds->united(*part) : *part;
        }
    }
    return bounds;
}

const std::string& Button::getText() const {
    return mTextField->getText();
}

void Button::setText(const std::string& text) {
    mTextField->setText(text);
}

void Button::setFontName(const std::string& name) {
    mTextField->setFontName(name);
}

void Button::setFontSize(double size) {
    mTextField->setFontSize(size);
}

void Button::setFontColor(Rgb color) {
    mTextField->setColor(color);
}

void Button::setTextBounds(const Rectangle& bounds) {
    mTextField->setPosition(bounds.x, bounds.y);
    mTextField->setSize(bounds.width, bounds.height);
}

void Button::setTextHAlign(HAlign align) {
    mTextField->setHAlign(align);
}

void Button::setTextVAlign(VAlign align) {
    mTextField->setVAlign(align);
}

}  // namespace brackmoor
