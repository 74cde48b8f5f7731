#include "game/particles/AssetsParticles.h"

#include <algorithm>
#include <map>
#include <string>

#include "game/Main.h"
#include "game/Root.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::AssetsParticles {

namespace {

/// The name is also that of the emitter's file in data/particles.
struct Effect {
    std::string_view name;
    std::string_view picture = "particle";
    Point offset = {};
    Point stageWidths = {};  ///< added to the offset
    double scale = 1;
};

constexpr Effect EFFECTS[] = {
    {.name = "snow", .offset = {0, -10}},
    {.name = "smoke", .stageWidths = {1 / 1.5, 1 / 3.0}, .scale = 1.2},
    {.name = "smoke_fire", .scale = 0.35},
    {.name = "fire", .offset = {50, 0}, .stageWidths = {1, 0}},
    {.name = "sand", .offset = {-50, 0}},
    {.name = "fire_house"},
    {.name = "pack_unfold"},
    {.name = "flamethrower"},
    {.name = "heal", .picture = "particle_heal"},
    {.name = "debuff", .picture = "particle_debuff"},
    {.name = "explosion"},
    {.name = "bullets_mix"},
    {.name = "ap_highlight"},
    {.name = "epic_card"},
    {.name = "rare_card"},
    {.name = "card_highlight"},
    {.name = "promote"},
};

/// Systems that are alive together share their picture, so that a board full of glowing cards draws them in one go.
/// A picture in the loaded atlases comes from there, and batches with what lies around it as well.
Ref<Texture> findPicture(std::string_view name) {
    if (auto loaded = Root::assets()->findTexture(name)) return loaded;
    static std::map<std::string, Weak<Texture>, std::less<>> pictures;
    auto& known = pictures[std::string(name)];
    if (Ref<Texture> picture = known) return picture;

    auto picture = Texture::fromFile(Runtime::get().getApplicationFolder() / "builtin" / (std::string(name) + ".png"));
    known = picture;
    return picture;
}

Ref<ParticleSystem> build(const Effect& effect) {
    const auto& app = Runtime::get().getApplicationFolder();
    const auto config = ParticleConfig::load(app / "particles" / (std::string(effect.name) + ".xml"));
    const auto picture = findPicture(effect.picture);
    const auto position = effect.offset + effect.stageWidths * Main::getDefaultStageWidth();

    auto system = make<ParticleSystem>(config, picture);
    system->setPosition(position.x, position.y);
    system->setScale(effect.scale);
    return system;
}

}  // namespace

Ref<ParticleSystem> requestParticleSystem(std::string_view name) {
    const auto effect = std::ranges::find(EFFECTS, name, &Effect::name);
    return effect == std::end(EFFECTS) ? nullptr : build(*effect);
}

}  // namespace brackmoor::AssetsParticles
