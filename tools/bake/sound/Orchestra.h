#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bake/sound/Audio.h"

namespace brackmoor::bake {

/// A preset of the General MIDI sound font.
struct Instrument {
    std::string_view name;
    int program;
    int bank = 0;
    bool swells = false;  // blown or bowed: a long note grows and dies away
};

std::optional<Instrument> findInstrument(std::string_view name);

struct Player {
    Instrument instrument;
    int volume = 100;  // these three from 0 to 127
    int pan = 64;
    int reverb = 80;
};

struct Note {
    std::size_t player;
    double start;
    double length;
    int key;
    int velocity;
};

/// Players and their notes, timed in seconds.
struct Performance {
    std::vector<Player> players;
    std::vector<Note> notes;
};

/// Renders it in stereo, in a concert hall. Throws std::runtime_error if the sound font is not installed.
Audio perform(const Performance& performance);

}  // namespace brackmoor::bake
