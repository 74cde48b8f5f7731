/*
 * Gives one compile-time spelling to the strings by which screens, images, filters and sounds are
 * named, plus a few numbers for drawing. Each constant is an inline variable, so the sources that
 * include it share one object, and it is set before any dynamic initialiser runs, so static
 * objects elsewhere can read it. The strings are plain char pointers: == between two of them
 * compares addresses, so compare the text through std::string_view or strcmp.
 */
#pragma once

/// The names that screens, popups and managers must agree on. An asset's name is its file name without extension.
namespace brackmoor::Constants {

// Screen ids. A screen's asset folder carries its id.
inline constexpr const char* MENU_SCREEN_NAME = "menuScreen";
inline constexpr const char* MAP_SCREEN_NAME = "mapScreen";
inline constexpr const char* DECK_BUILDER_SCREEN_NAME = "deckBuilderScreen";
inline constexpr const char* SHOP_SCREEN_NAME = "shopScreen";
inline constexpr const char* PVP_SCREEN_NAME = "pvpScreen";
// This id is also the start of the next one, so a prefix or substring test for battleScreen
// accepts battleScreenPvP too. Telling the two apart takes a comparison of the full text.
inline constexpr const char* BATTLE_SCREEN_NAME = "battleScreen";
inline constexpr const char* BATTLE_SCREEN_PVP_NAME = "battleScreenPvP";

// Backgrounds.
inline constexpr const char* LOADING_BG_NAME = "bg_loading";
inline constexpr const char* MENU_BG_NAME = "bg_menu";
inline constexpr const char* DECK_BUILDER_BG_NAME = "bg_deck_builder";
inline constexpr const char* DECK_BUILDER_RIGHT_BG_NAME = "bg_deck_builder_right";
inline constexpr const char* SHOP_BG_NAME = "bg_shop";
inline constexpr const char* PVP_BG_NAME = "bg_pvp";

// Popup panels.
inline constexpr const char* STD_POPUP_BG_NAME = "popup_bg_01";
inline constexpr const char* SOCIAL_POPUP_BG_NAME = "popup_social";
inline constexpr const char* SHOP_ITEM_POPUP = "pack_zoom_pannel";
inline constexpr const char* OPEN_PACK_POPUP = "bg_open_shop_pack";
inline constexpr const char* POPUP_BG_M_NAME = "popup_bg_02";
inline constexpr const char* DOWNLOAD_POPUP = "download_popup";

// Buttons and icons.
inline constexpr const char* ACCEPT_BUTTON_UP_NAME = "accept_button_up";
inline constexpr const char* ACCEPT_BUTTON_DOWN_NAME = "accept_button_down";
inline constexpr const char* ACCEPT_BUTTON_XL_UP_NAME = "accept_button_xl_up";
inline constexpr const char* ACCEPT_BUTTON_XL_DOWN_NAME = "accept_button_xl_down";
// UP stands in this constant's name but not in its value, and no DOWN constant goes with it. A
// pressed image can't be derived by swapping up for down in the string, as it could be for
// accept_button_up.
inline constexpr const char* ACCEPT_GREEN_BUTTON_UP_NAME = "accept_button_green";
inline constexpr const char* KEEP_PLAYING_BUTTON_UP_NAME = "keep_playing_button";
inline constexpr const char* CLOSE_BUTTON_UP_NAME = "close_button_up";
inline constexpr const char* CLOSE_BUTTON_DOWN_NAME = "close_button_down";
inline constexpr const char* SAVE_BUTTON_NAME = "save_button";
inline constexpr const char* BACK_BUTTON_NAME = "back_button";
inline constexpr const char* EDIT_BUTTON_NAME = "edit_button";
inline constexpr const char* RECYCLE_BUTTON_UP_NAME = "recycle_button_up";
inline constexpr const char* RECYCLE_BUTTON_DOWN_NAME = "recycle_button_down";
inline constexpr const char* NEXT_BUTTON_NAME = "next_button";
inline constexpr const char* PREV_BUTTON_NAME = "prev_button";
inline constexpr const char* PROMOTE_CARD_BUTTON = "promote_button";
inline constexpr const char* SOCIAL_SHARE_BUTTON = "social_blue_button_small";
inline constexpr const char* SOCIAL_SHARE_ICON_BUTTON = "facebook_icon_share_small";
inline constexpr const char* BLUE_BUTTON_NAME = "social_blue_button";
inline constexpr const char* FB_ICON_SMALL_NAME = "facebook_icon_small";
/// The mark over a card in its summon cooldown.
inline constexpr const char* DISABLED_ICON_NAME = "disabled_icon";

// Cards and sockets.
inline constexpr const char* SOCKET_ACTION_DECK = "socket_action_deck";
inline constexpr const char* SOCKET_CARD_ATTACHMENTS = "socket_white";
// Upper case, unlike the _xl inside accept_button_xl_up, so the XL button names above can't be
// built from this piece.
inline constexpr const char* XL_PREFIX_NAME = "_XL";

// Keys of Filters::requestFilter.
inline constexpr const char* FILTER_DROPSHADOW = "dropshadow";
inline constexpr const char* FILTER_DROPSHADOW_CARD_BACK = "dropshadowCardBack";
inline constexpr const char* FILTER_GLOW_GREEN = "glowGreen";
inline constexpr const char* FILTER_GLOW_YELLOW = "glowYellow";
inline constexpr const char* FILTER_GLOW_BLUE = "glowBlue";
inline constexpr const char* FILTER_GLOW_RED = "glowRed";
// Has the same text as FILTER_GLOW_RED, so a request by either name asks for the same key.
// Changing one of the two constants leaves the other as it was.
inline constexpr const char* FILTER_GLOW_RED_XL = "glowRed";
inline constexpr const char* FILTER_GLOW_ORANGE = "glowOrange";
inline constexpr const char* FILTER_IDENTITY = "identity";
inline constexpr const char* FILTER_BLUR = "blur";
inline constexpr const char* FILTER_GRAYSCALE = "grayscale";
inline constexpr const char* FILTER_INVERT = "invert";
inline constexpr const char* FILTER_SATURATION = "saturation";
inline constexpr const char* FILTER_CONTRAST = "contrast";
inline constexpr const char* FILTER_BRIGHTNESS = "brightness";
inline constexpr const char* FILTER_HUE = "hue";

// Music and sounds.
inline constexpr const char* MUSIC_MAP_MENU = "track_06";
inline constexpr const char* SOUND_CLICK = "click";
inline constexpr const char* SOUND_PANEL_DOWN = "panel_down";
inline constexpr const char* SOUND_TYPEWRITER = "typewriter";
inline constexpr const char* SOUND_CARD_ZOOM_IN = "card_zoom_in";
inline constexpr const char* SOUND_CARD_TO_ACTION_DECK = "card_to_action_deck";
inline constexpr const char* SOUND_CARD_TO_BF = "card_to_bf";
inline constexpr const char* SOUND_SUPPORT_TO_ATTACK = "support_to_attack";
inline constexpr const char* SOUND_TURN_CHANGE = "turn_change";
inline constexpr const char* SOUND_ITEM_ATTACHED = "item_attached";
inline constexpr const char* SOUND_PROMOTE_CARD = "promote_card";
inline constexpr const char* SOUND_AIRPLANE_CRASH = "airplane_crash";
inline constexpr const char* SOUND_HEART_BEAT = "heart_beat";
inline constexpr const char* SOUND_HELP = "help";
inline constexpr const char* SOUND_CONVERSATION_RECEIVED = "conversation_block";
// Two events share one sound here: the value equals that of SOUND_CONVERSATION_RECEIVED. Code that
// is handed the string can't tell which event it came from.
inline constexpr const char* SOUND_AP_TAKEN = "conversation_block";
inline constexpr const char* SOUND_STAR_UNLOCKED = "star_unlocked";
inline constexpr const char* SOUND_VICTORY = "victory";
inline constexpr const char* SOUND_DEFEAT = "defeat";
inline constexpr const char* SOUND_UNFOLD_PACK = "unfold_pack";
inline constexpr const char* SOUND_UNFOLD_CARD = "unfold_card";
// In the rare and epic keys the rarity takes the place of card instead of following it:
// unfold_card, unfold_rare, unfold_epic. Appending a rarity to the plain key would give a name
// that isn't listed here.
inline constexpr const char* SOUND_UNFOLD_RARE_CARD = "unfold_rare";
inline constexpr const char* SOUND_UNFOLD_EPIC_CARD = "unfold_epic";
inline constexpr const char* SOUND_GOLD_SPENT = "cash";
inline constexpr const char* SOUND_ICON_ZOOM_ANIM = "icon_zoom_anim";
inline constexpr const char* SOUND_CHAT = "chat";
inline constexpr const char* SOUND_LEVER = "leverDB";
inline constexpr const char* SOUND_EXPLOSIONS = "explosions";
inline constexpr const char* SOUND_FLAMETHROWER = "flamethrower";
inline constexpr const char* SOUND_GUNSHOTS = "gunshots";

/// One degree in radians: what a spinner turns each frame.
inline constexpr double ROTATION_VALUE = 0.0174532925;

// Socket scales. Off the battlefield a socket takes half of its factor.
inline constexpr double BATTLEFIELD_DEFAULT_FACTOR = 1;
// Both factors are doubles although written as 1, so halving one yields 0.5, where integer
// division of 1 by 2 would yield 0. They are equal, so using one in place of the other shows no
// difference until either value changes.
inline constexpr double OUT_OF_BATTLEFIELD_DEFAULT_FACTOR = 1;

}  // namespace brackmoor::Constants
