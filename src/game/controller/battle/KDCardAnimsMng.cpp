/*
 * Chooses the animation for an event on a card by looking up a key from the card's or ability's
 * record in one of two constant tables. A row holds a function, not an animation, so each request
 * gets a fresh object. Damage and summon animations are returned to the caller; ability, heal and
 * debuff animations are set up and started through play. An unknown damage key gives no animation,
 * whereas an unknown ability key is taken as the name of a particle effect.
 */
#include "game/controller/battle/KDCardAnimsMng.h"

#include <algorithm>

#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/view/anims/AbilityAnimations.h"
#include "game/view/anims/BulletsAnim.h"
#include "game/view/anims/IconZoomAnimation.h"
#include "game/view/anims/SummonCooldownAnim.h"
#include "game/view/components/KDImage.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Animation = Ref<CardAnimation>;

struct DamageKey {
    std::string_view key;
    Animation (*create)();
};

// Leaves the volley to the defaults of the class; smallArms is the variant that sets its own.
template <class Kind>
Animation shots() {
    return make<Kind>();
}

Animation smallArms(int shots, const char* sound, double secondsBetweenShots) {
    return make<InfantryBulletsAnim>(Volley{shots, sound, secondsBetweenShots});
}

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. In the last small arms row, 5 shots at 0.18 seconds apart put 0.72 seconds between
// the first and the last.
constexpr DamageKey DAMAGE_KEYS[] = {
    {"infantry_bullet", shots<InfantryBulletsAnim>},
    {"infantry_bullet_german", [] { return smallArms(2, "karabiner", 1); }},
    {"infantry_bullet_russian", [] { return smallArms(4, "gun_fire_russian", 0.3); }},
    {"infantry_bullet_japanese", [] { return smallArms(5, "ak47", 0.18); }},
    {"tank_bullet", shots<TankBulletAnim>},
    {"air_bullet", shots<AirplaneBulletsAnim>},
    {"ship_bullet", shots<BulletsAnim>},
    {"sniper_bullet", shots<SniperBulletsAnim>},
};

// Particles and image are optional: a row that leaves them out passes empty names on to play.
struct AbilityKey {
    std::string_view key;
    Animation (*create)(const Ref<Ability>&);
    std::string_view particles = {};
    std::string_view image = {};
};

// Takes the ability only to fit the signature of the table, and ignores it.
template <class Kind>
Animation plain(const Ref<Ability>&) {
    return make<Kind>();
}

template <class Kind>
Animation icon(const Ref<Ability>& ability) {
    return make<Kind>(ability);
}

// The record's icon name serves here as the name of the spritesheet.
Animation frames(const Ref<Ability>& ability) {
    return make<CustomSpritesheetAnimation>(ability->getAbilityDef()->getAnimIconName());
}

// The spread is a template argument because the lambda must not capture anything: a captured value
// would keep it from becoming the function pointer that the row stores.
template <double SPREAD>
constexpr AbilityKey explosion(std::string_view key) {
    const auto create = [](const Ref<Ability>& ability) -> Animation {
        // The sound is read when the animation is requested, so explosions that share a row can
        // still sound different.
        return make<ExplosionAnimation>(SPREAD, ability->getAbilityDef()->getSoundName());
    };
    return {key, create, "explosion", ExplosionAnimation::EXTRA_IMAGE_NAME};
}

constexpr AbilityKey ABILITY_KEYS[] = {
    {AbilitiesMng::FLAMETHROWER_ANIM, plain<FlamethrowerAnimation>, "flamethrower"},
    {AbilitiesMng::BULLETS_MIX_ANIM, plain<BulletsMixAnimation>, "bullets_mix"},
    explosion<10.0>(AbilitiesMng::EXPLOSION_ANIM),
    explosion<37.5>(AbilitiesMng::EXPLOSION_AIR_ANIM),
    explosion<10.0>(AbilitiesMng::EXPLOSION_INFANTRY_ANIM),
    explosion<30.0>(AbilitiesMng::EXPLOSION_RUSSIAN_ANIM),
    explosion<25.0>(AbilitiesMng::EXPLOSION_TANK_ANIM),
    {AbilitiesMng::ICON_ZOOM_ANIM, icon<IconZoomAnimation>},
    {AbilitiesMng::ICON_ROTATE_ANIM, icon<IconRotateAnimation>},
    {AbilitiesMng::RANZOMIZE_POS_ANIM, icon<RandomizePosAnimation>},
    {AbilitiesMng::ONLY_AUDIO_ANIM, plain<AudioOnlyAnimation>},
    {AbilitiesMng::AP_HIGHLIGHT_ANIM, plain<APHighlightAnimation>, "ap_highlight"},
    {AbilitiesMng::SPRITESHEET_ANIM, frames},
    {AbilitiesMng::BLOOD_SPLASH_ANIM, plain<BloodSplashAnimation>, {}, BloodSplashAnimation::EXTRA_IMAGE_NAME},
};

// The setup comes before the card is given the animation. A target that is no card is animated as
// well, but keeps no record of it through addCardAnim.
void play(const Animation& animation, const Ref<Sprite>& target, std::string_view particles,
          std::string_view image = {}) {
    animation->setup(target, particles, image.empty() ? nullptr : make<KDImage>(image));
    if (const auto card = as<KDCard>(target)) card->addCardAnim(animation);
}

// Null both for a missing card and for one whose record is not a unit's, so callers need just one
// test.
DefRef<UnitDef> unitDefOf(const Ref<KDCard>& card) {
    return card ? card->getCardDef().as<UnitDef>() : nullptr;
}

// The views point at the string literals of the constant tables, so they outlive the returned
// list's maker.
std::vector<std::string_view> keysOf(const auto& table) {
    std::vector<std::string_view> keys;
    for (const auto& row : table) keys.push_back(row.key);
    return keys;
}

}  // namespace

Ref<CardAnimation> KDCardAnimsMng::requestCardAnimDamageDealed(const Ref<KDCard>& card) const {
    const auto unit = unitDefOf(card);
    // A card with a damage of 0 or less shows no shots, even if its record names an animation.
    if (!unit || card->getDamage() <= 0) return nullptr;
    // The key must match exactly, including its case. The animation comes back without a setup,
    // which is left to the caller.
    const auto row = std::ranges::find(DAMAGE_KEYS, unit->getDealDamageAnimSku(), &DamageKey::key);
    return row == std::end(DAMAGE_KEYS) ? nullptr : row->create();
}

void KDCardAnimsMng::requestHealAnimation(const Ref<Sprite>& target) const {
    play(make<CardAnimation>(), target, "heal");
}

void KDCardAnimsMng::requestDebuffAnimation(const Ref<Sprite>& target) const {
    play(make<CardAnimation>(), target, "debuff");
}

void KDCardAnimsMng::requestCardAnimAbility(const Ref<Ability>& ability, const Ref<Sprite>& target) const {
    if (!ability || !ability->hasAnimation()) return;
    const std::string& key = ability->getAbilityDef()->getAnimKey();
    const auto row = std::ranges::find(ABILITY_KEYS, key, &AbilityKey::key);
    // A key of "SMOKE" would play the particles "smoke". The table is matched before the change of
    // case, so "Explosion" would miss its row and play the bare particles without sound or extra
    // image.
    if (row == std::end(ABILITY_KEYS)) return play(make<CardAnimation>(), target, toLowerCase(key));
    play(row->create(ability), target, row->particles, row->image);
}

Ref<SummonCooldownAnim> KDCardAnimsMng::requestSummonCooldownAnim(const Ref<KDCard>& card) const {
    const auto unit = unitDefOf(card);
    if (!unit) return nullptr;
    auto animation = make<SummonCooldownAnim>();
    // Set up here but not added to the card: the caller receives the animation and decides what
    // becomes of it.
    animation->setup(card, unit->getMovementAnimSku());
    return animation;
}

void KDCardAnimsMng::requestEpicCardUnfolded(const Ref<Sprite>& card) const {
    // Bypasses play, so the card is not given this animation through addCardAnim.
    make<CardAnimation>()->setup(card, "epic_card");
}

void KDCardAnimsMng::requestRareCardUnfolded(const Ref<Sprite>& card) const {
    make<CardAnimation>()->setup(card, "rare_card");
}

std::vector<std::string_view> KDCardAnimsMng::getDamageKeys() {
    // Keys come in table order, as do those of getAbilityKeys. Unlisted ability keys can still
    // play, as particle effects.
    return keysOf(DAMAGE_KEYS);
}

std::vector<std::string_view> KDCardAnimsMng::getAbilityKeys() {
    return keysOf(ABILITY_KEYS);
}

}  // namespace brackmoor
