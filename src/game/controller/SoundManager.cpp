/*
 * Keeps one entry per sound name and steers its latest channel through two flags, paused and
 * stopped. A request goes through play, which registers the sound if need be, to playMusic or
 * playEffect and on to start, which opens the channel and hooks up its end. Music requested while
 * it may not sound is stored as paused, and resumeSound picks it up later. The soundtrack is a
 * cycle on top of this: onChannelComplete asks for the next track, the screen loads it, and
 * onTrackLoaded drops the others and plays it.
 */
#include "game/controller/SoundManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr double TRACK_FADE_IN_SECONDS = 10;
constexpr double TRACK_RETRY_SECONDS = 3;

}  // namespace

SoundManager& SoundManager::getInstance() {
    static const auto instance = make<SoundManager>();
    return *instance;
}

SoundManager::Entries::iterator SoundManager::find(const std::string& name) {
    return std::ranges::find(mSounds, name, &Entry::name);
}

SoundManager::Entries::const_iterator SoundManager::find(const std::string& name) const {
    return std::ranges::find(mSounds, name, &Entry::name);
}

bool SoundManager::addExternalSound(const std::string& name, SoundType type) {
    // A sound that is not loaded yet is not registered, so a later play looks for it again.
    const auto sound = Root::assets() ? Root::assets()->getSound(name) : nullptr;
    if (sound) mSounds.push_back({.name = name, .type = type, .sound = sound});
    return sound != nullptr;
}

void SoundManager::removeSound(const std::string& name) {
    if (const auto entry = find(name); entry != mSounds.end()) mSounds.erase(entry);
    Root::assets()->removeSound(name);
}

void SoundManager::removeAll() {
    stopAll();
    mSounds.clear();
    mLastMusic.clear();
    mSoundsCount = 0;
    mTrackList.reset();
}

// Playing

void SoundManager::playSound(const std::string& name, SoundType type, double volume, double startMs, int loops) {
    play(name, type, {.volume = volume, .startMs = startMs, .loops = loops});
}

void SoundManager::play(const std::string& name, SoundType type, const Playback& playback) {
    if (name.empty()) return;
    if (find(name) == mSounds.end() && !addExternalSound(name, type)) return;

    KDDebug::debugTrace("Playing sound: " + name);
    // Looked up again because addExternalSound may have grown the vector, which invalidates
    // earlier iterators.
    auto& entry = *find(name);
    entry.playback = playback;
    entry.type == TYPE_MUSIC ? playMusic(entry) : playEffect(entry);
}

void SoundManager::playMusic(Entry& entry) {
    mLastMusic = entry.name;
    // Music that falls due while it is switched off, or the game is in the background, waits to be resumed.
    if (!mMusicOn || Root::smRootDeactivated) {
        // A fresh request is to begin at its own start, say 2000 ms, when resumeSound runs; music
        // that was already paused keeps the place where it stopped.
        if (entry.stopped) entry.positionMs = entry.playback.startMs;
        entry.stopped = false;
        entry.paused = true;
    }
    if (!entry.stopped) return;

    start(entry, entry.playback.startMs);
    if (entry.playback.isTrack && entry.channel) {
        // The channel was opened at its full level, so it is silenced first; a track then climbs
        // from 0 to its own 0.5 in ten seconds.
        entry.channel->setVolume(0);
        SpecialFX::createVolumeTweenTransition(entry.channel, calcOutputVolume(entry), TRACK_FADE_IN_SECONDS);
    }
}

void SoundManager::playEffect(Entry& entry) {
    if (!mSfxOn) return;
    if (!entry.stopped) {
        // An entry stays unstopped after its effect has ended by itself, so this counts the starts
        // that follow the first. With 16 counted one more is let through; at 17 replays are
        // refused.
        if (mSoundsCount > MAX_SOUNDS_COUNT) return;
        ++mSoundsCount;
    }
    start(entry, entry.playback.startMs);
}

void SoundManager::start(Entry& entry, double positionMs) {
    entry.stopped = entry.paused = false;
    entry.channel = entry.sound->play(positionMs, entry.playback.loops, calcOutputVolume(entry));
    if (!entry.channel) return;

    // Endless sounds and tracks share a handler because both go on to something when the channel
    // ends: the same sound again, or the next track. Other music gets no listener and stays marked
    // as not stopped after its end.
    if (entry.playback.loops < 0 || entry.playback.isTrack) {
        entry.channel->addEventListener(Event::COMPLETE, this, &SoundManager::onChannelComplete);
    } else if (entry.type == TYPE_SFX) {
        entry.channel->addEventListener(Event::COMPLETE, this, &SoundManager::checkSoundEnd);
    }
}

// A channel that a later start has replaced ends for good.
void SoundManager::onChannelComplete(Event& event) {
    const auto entry = std::ranges::find_if(mSounds, [&](const Entry& it) { return it.channel == &event.getTarget(); });
    if (entry == mSounds.end()) return;
    if (!entry->playback.isTrack) return start(*entry, entry->playback.startMs);

    // Without this a list with a single track would fall silent: the same entry comes round again,
    // and playMusic does not start one that is not stopped.
    entry->stopped = true;
    loadTracklistNextSong();
}

void SoundManager::checkSoundEnd() {
    // The first start of an effect is not counted but its end arrives here too, hence the floor at
    // 0.
    mSoundsCount = std::max(0, mSoundsCount - 1);
}

// Stopping and pausing

void SoundManager::stopSound(const std::string& name) {
    const auto entry = find(name);
    if (entry == mSounds.end()) return;
    entry->stopped = true;
    if (!entry->channel) return;

    entry->channel->stop();
    entry->positionMs = entry->channel->getPosition();
    if (entry->type == TYPE_SFX) checkSoundEnd();
}

void SoundManager::pauseSound(const std::string& name) {
    const auto entry = find(name);
    if (entry == mSounds.end() || entry->stopped) return;
    entry->paused = true;
    if (!entry->channel) return;

    entry->channel->stop();
    entry->positionMs = entry->channel->getPosition();
}

void SoundManager::resumeSound(const std::string& name) {
    const auto entry = find(name);
    if (entry == mSounds.end() || entry->stopped || !entry->paused) return;
    if (entry->type == TYPE_MUSIC) {
        // Music stays marked as paused while the switch is off, so that setMusicOn can resume it.
        if (!mMusicOn) return;
        mLastMusic = name;
    }
    start(*entry, entry->positionMs);
}

void SoundManager::stopAll(bool skipEffects, bool skipMusic) {
    for (const auto& entry : mSounds) {
        if (!(entry.type == TYPE_SFX ? skipEffects : skipMusic)) stopSound(entry.name);
    }
}

void SoundManager::playAll(bool skipEffects, bool skipMusic) {
    // The names are registered already, so play adds no entry and the loop over mSounds stays
    // valid.
    for (const auto& entry : mSounds) {
        if (!(entry.type == TYPE_SFX ? skipEffects : skipMusic)) playSound(entry.name, entry.type);
    }
}

void SoundManager::pauseAll() {
    for (const auto& entry : mSounds) {
        if (entry.type == TYPE_MUSIC) pauseSound(entry.name);
    }
}

void SoundManager::resumeAll() {
    for (const auto& entry : mSounds) {
        if (entry.type == TYPE_MUSIC) resumeSound(entry.name);
    }
}

bool SoundManager::isSoundPlaying(const std::string& name) const {
    const auto entry = find(name);
    return entry != mSounds.end() && !entry->paused && !entry->stopped;
}

bool SoundManager::isSoundPaused(const std::string& name) const {
    const auto entry = find(name);
    return entry != mSounds.end() && entry->paused;
}

double SoundManager::getSoundPosition(const std::string& name) const {
    const auto entry = find(name);
    return entry != mSounds.end() && entry->channel ? entry->channel->getPosition() : 0;
}

// Switches

void SoundManager::setMusicOn(bool on) {
    if (on == std::exchange(mMusicOn, on)) return;
    KDDebug::debugTrace(on ? "Setting music ON" : "Setting music OFF");
    if (!on) return pauseAll();

    resumeAll();
    // Music that was merely paused counts as under way, so a new track is asked for when none is
    // left to go on with.
    if (!Config::smTracklistModeOn || hasMusicUnderWay()) return;

    // The soundtrack never began, or went no further while the music was off.
    if (!mTrackList) addTrackList(InstanceMng::getResourcesMng()->getSoundTrack());
    loadTracklistNextSong();
}

void SoundManager::setSfxOn(bool on) {
    if (on == std::exchange(mSfxOn, on)) return;
    KDDebug::debugTrace(on ? "Setting SFX ON" : "Setting SFX OFF");
    if (!on) stopAll(false, true);
}

bool SoundManager::hasMusicUnderWay() const {
    return std::ranges::any_of(mSounds, [](const Entry& entry) { return entry.type == TYPE_MUSIC && !entry.stopped; });
}

// Volumes

double SoundManager::calcOutputVolume(const Entry& entry) const {
    // The soundtrack is mastered to be heard at its own volume.
    if (entry.playback.isTrack) return entry.playback.volume;
    // With the defaults this is 0.5 * 0.5 * 0.5 = 0.125, while a track is heard at 0.5.
    return entry.playback.volume * mGeneralVolume * (entry.type == TYPE_MUSIC ? mMusicVolume : mSfxVolume);
}

double SoundManager::getSoundOutputVolume(const std::string& name) const {
    const auto entry = find(name);
    return entry != mSounds.end() && entry->channel ? entry->channel->getVolume() : 0;
}

void SoundManager::setSoundVolume(const std::string& name, double volume) {
    const auto entry = find(name);
    if (entry == mSounds.end() || !entry->channel) return;
    entry->playback.volume = volume;
    entry->channel->setVolume(calcOutputVolume(*entry));
}

void SoundManager::setGeneralVolume(double volume) {
    KDDebug::debugTrace(fmt::format("setting general volume to: {}", volume));
    mGeneralVolume = volume;
    updateSoundVolumes();
}

void SoundManager::setMusicVolume(double volume) {
    KDDebug::debugTrace(fmt::format("setting music volume to: {}", volume));
    mMusicVolume = volume;
    updateSoundVolumes();
}

void SoundManager::setSfxVolume(double volume) {
    mSfxVolume = volume;
    updateSoundVolumes();
}

void SoundManager::updateSoundVolumes() {
    for (const auto& entry : mSounds) {
        if (entry.channel) entry.channel->setVolume(calcOutputVolume(entry));
    }
}

// The soundtrack

void SoundManager::playOutcomeMusic(const std::string& tune) {
    playSound(tune, TYPE_MUSIC, SOUND_INITIAL_VOLUME, 0, ENDLESS);
}

void SoundManager::endOutcomeMusic() {
    stopSound(Constants::SOUND_VICTORY);
    stopSound(Constants::SOUND_DEFEAT);
    // With the music off nothing starts here; setMusicOn does it later, as both tunes are stopped
    // by then.
    if (isMusicOn()) Config::smTracklistModeOn ? loadTracklistNextSong() : resumeAll();
}

void SoundManager::addTrackList(std::vector<std::string> tracks) {
    mTrackList = std::move(tracks);
    mTrackListCurrIndex = 0;
}

void SoundManager::loadTracklistNextSong(bool keepIndex) {
    if (!mTrackList || mTrackList->empty() || !mMusicOn) return;
    // In a list of three, 2 wraps to 0. A new list stands at 0, so a first call without keepIndex
    // goes to the second track.
    if (!keepIndex) mTrackListCurrIndex = (mTrackListCurrIndex + 1) % mTrackList->size();

    const auto screen = InstanceMng::getCurrentScreen();
    if (Root::assets()->isLoading() || !screen || !screen->isFullyLoaded()) {
        // Drops a retry already waiting, so repeated requests do not pile up.
        killDelayedCallsTo(this, &SoundManager::loadTracklistNextSong);
        // Passes true for keepIndex: the index has moved already, and moving it at each retry
        // would skip a track every three seconds.
        delayedCall(TRACK_RETRY_SECONDS, this, &SoundManager::loadTracklistNextSong, true);
        return;
    }
    const auto track = mTrackList->at(mTrackListCurrIndex);
    screen->addResourceToLoad("soundtrack/" + track, Screen::TYPE_AUDIO);
    screen->loadAssets({this, &SoundManager::onTrackLoaded, track});
}

void SoundManager::onTrackLoaded(const std::string& current) {
    for (const auto& track : *mTrackList) {
        if (track == current) continue;
        // Stopped before it is removed, since removeSound leaves a sounding channel playing to its
        // end.
        stopSound(track);
        removeSound(track);
    }
    // If the music was switched off during loading, playMusic keeps the track paused, and it later
    // resumes without the fade.
    play(current, TYPE_MUSIC, {.isTrack = true});
}

}  // namespace brackmoor
