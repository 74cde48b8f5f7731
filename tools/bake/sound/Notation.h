#pragma once

#include <span>
#include <string>
#include <vector>

#include "bake/sound/Script.h"

namespace brackmoor::bake {

/// The MIDI key of "C4" (60), "F#3" or "Bb5".
int readKey(const std::string& name, const Line& line);

struct Chord {
    double start;                // in beats
    int root;                    // 0 is C
    std::vector<int> intervals;  // semitones above the root: root, third, fifth and any seventh or sixth
};

/// One word a bar, such as "Dm", "Bb" or "A7"; chords joined by commas share their bar.
std::vector<Chord> readChords(std::span<const std::string> bars, double beatsPerBar, const Line& line);

/// What the words of a phrase are read against.
struct Stave {
    double beatsPerBar = 4;
    double length = 0;  // the phrase repeats to fill this many beats; 0 plays it once
    std::span<const Chord> chords{};
    int lowestKey = 48;  // chords and their roots are placed in the octave from here up
};

struct WrittenNote {
    double start;  // in beats
    double length;
    int key;
    int velocity;
};

/// Reads the notation that docs/sound.md describes.
std::vector<WrittenNote> readPhrase(std::span<const std::string> words, const Stave& stave, const Line& line);

}  // namespace brackmoor::bake
