#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace brackmoor {

class Event;
class Sound;
class SoundChannel;

/// The one player of music and effects. A sound is played by its name in the asset manager, and is silent while it is
/// not loaded. Its first play registers it, and fixes its type for good.
class SoundManager : public Object {
public:
    enum SoundType { TYPE_MUSIC, TYPE_SFX };

    static constexpr double SOUND_INITIAL_VOLUME = 0.5;
    static constexpr int ENDLESS = -1;

    /// Replays of effects are refused while more than this many are still sounding.
    static constexpr int MAX_SOUNDS_COUNT = 16;

    static SoundManager& getInstance();

    // Single sounds

    /// An effect overlaps itself; music that is playing or paused is never restarted.
    void playSound(const std::string& name, SoundType type, double volume = SOUND_INITIAL_VOLUME, double startMs = 0,
                   int loops = 0);
    void stopSound(const std::string& name);
    void pauseSound(const std::string& name);

    /// Goes on where the pause left off.
    void resumeSound(const std::string& name);

    /// Forgets the sound and drops it from the asset manager. If it is sounding, it plays to its end.
    void removeSound(const std::string& name);

    /// Neither paused nor stopped; a sound that ended by itself still counts.
    bool isSoundPlaying(const std::string& name) const;
    bool isSoundPaused(const std::string& name) const;
    double getSoundOutputVolume(const std::string& name) const;
    double getSoundPosition(const std::string& name) const;
    const std::string& getLastMusic() const { return mLastMusic; }

    // All sounds

    void playAll(bool skipEffects = false, bool skipMusic = false);
    void stopAll(bool skipEffects = false, bool skipMusic = false);

    /// These two concern music only.
    void pauseAll();
    void resumeAll();

    /// Stops and forgets every sound, and the track list.
    void removeAll();

    // The player's switches

    bool isMusicOn() const { return mMusicOn; }
    bool isSfxOn() const { return mSfxOn; }
    void setMusicOn(bool on);
    void setSfxOn(bool on);

    // A sound's level is its own volume times the general one times that of its type.

    void setSoundVolume(const std::string& name, double volume);
    void setGeneralVolume(double volume);
    void setMusicVolume(double volume);
    void setSfxVolume(double volume);

    // The soundtrack

    void addTrackList(std::vector<std::string> tracks);

    /// Loads the next track through the current screen and fades it in; while that is busy, tries again shortly.
    void loadTracklistNextSong(bool keepIndex = false);

    /// The tune of a victory or a defeat loops until `endOutcomeMusic` goes back to the soundtrack.
    void playOutcomeMusic(const std::string& tune);
    void endOutcomeMusic();

private:
    struct Playback {
        double volume = SOUND_INITIAL_VOLUME;
        double startMs = 0;
        int loops = 0;
        bool isTrack = false;
    };

    struct Entry {
        std::string name;
        SoundType type = TYPE_SFX;
        Ref<Sound> sound;
        Ref<SoundChannel> channel;  // of the latest start
        Playback playback;
        double positionMs = 0;
        bool paused = false;
        bool stopped = true;
    };

    using Entries = std::vector<Entry>;

    Entries::iterator find(const std::string& name);
    Entries::const_iterator find(const std::string& name) const;
    bool addExternalSound(const std::string& name, SoundType type);

    void play(const std::string& name, SoundType type, const Playback& playback);
    void playMusic(Entry& entry);
    void playEffect(Entry& entry);
    void start(Entry& entry, double positionMs);
    void onChannelComplete(Event& event);
    void checkSoundEnd();

    double calcOutputVolume(const Entry& entry) const;
    void updateSoundVolumes();

    void onTrackLoaded(const std::string& current);
    bool hasMusicUnderWay() const;

    Entries mSounds;
    std::string mLastMusic;
    int mSoundsCount = 0;
    bool mMusicOn = true;
    bool mSfxOn = true;
    double mGeneralVolume = SOUND_INITIAL_VOLUME;
    double mMusicVolume = SOUND_INITIAL_VOLUME;
    double mSfxVolume = SOUND_INITIAL_VOLUME;
    std::optional<std::vector<std::string>> mTrackList;
    std::size_t mTrackListCurrIndex = 0;
};

}  // namespace brackmoor
