/*
 * Turns script lines into a performance timed in seconds. A score is read once from top to bottom,
 * so its heading, parts and phrases must stand above the sections that use them. Each section has
 * its phrases read in beats, then swings the notes, converts them to seconds and spreads them
 * slightly by chance, starting where the last section ended. A solo line uses the same notation,
 * but without swing or chance.
 */
#include "bake/sound/Score.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include <fmt/format.h>

#include "bake/sound/Notation.h"

namespace brackmoor::bake {
namespace {

constexpr double HELD_SHARE = 0.95;  // of a note's length, so that a repeated note is heard again

// No two players are ever exactly together, or equally loud twice.
constexpr double TIMING_SPREAD = 0.008;
constexpr double VELOCITY_SPREAD = 5;

Instrument readInstrument(const std::string& name, const Line& line) {
    const auto instrument = findInstrument(name);
    if (!instrument) line.fail(fmt::format("there is no instrument \"{}\"", name));
    return *instrument;
}

double readSecondsPerBeat(const Line& line, double usualTempo) {
    const double tempo = line.getNumber("tempo", usualTempo);
    if (tempo <= 0) line.fail("it needs a tempo");
    // A tempo of 120 gives 0.5 seconds. A heading without a tempo leaves 0, which fails only in a
    // section that doesn't set its own.
    return 60 / tempo;
}

class ScoreReader {
public:
    Score read(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            const auto& keyword = line.getWord(0);
            if (keyword == "score") {
                readHeading(line);
            } else if (keyword == "part") {
                readPart(line);
            } else if (keyword == "phrase") {
                readNamedPhrase(line);
            } else if (keyword == "section") {
                playSection(line);
            } else {
                line.fail("expected score, part, phrase or section");
            }
        }
        return mScore;
    }

private:
    struct Part {
        // An index and not a pointer, because the list of players grows with later parts and may
        // move.
        std::size_t player;
        int lowestKey;
    };

    void readHeading(const Line& line) {
        line.allowOptions({"level", "tempo", "beats", "swing"});
        mScore.folder = line.getWord(1);
        mScore.level = line.getNumber("level", -22);
        mTempo = line.getNumber("tempo", 0);
        mBeatsPerBar = line.getNumber("beats", 4);
        mSwing = line.getNumber("swing", 0.5);
    }

    void readPart(const Line& line) {
        line.allowOptions({"volume", "pan", "reverb", "from"});
        auto& players = mScore.performance.players;
        // The size is taken before the player is added, so it is the index that player is about to
        // get.
        mParts[line.getWord(1)] = {players.size(), readKey(line.findOption("from").value_or("C3"), line)};
        Player& player = players.emplace_back(Player{readInstrument(line.getWord(2), line)});
        player.volume = static_cast<int>(line.getNumber("volume", player.volume));
        // Counted from the centre, 64: pan=-30 puts the player at 34.
        player.pan += static_cast<int>(line.getNumber("pan", 0));
        player.reverb = static_cast<int>(line.getNumber("reverb", player.reverb));
    }

    void readNamedPhrase(const Line& line) {
        // Names are written out when the phrase is defined, so redefining one later leaves phrases
        // already built from it unchanged, and no phrase can contain itself.
        auto words = expand(line, 2);
        for (const Line& continued : line.body) std::ranges::copy(expand(continued, 0), std::back_inserter(words));
        mPhrases[line.getWord(1)] = std::move(words);
    }

    /// The line's words from `first` on, with named phrases written out.
    std::vector<std::string> expand(const Line& line, std::size_t first) const {
        std::vector<std::string> words;
        for (const auto& word : line.words | std::views::drop(first)) {
            // One lookup is enough, as stored phrases hold no names still to be replaced.
            if (mPhrases.contains(word)) {
                std::ranges::copy(mPhrases.at(word), std::back_inserter(words));
            } else {
                words.push_back(word);
            }
        }
        return words;
    }

    void playSection(const Line& section) {
        section.allowOptions({"tempo", "shift"});
        // Each remaining word is one bar, so a named phrase can also hold a chord progression.
        const auto bars = expand(section, 1);
        if (bars.empty()) section.fail("a section needs a chord for each bar");
        const auto chords = readChords(bars, mBeatsPerBar, section);
        // Every part has to fill this length exactly: 8 bars of 4 are 32 beats.
        const double length = mBeatsPerBar * static_cast<double>(bars.size());
        const double secondsPerBeat = readSecondsPerBeat(section, mTempo);

        for (const Line& line : section.body) {
            if (!mParts.contains(line.getWord(0))) line.fail(fmt::format("there is no part \"{}\"", line.getWord(0)));
            const Part& part = mParts.at(line.getWord(0));
            const bool isPitched = mScore.performance.players[part.player].instrument.bank == 0;
            // Drum keys choose a drum and not a pitch, so shifting them would change the
            // instrument.
            const int shift = isPitched ? static_cast<int>(section.getNumber("shift", 0)) : 0;
            for (auto note : readPhrase(expand(line, 1), {mBeatsPerBar, length, chords, part.lowestKey}, line)) {
                note.key += shift;
                play(part, note, secondsPerBeat);
            }
        }
        // Moved on only after all parts are played, so that they start together. At tempo 120, 32
        // beats take 16 seconds.
        mSectionStart += length * secondsPerBeat;
    }

    void play(const Part& part, const WrittenNote& note, double secondsPerBeat) {
        const double start = swing(note.start) * secondsPerBeat;
        // Swings both ends and subtracts, so a note still ends where the next one begins.
        const double length = swing(note.start + note.length) * secondsPerBeat - start;
        const double velocity = note.velocity + mDice.between(-VELOCITY_SPREAD, VELOCITY_SPREAD);
        // The start may be late by up to the timing spread, so the length gives up as much and the
        // note still ends in time. Very short notes would shrink to nothing, hence at least half
        // the length. The clamp catches accents above 127 and keeps velocity off 0, which MIDI
        // takes as a release.
        mScore.performance.notes.push_back({part.player, mSectionStart + start + mDice.between(0, TIMING_SPREAD),
                                            std::max(length * HELD_SHARE - TIMING_SPREAD, length / 2), note.key,
                                            std::clamp(static_cast<int>(velocity), 1, 127)});
    }

    /// Moves the middle of each beat to where the score's swing puts it.
    double swing(double beat) const {
        const double whole = std::floor(beat);
        const double halves = 2 * (beat - whole);
        // With a swing of 0.6, beat 2.5 moves to 2.6, 2.25 to 2.3 and 2.75 to 2.8, while whole
        // beats stay put.
        return whole + (halves < 1 ? halves * mSwing : std::lerp(mSwing, 1.0, halves - 1));
    }

    Score mScore;
    std::map<std::string, Part> mParts;
    std::map<std::string, std::vector<std::string>> mPhrases;
    double mTempo = 0;
    double mBeatsPerBar = 4;
    double mSwing = 0.5;
    double mSectionStart = 0;
    // Starts from the same state in every reader, so a score's chance falls the same way each
    // time; adding a note changes the draws of all notes after it.
    Dice mDice;
};

}  // namespace

Score readScore(const std::vector<Line>& lines) {
    return ScoreReader().read(lines);
}

Performance readSolo(const Line& line) {
    Performance solo{.players = {{.instrument = readInstrument(line.getWord(0), line), .reverb = 40}}};
    // At the usual tempo of 60, lengths in beats are also seconds.
    const double secondsPerBeat = readSecondsPerBeat(line, 60);
    // The empty stave plays the phrase once and has no chords, so chord steps and "*" fail here.
    for (const auto& note : readPhrase(std::span(line.words).subspan(1), {}, line)) {
        // Only the upper limit can be passed: an accent on "ff" makes 132.
        solo.notes.push_back({0, note.start * secondsPerBeat, note.length * secondsPerBeat * HELD_SHARE, note.key,
                              std::min(note.velocity, 127)});
    }
    return solo;
}

}  // namespace brackmoor::bake
