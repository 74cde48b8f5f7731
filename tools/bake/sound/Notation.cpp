/*
 * Turns the words of the notation into notes and chords timed in beats. The phrase reader carries
 * the beat, note length, velocity and transposition from word to word, so a word's meaning depends
 * on those before it. Chords are laid out by beat first; chord steps and "*" then take their keys
 * from the chord that sounds at the current beat. Input that can't be read ends in Line::fail,
 * which throws.
 */
#include "bake/sound/Notation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace brackmoor::bake {
namespace {

constexpr int OCTAVE = 12;
constexpr double SLACK = 0.01;  // beats: lets three triplets of .333 fill one
constexpr double ROLL_STROKE = 0.125;
constexpr int ACCENT = 16;

const std::map<std::string, int> DYNAMICS{{"pp", 44}, {"p", 58}, {"mp", 72}, {"mf", 86}, {"f", 102}, {"ff", 116}};

const std::map<std::string, int> DRUMS{{"kick", 36},       {"rim", 37},   {"snare", 38}, {"pedal", 44},   {"ride", 51},
                                       {"tambourine", 54}, {"crash", 57}, {"block", 76}, {"triangle", 81}};

// Each list needs at least three intervals, because STEPS indexes up to 2 unchecked. "5" repeats
// its 7 for that reason, and voiceChord drops the double.
const std::map<std::string, std::vector<int>> QUALITIES{
    {"", {0, 4, 7}},       {"m", {0, 3, 7}},        {"5", {0, 7, 7}},       {"sus", {0, 5, 7}},
    {"dim", {0, 3, 6}},    {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},   {"7", {0, 4, 7, 10}},
    {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"dim7", {0, 3, 6, 9}},
};

/// A note of the chord by its step above the root: which of the intervals, and in which octave.
const std::map<std::string, std::pair<std::size_t, int>> STEPS{
    {"0", {2, -1}}, {"1", {0, 0}},  {"3", {1, 0}},  {"5", {2, 0}},
    {"8", {0, 1}},  {"10", {1, 1}}, {"12", {2, 1}}, {"15", {0, 2}},
};

/// The semitones above C of the note name that begins the word, and the rest of the word.
std::pair<int, std::string> readNoteName(const std::string& word, const Line& line) {
    // The position in the string is the number of semitones: D is found at 2, F at 5, B at 11.
    const auto natural = word.empty() ? std::string_view::npos : std::string_view("C_D_EF_G_A_B").find(word.front());
    if (natural == std::string_view::npos) line.fail(fmt::format("\"{}\" is not a note, chord or phrase", word));
    // For a one-letter word, word[1] is the string's terminating null, which matches neither sign.
    // "Bb7" gives 10 and "7"; "Cb" gives -1, which place folds into the octave.
    const int accidental = (word[1] == '#') - (word[1] == 'b');
    return {static_cast<int>(natural) + accidental, word.substr(accidental == 0 ? 1 : 2)};
}

class PhraseReader {
public:
    // Keeps references only, so the stave and the line must outlive the reader.
    PhraseReader(const Stave& stave, const Line& line) : mStave(stave), mLine(line) {}

    std::vector<WrittenNote> read(std::span<const std::string> words) {
        // Reads the words again until the section is full: a phrase of 4 beats is read four times
        // for 16. Dynamics, length and transposition carry over into the next pass.
        do {
            const double before = mBeat;
            for (const auto& word : words) readWord(word);
            // Without this, a phrase that never moves the beat would loop forever.
            if (mBeat <= before) mLine.fail("there are no notes");
        } while (mBeat < mStave.length - SLACK);
        // Repeats have to fit exactly: 3 beats repeated in a section of 8 end at 9 and fail.
        if (mStave.length > 0 && mBeat > mStave.length + SLACK) mLine.fail("the phrase outlasts its section");
        return mNotes;
    }

private:
    void readWord(const std::string& word) {
        if (word == "|") {
            checkBarLine();
        } else if (DYNAMICS.contains(word)) {
            mVelocity = DYNAMICS.at(word);
        } else if (word.starts_with('^')) {
            mTransposition = static_cast<int>(mLine.toNumber(word.substr(1)));
        } else {
            readNotes(word);
        }
    }

    void checkBarLine() const {
        // The remainder is the distance to the nearest bar line on either side, so beat 7.995
        // passes in bars of 4, while beat 6 fails as inside bar 2.
        if (std::abs(std::remainder(mBeat, mStave.beatsPerBar)) < SLACK) return;
        mLine.fail(fmt::format("a bar line falls inside bar {}", std::ceil(mBeat / mStave.beatsPerBar)));
    }

    void readNotes(std::string word) {
        // Removes the mark as well as reporting it, so all marks must be taken before the word is
        // split into pitches and length.
        const auto takeMark = [&word](char mark) { return std::erase(word, mark) > 0; };
        const int velocity = mVelocity + (takeMark('>') ? ACCENT : 0);
        // Shortens the sound only; the beat still moves on by the full length.
        const double held = takeMark('\'') ? 0.45 : 1;
        const bool isRoll = takeMark('~');
        const auto pitchesAndLength = split(word, '/');
        // The length stays for later words: in "C4/2 D4" both notes last two beats.
        if (pitchesAndLength.size() > 1) mLength = mLine.toNumber(pitchesAndLength[1]);
        if (mLength <= 0) mLine.fail("a note needs a length");

        for (const auto& pitch : split(pitchesAndLength.front(), '+')) {
            for (const int key : findKeys(pitch)) {
                const WrittenNote note{mBeat, mLength * held, key + mTransposition, velocity};
                isRoll ? addRoll(note) : mNotes.push_back(note);
            }
        }
        mBeat += mLength;
        // Snapping to the whole beat keeps rounded lengths from adding up: three notes of .333
        // reach .999, which becomes 1.
        if (std::abs(mBeat - std::round(mBeat)) < SLACK) mBeat = std::round(mBeat);
    }

    void addRoll(const WrittenNote& note) {
        // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the slack absorbs the rounding of the sum
        for (double beat = 0; beat < note.length - SLACK; beat += ROLL_STROKE) {
            // The strokes grow louder: at velocity 100, a roll of one beat has eight strokes, from
            // 50 up to 89.
            const auto velocity = static_cast<int>(note.velocity * std::lerp(0.5, 0.95, beat / note.length));
            mNotes.push_back({note.start + beat, ROLL_STROKE, note.key, velocity});
        }
    }

    std::vector<int> findKeys(const std::string& pitch) const {
        // A rest has no keys, but readNotes still moves the beat past it.
        if (pitch == "-") return {};
        if (DRUMS.contains(pitch)) return {DRUMS.at(pitch)};
        if (pitch == "*") return voiceChord();
        if (!STEPS.contains(pitch)) return {readKey(pitch, mLine)};
        const auto [interval, octave] = STEPS.at(pitch);
        // With Dm and a lowest key of 48 the root is 50, so "3" gives 53 and "0" gives 45, the
        // fifth an octave down.
        return {place(getChord().root) + getChord().intervals[interval] + octave * OCTAVE};
    }

    // Keeping every chord within the same octave moves each voice by the smallest step.
    std::vector<int> voiceChord() const {
        std::vector<int> keys;
        for (const int interval : getChord().intervals) keys.push_back(place(getChord().root + interval));
        // Removes neighbouring doubles only, which is enough for the repeated fifth of "5".
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    int place(int semitones) const {
        // In C++ the remainder of a negative number is negative, hence the added octave and the
        // second remainder. From 48 up, A (9) lands on 57 and the C# of its chord (13) on 49.
        return mStave.lowestKey + ((semitones - mStave.lowestKey) % OCTAVE + OCTAVE) % OCTAVE;
    }

    const Chord& getChord() const {
        if (mStave.chords.empty()) mLine.fail("there are no chords to play from");
        // Steps back from the first chord that starts later. The slack gives a beat just short of
        // a change the new chord. The list must begin at beat 0, as readChords makes it, or there
        // might be nothing to step back to.
        return *std::prev(std::ranges::upper_bound(mStave.chords, mBeat + SLACK, {}, &Chord::start));
    }

    const Stave& mStave;
    const Line& mLine;
    std::vector<WrittenNote> mNotes;
    double mBeat = 0;
    double mLength = 1;
    int mVelocity = DYNAMICS.at("mf");
    int mTransposition = 0;
};

}  // namespace

int readKey(const std::string& name, const Line& line) {
    const auto [semitones, octave] = readNoteName(name, line);
    // "F#3" gives 6 + 4 * 12 = 54. A name without an octave fails in toNumber.
    return semitones + (static_cast<int>(line.toNumber(octave)) + 1) * OCTAVE;
}

std::vector<Chord> readChords(std::span<const std::string> bars, double beatsPerBar, const Line& line) {
    std::vector<Chord> chords;
    double beat = 0;
    for (const auto& bar : bars) {
        const auto names = split(bar, ',');
        for (const auto& name : names) {
            const auto [root, quality] = readNoteName(name, line);
            if (!QUALITIES.contains(quality)) line.fail(fmt::format("\"{}\" is not a chord", name));
            chords.push_back({beat, root, QUALITIES.at(quality)});
            // Chords in a bar share it equally: "Dm,G7" in a bar of 4 beats starts them at 0 and
            // 2.
            beat += beatsPerBar / static_cast<double>(names.size());
        }
    }
    return chords;
}

std::vector<WrittenNote> readPhrase(std::span<const std::string> words, const Stave& stave, const Line& line) {
    return PhraseReader(stave, line).read(words);
}

}  // namespace brackmoor::bake
