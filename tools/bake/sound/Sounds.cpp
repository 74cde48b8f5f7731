/*
 * Turns the score and effect scripts into MP3 files in the asset tree, rendering only what the
 * cache does not hold yet. Planning comes first: it reads the sources, claims each name and
 * derives a cache key, and a cache miss leaves a job behind. The jobs run together at the end, so
 * a script that fails to parse stops the bake before any sound is rendered.
 */
#include "bake/sound/Sounds.h"

#include <fmt/format.h>

#include "bake/core/BakeError.h"
#include "bake/sound/Effects.h"
#include "bake/sound/Score.h"

namespace brackmoor::bake {
namespace {

// Change it with any change to how sound is synthesised, performed, mastered or encoded.
constexpr std::string_view RECIPE = "sound 3";
constexpr double MUSIC_STRETCH = 8;  // seconds: music is levelled by its loudest passage

struct Recording {
    std::string name;
    std::string folder;
    std::string place;
    std::string_view sourceText;
    std::function<Audio()> render;
};

// The file is claimed and added even when the cache has it, since the tree lists it either way.
// The job copies the place and the render function because the recording is a temporary of the
// caller. It leaves out sourceText, which is only a view and has done its work once the key is
// made.
void plan(Workshop& workshop, const Recording& recording, Jobs& jobs) {
    const auto key = makeKey({RECIPE, recording.name, recording.sourceText});
    workshop.tree.claim(AssetKind::SOUND, recording.name, recording.place);
    workshop.tree.add(fmt::format("{}/{}.mp3", recording.folder, recording.name), key);
    if (workshop.cache.has(key)) return;
    jobs.emplace_back([&cache = workshop.cache, key, place = recording.place, render = recording.render] {
        blame(place, [&] { cache.store(key, render().toMp3()); });
    });
}

void planMusic(Workshop& workshop, const std::string& source, Jobs& jobs) {
    const auto text = workshop.readSource(source);
    const Score score = readScore(parseScript(source, text));
    if (score.folder.empty()) throw BakeError(source, "it needs a score line that names its folder");
    const auto render = [score] {
        Audio audio = perform(score.performance);
        audio.master(score.level, MUSIC_STRETCH);
        return audio;
    };
    plan(workshop, {fs::path(source).stem(), score.folder, source, text, render}, jobs);
}

}  // namespace

void bakeSounds(Workshop& workshop) {
    Jobs jobs;
    for (const auto& source : workshop.listSources("art/music", ".score")) planMusic(workshop, source, jobs);

    // Any effect may play any file's patches, so each depends on all of them.
    Effects effects;
    std::string allText;
    for (const auto& source : workshop.listSources("art/sounds", ".sounds")) {
        const auto text = workshop.readSource(source);
        effects.read(parseScript(source, text));
        allText += text;
    }
    for (const Effect& effect : effects.getAll()) {
        // The closure refers to effects and effect instead of copying them, so the jobs have to
        // run while these still exist.
        const auto render = [&] { return effects.render(effect); };
        plan(workshop, {effect.name, effect.folder, effect.recipe.place, allText, render}, jobs);
    }
    workshop.workers.run("recording", jobs);
}

}  // namespace brackmoor::bake
