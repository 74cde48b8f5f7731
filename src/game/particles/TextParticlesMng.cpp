/*
 * Shows short texts that rise and fade over a target, reusing their fields through a pool. A text
 * passes from showTextParticle to launch, fade and recycle, each step scheduling the next. Its
 * entry in mFlights lasts from the request until recycle, and these entries decide how long the
 * next text on the same target waits.
 */
#include "game/particles/TextParticlesMng.h"

#include <algorithm>

#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDTextfield.h"
#include "platform/display/Sprite.h"

namespace brackmoor {
namespace {

constexpr double FIELD_WIDTH = 100;
constexpr double FIELD_HEIGHT = 80;
constexpr int FONT_ENLARGEMENT = 6;
constexpr double VERTICAL_OFFSET = 30;
constexpr double TEXTS_PER_SECOND = 1.3;
constexpr double RISE_SECONDS = 1.5;
constexpr double FADE_SECONDS = 1;

// Measured by the target's bounds, not its x, so that a target placed by its centre (the gold visors) has its text
// centred on it too.
Point startPoint(const DisplayObject& target, HAlign align) {
    constexpr double MARGIN = 5;
    const Rectangle area = target.getBounds();
    const double y = area.center().y;
    if (align == HAlign::Left) return {area.x + MARGIN, y};
    // For a target from x = 0 to 200 the field starts at 200 - 100 - 5 = 95, which leaves the
    // margin free at its right edge.
    if (align == HAlign::Right) return {area.right() - FIELD_WIDTH - MARGIN, y};
    return {area.x + centred(area.width, FIELD_WIDTH), y};
}

}  // namespace

void TextParticlesMng::showTextParticle(const std::string& text, Rgb color, const Ref<DisplayObject>& target,
                                        std::optional<int> fontSize, HAlign align, const std::string& fontName) {
    // Has to come before the flights are counted, or texts that were cut off would still delay
    // this one.
    recycleInterruptedFlights();
    const auto field = takeField();
    field->setFontName(fontName.empty() ? KDResourceMng::FONT_STD_NUM_WHITE : fontName);
    field->setFontSize(fontSize.value_or(KDResourceMng::FONT_STD_TITLE_SIZE) + FONT_ENLARGEMENT);
    field->setText(text);
    field->setColor(color);
    field->setHAlign(align);
    const Point start = startPoint(*target, align);
    field->setPosition(start.x, start.y);

    // Texts already rising or fading count as well as those waiting. With two of them on the
    // target, the new one waits 2 / 1.3, about 1.5 seconds.
    const auto ahead = std::ranges::count_if(mFlights, [&](const Flight& flight) { return flight.target == target; });
    // The parent is held weakly, so a waiting text does not keep a closed screen alive.
    const auto wait = delayedCall(static_cast<double>(ahead) / TEXTS_PER_SECOND, this, &TextParticlesMng::launch, field,
                                  Weak<Sprite>(target->getParent()));
    mFlights.push_back({field, target, wait});
}

Ref<KDTextfield> TextParticlesMng::takeField() {
    if (mTextParticlesAvailablePool.empty()) return make<KDTextfield>(FIELD_WIDTH, FIELD_HEIGHT);
    auto field = mTextParticlesAvailablePool.back();
    mTextParticlesAvailablePool.pop_back();
    return field;
}

void TextParticlesMng::launch(const Ref<KDTextfield>& field, const Weak<Sprite>& layer) {
    // Without a layer the text still runs through its tweens unseen, so that its field gets back
    // to the pool.
    if (layer) layer->addChild(field);
    SpecialFX::createTransition(field, {field->getX(), field->getY() - VERTICAL_OFFSET}, RISE_SECONDS, 0,
                                {this, &TextParticlesMng::fade, field});
}

void TextParticlesMng::fade(const Ref<KDTextfield>& field) {
    SpecialFX::tweenToAlpha(field, 0, FADE_SECONDS, SpecialFX::ONCE, {this, &TextParticlesMng::recycle, field});
}

void TextParticlesMng::recycle(const Ref<KDTextfield>& field) {
    std::erase_if(mFlights, [&](const Flight& flight) { return flight.field == field; });
    field->removeFromParent();
    // The fade has left the field at alpha 0; without this reset its next text would be invisible.
    field->setAlpha(ALPHA_SHOWN);
    mTextParticlesAvailablePool.push_back(field);
}

// The end of a battle or of a screen drops whatever is scheduled. Such texts must not hold up the next ones.
void TextParticlesMng::recycleInterruptedFlights() {
    // Iterates over a copy, because recycle erases from mFlights, which would invalidate both the
    // loop and the field reference passed to it.
    for (const Flight& flight : std::vector(mFlights)) {
        // A flight that is neither waiting nor tweening has lost its next step and would otherwise
        // never leave the list.
        if (!flight.wait->isActive() && !Tweens::isTweening(flight.field)) recycle(flight.field);
    }
}

void TextParticlesMng::dispose() {
    mFlights.clear();
    mTextParticlesAvailablePool.clear();
}

}  // namespace brackmoor
