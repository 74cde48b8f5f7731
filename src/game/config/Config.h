#pragma once

#include "game/model/rules/ConfigDef.h"

/// The switches of this build, and the way to the game's tunable values.
namespace brackmoor::Config {

inline constexpr int ENVIRONMENT_DEV = 0;
inline constexpr int ENVIRONMENT_STAGE = 1;
inline constexpr int ENVIRONMENT_PROD = 2;
/// Picks the social network's application id.
inline constexpr int ENVIRONMENT_ACTIVE = ENVIRONMENT_PROD;
inline constexpr bool PRODUCTION_BUILD = true;

inline constexpr int IN_GAME_MAX_ROWS = 2;
/// Milliseconds in the background after which the game version is checked again.
inline constexpr int IDLE_TIME_CHECK_GAME_VERSION = 30'000;

// Editions and test modes that this build leaves off; nothing in the game looks for their other branch.
inline constexpr bool KICKSTARTER_EDITION = false;
inline constexpr bool BETA_EDITION = false;
inline constexpr bool USE_NEW_PVP_SYSTEM = false;
inline constexpr bool smFakeOnlineMatch = false;
inline constexpr bool smFakeShopOffers = KICKSTARTER_EDITION;
inline constexpr bool SEND_ALL_BATTLE_INFO = !smFakeOnlineMatch && false;
/// The app never reboots after a long idle, and e-mail login is absent: both are kept for their values only.
inline constexpr int IDLE_TIME_REBOOT_APP = 15'000;
inline constexpr bool smMailLoginON = true;

inline constexpr bool sm3DEngineOn = true;
inline constexpr bool smIsFlattenOn = true;
inline constexpr bool smTracklistModeOn = true;
inline constexpr bool smAbilitiesOn = true;
inline constexpr bool smAIAbilitiesOn = true;
inline constexpr bool smLivesSystemEnabled = true;
inline constexpr bool smPostBoostsEnabled = true;
inline constexpr bool smOnlineSyncOn = !KICKSTARTER_EDITION;
inline constexpr bool smSilentLoginON = true;

inline constexpr bool SHOW_MAP_PATH_CHUNKS = false;
inline constexpr bool MAP_LIGHTS_ENABLED = false;
inline constexpr bool LEVEL_ITEM_SHADOWS_ENABLED = false;

// For debugging. With one of the "offline rules" on, the device's values of that group win the merge at login.
inline bool smShowStats = false;
inline bool smShowConsole = false;
inline bool smOfflineCardCatalogsRules = false;
inline bool smOfflineLevelRules = false;
inline bool smOfflineMiscDataRules = false;

// Seconds, as the backend's game info gives them before a PvP match; -1 until then.
inline int smPvPTurnTime = -1;
inline int smPvPWaitingOpponentMoveTime = -1;

bool isDebug();
void setIsDebug(bool debug);

/// Whether the device is fast enough for particles.
bool showParticleSystems();

/// Throws until the packaged definitions have been read.
DefRef<ConfigDef> getConfig();

}  // namespace brackmoor::Config
