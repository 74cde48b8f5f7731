/*
 * A static registry that connects the game's long-lived objects, so that code can reach a manager
 * without being handed it. Entries arrive in phases that follow start-up: the application and
 * resources, the packaged rules and player services, then the on-demand rules with the battle
 * managers. A getter called before its phase finds nothing, so the order in which Main registers
 * entries matters as much as the entries themselves. Some entries are swapped while the game runs,
 * above all the player data and the current screen, so look them up at the time of use.
 */
#pragma once

#include "platform/core/Object.h"

namespace brackmoor {

// Declarations are enough for the Ref signatures below, which keeps the managers' headers out of
// every user of the registry. A source file that calls a method on an entry must include that
// manager's own header as well, as Main.cpp does.
class AIMovementsDefMng;
class AbilitiesDefMng;
class AbilitiesMng;
class ActionsDefMng;
class AttachmentsDefMng;
class BackgroundDefMng;
class BattleEngine;
class BoostsDefMng;
class BoostsMng;
class CardDefMng;
class CategoriesDefMng;
class ComicMng;
class ComicStripsDefMng;
class ConfigDefMng;
class ConversationsDefMng;
class ConversationsMng;
class DailyRewardsDefMng;
class DeckSlotDefMng;
class EditionsDefMng;
class FactionsDefMng;
class GameModesDefMng;
class GameScoreDefMng;
class HeroCharacterDefMng;
class KDCardAnimsMng;
class KDCardsMng;
class KDDownloaderMng;
class KDFacebookPlugin;
class KDPopupMng;
class KDResourceMng;
class KDSoundFXMng;
class KickstarterBackerDefMng;
class LevelDefMng;
class LogPanel;
class Main;
class MapsDefMng;
class PacksDefMng;
class PortraitsDefMng;
class RanksDefMng;
class RaritiesDefMng;
class ResourceDefMng;
class RestrictionsDefMng;
class RewardsDefMng;
class ScoreMng;
class Screen;
class ServerConnection;
class ShopBoostDefMng;
class SubCategoriesDefMng;
class SubCategoriesMng;
class TargetMng;
class TextParticlesMng;
class TurnScoresDefMng;
class TutorialDefMng;
class TutorialMng;
class UnitsDefMng;
class UserDataMng;

/// Where the long-lived objects of the game find each other. The registry makes nothing itself and keeps alive
/// whatever it is given. A getter answers an empty Ref until its entry is registered; registering again replaces it.
class InstanceMng {
public:
    InstanceMng() = delete;

    /// The engine of the current screen; none outside a battle.
    static Ref<BattleEngine> getBattleEngine();

    /// Lets go of every entry, when the game shuts down.
    static void clear();

    // From start-up on.
    static Ref<Main> getApplication();
    // Must be registered before any texture folder is queued, since the queueing code in Main.cpp
    // uses the answer without testing it.
    static Ref<KDResourceMng> getResourcesMng();
    // Called from Main::init, which a reboot does not repeat, so the same application stays
    // registered until `clear`.
    static void registerApplication(Ref<Main> entry);
    // Called each time the 2D stage is set up, so a reboot replaces the manager.
    static void registerResourcesMng(Ref<KDResourceMng> entry);

    // From the title screen on: the packaged rules.
    static Ref<ConfigDefMng> getConfigDefMng();
    // Getter names and type names do not always match in number: this one answers a CardDefMng,
    // and `getLevelsDefMng` a LevelDefMng. Search for both spellings when tracing uses.
    static Ref<CardDefMng> getCardsDefMng();
    static Ref<ActionsDefMng> getActionsDefMng();
    static Ref<AttachmentsDefMng> getAttachmentsDefMng();
    static Ref<UnitsDefMng> getUnitsDefMng();
    static Ref<RaritiesDefMng> getRaritiesDefMng();
    static Ref<LevelDefMng> getLevelsDefMng();
    static Ref<GameModesDefMng> getGameModesDefMng();
    static Ref<MapsDefMng> getMapsDefMng();
    static Ref<BoostsDefMng> getBoostsDefMng();
    static Ref<RanksDefMng> getRanksDefMng();
    static Ref<RewardsDefMng> getRewardsDefMng();
    static Ref<PacksDefMng> getPacksDefMng();
    static Ref<TutorialDefMng> getTutorialDefMng();
    static Ref<AbilitiesDefMng> getAbilitiesDefMng();
    static Ref<ResourceDefMng> getResourceDefMng();

    static void registerConfigDefMng(Ref<ConfigDefMng> entry);
    static void registerCardsDefMng(Ref<CardDefMng> entry);
    static void registerActionsDefMng(Ref<ActionsDefMng> entry);
    static void registerAttachmentsDefMng(Ref<AttachmentsDefMng> entry);
    static void registerUnitsDefMng(Ref<UnitsDefMng> entry);
    static void registerRaritiesDefMng(Ref<RaritiesDefMng> entry);
    static void registerLevelsDefMng(Ref<LevelDefMng> entry);
    static void registerGameModesDefMng(Ref<GameModesDefMng> entry);
    static void registerMapsDefMng(Ref<MapsDefMng> entry);
    static void registerBoostsDefMng(Ref<BoostsDefMng> entry);
    static void registerRanksDefMng(Ref<RanksDefMng> entry);
    static void registerRewardsDefMng(Ref<RewardsDefMng> entry);
    static void registerPacksDefMng(Ref<PacksDefMng> entry);
    static void registerTutorialDefMng(Ref<TutorialDefMng> entry);
    static void registerAbilitiesDefMng(Ref<AbilitiesDefMng> entry);
    static void registerResourceDefMng(Ref<ResourceDefMng> entry);

    // From the title screen on. The player data is replaced at login.
    static Ref<KDPopupMng> getPopupMng();
    // An online login registers a new manager built from the old one. A Ref or an owner fetched
    // before the login therefore still belongs to the earlier manager, and code that runs across a
    // login has to ask again.
    static Ref<UserDataMng> getUserDataMng();
    // The connection handlers in Main test this for an empty Ref, because the monitor's report and
    // the registration are independent events. The steps after a successful login use it untested.
    static Ref<ServerConnection> getServerConnection();
    // Has to be registered before an online login succeeds: the switch to online player data asks
    // it at once whether a session is open.
    static Ref<KDFacebookPlugin> getFacebookPlugin();
    // Main::shutDown disposes the registered popup manager but does not empty the entry; the next
    // start registers a fresh one.
    static void registerPopupMng(Ref<KDPopupMng> entry);
    // The offline manager has to be here before Main::applySoundSettings runs, which reads the
    // owner's music and sound flags from it.
    static void registerUserDataMng(Ref<UserDataMng> entry);
    static void registerServerConnection(Ref<ServerConnection> entry);
    static void registerFacebookPlugin(Ref<KDFacebookPlugin> entry);

    // Replaced by every screen. While a screen is being built, the current screen is still the one before.
    static Ref<LogPanel> getLogPanel();
    // Empty after Main::shutDown and before the first screen, so callers test the answer before
    // using it.
    static Ref<Screen> getCurrentScreen();
    // Passing nullptr empties an entry. Main::shutDown does so for the log panel and the current
    // screen.
    static void registerLogPanel(Ref<LogPanel> entry);
    // Registering does not unload the screen that was there. Main::shutDown calls `unload` itself
    // first, while the screen can still be found here.
    static void registerCurrentScreen(Ref<Screen> entry);

    // From the first map or PvP battle on: the on-demand rules.
    static Ref<CategoriesDefMng> getCategoriesDefMng();
    // To learn whether this phase is complete, ask Main::areOnDemandDefinitionsInitialized rather
    // than testing a getter: Main::shutDown resets that flag but does not clear the whole
    // registry.
    static Ref<EditionsDefMng> getEditionsDefMng();
    static Ref<FactionsDefMng> getFactionsDefMng();
    static Ref<SubCategoriesDefMng> getSubCategoriesDefMng();
    static Ref<RestrictionsDefMng> getRestrictionsDefMng();
    static Ref<BackgroundDefMng> getBackgroundDefMng();
    static Ref<AIMovementsDefMng> getAIMovementsDefMng();
    static Ref<GameScoreDefMng> getGameScoresDefMng();
    static Ref<TurnScoresDefMng> getTurnScoresDefMng();
    static Ref<ShopBoostDefMng> getShopBoostsDefMng();
    static Ref<HeroCharacterDefMng> getHeroCharactersDefMng();
    static Ref<ConversationsDefMng> getConversationsDefMng();
    static Ref<ComicStripsDefMng> getComicStripsDefMng();
    static Ref<DeckSlotDefMng> getDeckSlotsDefMng();
    static Ref<PortraitsDefMng> getPortraitsDefMng();
    static Ref<DailyRewardsDefMng> getDailyRewardsDefMng();

    static void registerCategoriesDefMng(Ref<CategoriesDefMng> entry);
    static void registerEditionsDefMng(Ref<EditionsDefMng> entry);
    static void registerFactionsDefMng(Ref<FactionsDefMng> entry);
    static void registerSubCategoriesDefMng(Ref<SubCategoriesDefMng> entry);
    static void registerRestrictionsDefMng(Ref<RestrictionsDefMng> entry);
    static void registerBackgroundDefMng(Ref<BackgroundDefMng> entry);
    static void registerAIMovementsDefMng(Ref<AIMovementsDefMng> entry);
    static void registerGameScoresDefMng(Ref<GameScoreDefMng> entry);
    static void registerTurnScoresDefMng(Ref<TurnScoresDefMng> entry);
    static void registerShopBoostsDefMng(Ref<ShopBoostDefMng> entry);
    static void registerHeroCharactersDefMng(Ref<HeroCharacterDefMng> entry);
    static void registerConversationsDefMng(Ref<ConversationsDefMng> entry);
    static void registerComicStripsDefMng(Ref<ComicStripsDefMng> entry);
    static void registerDeckSlotsDefMng(Ref<DeckSlotDefMng> entry);
    static void registerPortraitsDefMng(Ref<PortraitsDefMng> entry);
    static void registerDailyRewardsDefMng(Ref<DailyRewardsDefMng> entry);

    // From the first map or PvP battle on: the managers.
    static Ref<TextParticlesMng> getTextParticlesMng();
    static Ref<KDCardAnimsMng> getCardAnimsMng();
    static Ref<AbilitiesMng> getAbilitiesMng();
    static Ref<ScoreMng> getScoreMng();
    static Ref<SubCategoriesMng> getSubCategoriesMng();
    static Ref<TargetMng> getTargetMng();
    static Ref<BoostsMng> getBoostsMng();
    static Ref<TutorialMng> getTutorialMng();
    static Ref<ConversationsMng> getConversationsMng();
    // Stays empty in an edition without the comic, where Main::initializeManagers skips the
    // registration, so test the answer.
    static Ref<ComicMng> getComicsMng();
    static Ref<KDCardsMng> getCardsMng();
    static Ref<KDSoundFXMng> getSoundFXMng();

    // Main::initializeManagers makes and registers the managers one at a time, in a fixed order. A
    // constructor that looks up a manager made after it gets an empty Ref on the first run, or the
    // previous run's object after a reboot.
    static void registerTextParticlesMng(Ref<TextParticlesMng> entry);
    static void registerCardAnimsMng(Ref<KDCardAnimsMng> entry);
    static void registerAbilitiesMng(Ref<AbilitiesMng> entry);
    static void registerScoreMng(Ref<ScoreMng> entry);
    static void registerSubCategoriesMng(Ref<SubCategoriesMng> entry);
    static void registerTargetMng(Ref<TargetMng> entry);
    static void registerBoostsMng(Ref<BoostsMng> entry);
    static void registerTutorialMng(Ref<TutorialMng> entry);
    static void registerConversationsMng(Ref<ConversationsMng> entry);
    static void registerComicsMng(Ref<ComicMng> entry);
    static void registerCardsMng(Ref<KDCardsMng> entry);
    static void registerSoundFXMng(Ref<KDSoundFXMng> entry);

    // Replaced each time the credits open.
    static Ref<KickstarterBackerDefMng> getKickstarterBackersDefMng();
    static void registerKickstarterBackersDefMng(Ref<KickstarterBackerDefMng> entry);

    // Only in editions that download their assets.
    static Ref<KDDownloaderMng> getDownloaderMng();
    static void registerDownloaderMng(Ref<KDDownloaderMng> entry);
};

}  // namespace brackmoor
