/*
 * Plays a performance through a FluidSynth synthesiser and records it as interleaved stereo. The
 * notes are first broken into events sorted by frame; the recording then advances to each event's
 * frame before the event is played, because the synthesiser renders with whatever state it has at
 * that moment. A player's index in the performance is also its channel, which ties notes,
 * expression and seating together.
 */
#include "bake/sound/Orchestra.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>

#include <fluidsynth.h>

#include "bake/core/Owned.h"

namespace brackmoor::bake {
namespace {

constexpr auto SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr double RING_OUT_SECONDS = 3.5;
constexpr double SHORTEST_SWELL = 0.8;
constexpr int PLAIN_EXPRESSION = 112;
// Score.cpp takes bank 0 to mean pitched, so a section's shift leaves instruments of this bank
// alone.
constexpr int DRUM_BANK = 128;

// MIDI controller numbers, as fluid_synth_cc expects them.
enum Control { VOLUME = 7, PAN = 10, EXPRESSION = 11, REVERB = 91 };

constexpr Instrument struck(std::string_view name, int program) {
    return {name, program};
}

constexpr Instrument sustained(std::string_view name, int program) {
    return {name, program, 0, true};
}

constexpr std::array INSTRUMENTS{
    struck("piano", 0),
    struck("celesta", 8),
    struck("glockenspiel", 9),
    struck("vibraphone", 11),
    struck("xylophone", 13),
    struck("bells", 14),
    sustained("accordion", 21),
    struck("guitar", 26),
    struck("upright_bass", 32),
    sustained("violin", 40),
    sustained("cello", 42),
    sustained("contrabass", 43),
    sustained("tremolo", 44),
    struck("pizzicato", 45),
    struck("harp", 46),
    struck("timpani", 47),
    sustained("strings", 48),
    sustained("slow_strings", 49),
    sustained("choir", 52),
    sustained("trumpet", 56),
    sustained("trombone", 57),
    sustained("tuba", 58),
    sustained("muted_trumpet", 59),
    sustained("horns", 60),
    sustained("brass", 61),
    sustained("alto_sax", 65),
    sustained("tenor_sax", 66),
    sustained("oboe", 68),
    sustained("cor_anglais", 69),
    sustained("bassoon", 70),
    sustained("clarinet", 71),
    sustained("piccolo", 72),
    sustained("flute", 73),
    sustained("shakuhachi", 77),
    struck("banjo", 105),
    struck("koto", 107),
    struck("taiko", 116),
    struck("gunshot", 127),
    Instrument{"drum_kit", 32, DRUM_BANK},
    Instrument{"percussion", 48, DRUM_BANK},
};

// The defaulted comparison goes field by field, so frame must stay first and kind second. On the
// same frame an old note is released, the expression is set, and only then is the new note struck;
// releasing last would cut off a repeated key that had just begun.
struct Event {
    enum class Kind { RELEASE, EXPRESS, STRIKE };  // the order of events that coincide

    std::size_t frame;
    Kind kind;
    int channel;
    int key;
    int value;

    auto operator<=>(const Event&) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 sees a 0 in it
};

// Expression belongs to the channel, not to the note, so overlapping notes of one player share the
// swell.
void addSwell(std::vector<Event>& events, const Note& note) {
    constexpr int STEPS = 24;
    for (int step = 0; step < STEPS; ++step) {
        const double share = static_cast<double>(step) / STEPS;
        // Starts at 104, reaches 121 halfway and ends at 100 on the last step, within MIDI's limit
        // of 127.
        const double expression = PLAIN_EXPRESSION - 8 + 20 * std::sin(share * std::numbers::pi) - 6 * share;
        events.push_back({toFrames(note.start + note.length * share), Event::Kind::EXPRESS,
                          static_cast<int>(note.player), 0, static_cast<int>(expression)});
    }
}

std::vector<Event> listEvents(const Performance& performance) {
    std::vector<Event> events;
    for (const Note& note : performance.notes) {
        const int channel = static_cast<int>(note.player);
        const auto start = toFrames(note.start);
        if (performance.players[note.player].instrument.swells && note.length >= SHORTEST_SWELL) {
            addSwell(events, note);
        } else {
            // An earlier swell leaves the channel at its last, lower value, so each plain note
            // sets the expression again.
            events.push_back({start, Event::Kind::EXPRESS, channel, 0, PLAIN_EXPRESSION});
        }
        events.push_back({start, Event::Kind::STRIKE, channel, note.key, note.velocity});
        events.push_back({toFrames(note.start + note.length), Event::Kind::RELEASE, channel, note.key, 0});
    }
    // Events were added note by note, and recordUntil can only move forward.
    std::ranges::sort(events);
    return events;
}

class Hall {
public:
    explicit Hall(const std::vector<Player>& players) {
        // FluidSynth sets up its shared tables with the first synthesiser, unguarded.
        static std::mutex opening;
        // Held to the end of the constructor, so halls opened on several threads are set up one
        // after another, sound font included.
        const std::scoped_lock lock(opening);

        // The settings are complete before the synthesiser is made, since it takes the sample rate
        // and channel count from them when created.
        mSettings.reset(new_fluid_settings());
        fluid_settings_setnum(mSettings.get(), "synth.sample-rate", SAMPLE_RATE);
        // Each player takes a whole channel, so this is also the most players that can be seated.
        fluid_settings_setint(mSettings.get(), "synth.midi-channels", 32);
        // Loads samples for the presets that get selected, not for the whole font.
        fluid_settings_setint(mSettings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(mSettings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(mSettings.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(mSettings.get(), "synth.reverb.room-size", 0.72);
        fluid_settings_setnum(mSettings.get(), "synth.reverb.damp", 0.35);
        fluid_settings_setnum(mSettings.get(), "synth.reverb.width", 0.9);
        fluid_settings_setnum(mSettings.get(), "synth.reverb.level", 0.8);
        mSynth.reset(new_fluid_synth(mSettings.get()));

        // The 0 leaves the channels' presets as they are; seat selects each one explicitly.
        const int font = fluid_synth_sfload(mSynth.get(), SOUND_FONT, 0);
        if (font == FLUID_FAILED) throw std::runtime_error("the sound font is not installed (see packages.txt)");
        for (int channel = 0; const Player& player : players) seat(player, channel++, font);
    }

    void play(const Event& event) {
        switch (event.kind) {
            case Event::Kind::RELEASE: fluid_synth_noteoff(mSynth.get(), event.channel, event.key); break;
            case Event::Kind::EXPRESS: fluid_synth_cc(mSynth.get(), event.channel, EXPRESSION, event.value); break;
            case Event::Kind::STRIKE: fluid_synth_noteon(mSynth.get(), event.channel, event.key, event.value); break;
        }
    }

    // Extends the recording up to the given frame. With 1000 samples recorded, which are 500
    // frames, a call for frame 800 renders 300 more.
    void recordUntil(std::size_t frame, Samples& stereo) {
        const auto recorded = stereo.size();
        // Events on the same frame need no sound between them.
        if (2 * frame <= recorded) return;
        stereo.resize(2 * frame);
        // Taken after the resize, which may move the samples.
        float* rest = &stereo[recorded];
        // Left and right go to the same buffer at offsets 0 and 1, both in steps of 2, which
        // interleaves them.
        fluid_synth_write_float(mSynth.get(), static_cast<int>(frame - recorded / 2), rest, 0, 2, rest, 1, 2);
    }

private:
    void seat(const Player& player, int channel, int font) {
        const Instrument& instrument = player.instrument;
        // Selecting by font, bank and program fails if the font lacks the preset, which would
        // otherwise only show as a wrong or silent instrument.
        if (fluid_synth_program_select(mSynth.get(), channel, font, instrument.bank, instrument.program) != FLUID_OK) {
            throw std::runtime_error("no seat for the " + std::string(instrument.name));
        }
        fluid_synth_cc(mSynth.get(), channel, VOLUME, player.volume);
        fluid_synth_cc(mSynth.get(), channel, PAN, player.pan);
        fluid_synth_cc(mSynth.get(), channel, REVERB, player.reverb);
    }

    Owned<fluid_settings_t, delete_fluid_settings> mSettings;
    // Declared after the settings so that it is destroyed before them; FluidSynth needs the
    // settings for as long as the synthesiser lives.
    Owned<fluid_synth_t, delete_fluid_synth> mSynth;
};

}  // namespace

std::optional<Instrument> findInstrument(std::string_view name) {
    const auto found = std::ranges::find(INSTRUMENTS, name, &Instrument::name);
    return found == INSTRUMENTS.end() ? std::nullopt : std::optional(*found);
}

Audio perform(const Performance& performance) {
    Hall hall(performance.players);
    Audio audio{.channels = 2};
    for (const Event& event : listEvents(performance)) {
        hall.recordUntil(event.frame, audio.samples);
        hall.play(event);
    }
    // By now every note has been released; this records the rest of their decay and the
    // reverberation.
    hall.recordUntil(audio.samples.size() / 2 + toFrames(RING_OUT_SECONDS), audio.samples);
    return audio;
}

}  // namespace brackmoor::bake
