/*
 * Plays a nine-second sequence: two lines of text fade in on black, the map is switched on behind
 * them, the black fades and the object disposes itself. The constructor builds the three display
 * objects and queues the steps as delayed calls, so nothing else has to drive them. The map screen
 * is looked up when a step needs it, and that part is skipped if there is none.
 */
#include "game/view/map/MapUnlockedEffect.h"

#include "game/InstanceMng.h"
#include "game/controller/ComicMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/rules/MapDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/credits/KDAppRating.h"
#include "platform/display/Quad.h"

namespace brackmoor {
namespace {

// Seconds from the start.
constexpr double TITLE_AT = 1;
// The title has faded in by second 2 (1 + 1) and stands alone until now.
constexpr double NAME_AT = 4;
// The texts take 1.5 seconds to fade from here, so they are gone at 8.5, just as the backdrop
// starts to go.
constexpr double MAP_AT = 7;
constexpr double BACKDROP_GOES_AT = 8.5;
constexpr double RATING_PROMPT_AT = 8.75;
constexpr double GONE_AT = 9;

constexpr double SLOW_FADE_SECONDS = 1.5;
constexpr double FADE_SECONDS = 1;

void fade(const Ref<DisplayObject>& object, double alpha, double seconds) {
    SpecialFX::tweenToAlpha(object, alpha, seconds, SpecialFX::ONCE);
}

/// From the second map on, until the player has chosen to rate the game.
void promptForRating() {
    // The comparison below is strict: a level index of 10 brings no prompt, 11 does.
    constexpr int LEVELS_OF_FIRST_MAP = 10;
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    const int level = LevelDefMng::getLevelIndexByLevelSku(owner->getCurrentLevelSku());
    if (Utils::isMobile() && !owner->flagsGetRatePopupShown() && level > LEVELS_OF_FIRST_MAP) make<KDAppRating>();
}

}  // namespace

MapUnlockedEffect::MapUnlockedEffect(DefRef<MapDef> map) {
    mBackdrop = addNew<Quad>(stageWidth(), stageHeight(), BLACK);
    mBackdrop->setAlpha(ALPHA_SHOWN);

    const auto title =
        addNew<KDTextfield>(stageWidth(), stageHeight() / 8, TextManager::getText("TID_MAP_UNLOCKED") + "...");
    title->setFontName(KDResourceMng::FONT_STD_GREEN);
    mTitle = title;
    mTitle->setY(centred(stageHeight(), mTitle->getHeight()));
    mTitle->setAlpha(ALPHA_HIDDEN);

    mNameLine = addNew<KDTextfield>(stageWidth(), mTitle->getHeight() / 2, map->getName() + ": " + map->getDesc());
    mNameLine->setY(mTitle->getY() + mTitle->getHeight());
    mNameLine->setAlpha(ALPHA_HIDDEN);

    // The effect is named as owner of each call, even where a free function runs, so that
    // dispose() can cancel them together.
    delayedCall(TITLE_AT, this, &fade, mTitle, ALPHA_SHOWN, FADE_SECONDS);
    delayedCall(NAME_AT, this, &fade, mNameLine, ALPHA_SHOWN, SLOW_FADE_SECONDS);
    delayedCall(MAP_AT, this, &MapUnlockedEffect::revealMap);
    delayedCall(BACKDROP_GOES_AT, this, &MapUnlockedEffect::fadeBackdrop);
    delayedCall(RATING_PROMPT_AT, this, &promptForRating);
    delayedCall(GONE_AT, this, &MapUnlockedEffect::dispose);
}

void MapUnlockedEffect::dispose() {
    // An effect disposed early would otherwise still get its remaining calls and fade objects that
    // are no longer in use.
    Tweens::killDelayedCallsOf(*this);
    if (const auto comics = InstanceMng::getComicsMng()) comics->unload();
    Component::dispose();
}

// The backdrop still covers the stage here, so the map's sudden appearance is not seen until
// fadeBackdrop() runs.
void MapUnlockedEffect::revealMap() {
    if (const auto screen = KDMapScreen::current()) {
        screen->setMapsVisible(true);
        screen->setMapComponentsVisible(true);
    }
    fade(mTitle, ALPHA_HIDDEN, SLOW_FADE_SECONDS);
    fade(mNameLine, ALPHA_HIDDEN, SLOW_FADE_SECONDS);
}

void MapUnlockedEffect::fadeBackdrop() {
    if (const auto screen = KDMapScreen::current()) screen->createCloudsBG();
    fade(mBackdrop, ALPHA_HIDDEN, FADE_SECONDS);
    InstanceMng::getCurrentScreen()->removeTranslucentBG();
}

}  // namespace brackmoor
