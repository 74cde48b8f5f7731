/*
 * Keeps one instance per registered type, among them the managers, the application and the current
 * screen, and hands them out by type. A register function passes its argument to store, which puts
 * it in the smEntry slot of that type; the matching getter returns a copy of the slot, empty until
 * something is registered. Filling an empty slot also records a function that empties it again,
 * and clear runs those functions in the order they were recorded. The battle engine has no slot
 * and is fetched through the current screen. Nothing here locks, so registering or clearing must
 * not overlap with calls on another thread.
 */
#include "game/InstanceMng.h"

#include <utility>
#include <vector>

#include "game/screens/Screen.h"

namespace brackmoor {
namespace {

/// No two entries have the same type, so the type is the key.
template <class T>
Ref<T> smEntry;

// Each pointer empties one slot. The slots are separate variables of different types, so no loop
// could visit them directly; this list lets clear reach them without naming the types.
std::vector<void (*)()> smReleasers;

// T comes from the declared parameter type of the calling register function, not from the object's
// dynamic type. An object of a class derived from Screen arrives as Ref<Screen> and lands in the
// slot that getCurrentScreen reads; calling store with a Ref to the derived class would fill a
// slot that no getter looks at.
template <class T>
void store(Ref<T> entry) {
    // Replacing a live entry adds no releaser: three screens registered in a row leave one for
    // Screen. The push comes before the slot changes, so if it throws, the slot is as it was. The
    // lambda captures nothing, which is what lets it convert to a plain function pointer. Storing
    // an empty Ref and then a full one can record a second releaser, which then just empties an
    // empty slot.
    if (!smEntry<T>) smReleasers.push_back([] { smEntry<T> = {}; });
    smEntry<T> = std::move(entry);
}

}  // namespace

// The answer follows whatever screen is registered at the time of the call. Without a screen the
// result is an empty Ref, so test it before use, and don't keep it across a screen change if the
// new screen's engine is wanted.
Ref<BattleEngine> InstanceMng::getBattleEngine() {
    const auto screen = getCurrentScreen();
    return screen ? screen->getBattleEngine() : Ref<BattleEngine>();
}

// If A was recorded before B, A's slot is emptied while B's getter still returns B, so code run by
// A's release can reach B, but not the other way round. A second call in a row finds an empty
// list, and registering afterwards records new releasers, so the registry can be filled afresh.
void InstanceMng::clear() {
    // The exchange leaves an empty list behind before the first releaser runs. A destructor set
    // off by a release may register something, and that push must not grow the vector being
    // walked, which could invalidate the loop's iterators. A releaser recorded meanwhile waits for
    // the next clear.
    for (const auto release : std::exchange(smReleasers, {})) release();
}

// In this and the getters below, the type in the body must be the one the matching register
// function takes. The caller gets its own Ref, so a later registration or clear changes the slot
// but not what the caller holds.
Ref<Main> InstanceMng::getApplication() {
    return smEntry<Main>;
}
Ref<KDResourceMng> InstanceMng::getResourcesMng() {
    return smEntry<KDResourceMng>;
}
Ref<ConfigDefMng> InstanceMng::getConfigDefMng() {
    return smEntry<ConfigDefMng>;
}
Ref<CardDefMng> InstanceMng::getCardsDefMng() {
    return smEntry<CardDefMng>;
}
Ref<ActionsDefMng> InstanceMng::getActionsDefMng() {
    return smEntry<ActionsDefMng>;
}
Ref<AttachmentsDefMng> InstanceMng::getAttachmentsDefMng() {
    return smEntry<AttachmentsDefMng>;
}
Ref<UnitsDefMng> InstanceMng::getUnitsDefMng() {
    return smEntry<UnitsDefMng>;
}
Ref<RaritiesDefMng> InstanceMng::getRaritiesDefMng() {
    return smEntry<RaritiesDefMng>;
}
Ref<LevelDefMng> InstanceMng::getLevelsDefMng() {
    return smEntry<LevelDefMng>;
}
Ref<GameModesDefMng> InstanceMng::getGameModesDefMng() {
    return smEntry<GameModesDefMng>;
}
Ref<MapsDefMng> InstanceMng::getMapsDefMng() {
    return smEntry<MapsDefMng>;
}
Ref<BoostsDefMng> InstanceMng::getBoostsDefMng() {
    return smEntry<BoostsDefMng>;
}
Ref<RanksDefMng> InstanceMng::getRanksDefMng() {
    return smEntry<RanksDefMng>;
}
Ref<RewardsDefMng> InstanceMng::getRewardsDefMng() {
    return smEntry<RewardsDefMng>;
}
Ref<PacksDefMng> InstanceMng::getPacksDefMng() {
    return smEntry<PacksDefMng>;
}
Ref<TutorialDefMng> InstanceMng::getTutorialDefMng() {
    return smEntry<TutorialDefMng>;
}
// AbilitiesDefMng and AbilitiesMng are separate types with separate slots, so registering one
// leaves the other empty. The same goes for the Tutorial, Conversations, SubCategories and Boosts
// pairs.
Ref<AbilitiesDefMng> InstanceMng::getAbilitiesDefMng() {
    return smEntry<AbilitiesDefMng>;
}
Ref<ResourceDefMng> InstanceMng::getResourceDefMng() {
    return smEntry<ResourceDefMng>;
}
Ref<KDPopupMng> InstanceMng::getPopupMng() {
    return smEntry<KDPopupMng>;
}
Ref<UserDataMng> InstanceMng::getUserDataMng() {
    return smEntry<UserDataMng>;
}
Ref<ServerConnection> InstanceMng::getServerConnection() {
    return smEntry<ServerConnection>;
}
Ref<KDFacebookPlugin> InstanceMng::getFacebookPlugin() {
    return smEntry<KDFacebookPlugin>;
}
Ref<LogPanel> InstanceMng::getLogPanel() {
    return smEntry<LogPanel>;
}
Ref<Screen> InstanceMng::getCurrentScreen() {
    return smEntry<Screen>;
}
Ref<CategoriesDefMng> InstanceMng::getCategoriesDefMng() {
    return smEntry<CategoriesDefMng>;
}
Ref<EditionsDefMng> InstanceMng::getEditionsDefMng() {
    return smEntry<EditionsDefMng>;
}
Ref<FactionsDefMng> InstanceMng::getFactionsDefMng() {
    return smEntry<FactionsDefMng>;
}
Ref<SubCategoriesDefMng> InstanceMng::getSubCategoriesDefMng() {
    return smEntry<SubCategoriesDefMng>;
}
Ref<RestrictionsDefMng> InstanceMng::getRestrictionsDefMng() {
    return smEntry<RestrictionsDefMng>;
}
Ref<BackgroundDefMng> InstanceMng::getBackgroundDefMng() {
    return smEntry<BackgroundDefMng>;
}
Ref<AIMovementsDefMng> InstanceMng::getAIMovementsDefMng() {
    return smEntry<AIMovementsDefMng>;
}
Ref<GameScoreDefMng> InstanceMng::getGameScoresDefMng() {
    return smEntry<GameScoreDefMng>;
}
Ref<TurnScoresDefMng> InstanceMng::getTurnScoresDefMng() {
    return smEntry<TurnScoresDefMng>;
}
Ref<ShopBoostDefMng> InstanceMng::getShopBoostsDefMng() {
    return smEntry<ShopBoostDefMng>;
}
Ref<HeroCharacterDefMng> InstanceMng::getHeroCharactersDefMng() {
    return smEntry<HeroCharacterDefMng>;
}
Ref<ConversationsDefMng> InstanceMng::getConversationsDefMng() {
    return smEntry<ConversationsDefMng>;
}
Ref<ComicStripsDefMng> InstanceMng::getComicStripsDefMng() {
    return smEntry<ComicStripsDefMng>;
}
Ref<DeckSlotDefMng> InstanceMng::getDeckSlotsDefMng() {
    return smEntry<DeckSlotDefMng>;
}
Ref<PortraitsDefMng> InstanceMng::getPortraitsDefMng() {
    return smEntry<PortraitsDefMng>;
}
Ref<DailyRewardsDefMng> InstanceMng::getDailyRewardsDefMng() {
    return smEntry<DailyRewardsDefMng>;
}
Ref<TextParticlesMng> InstanceMng::getTextParticlesMng() {
    return smEntry<TextParticlesMng>;
}
Ref<KDCardAnimsMng> InstanceMng::getCardAnimsMng() {
    return smEntry<KDCardAnimsMng>;
}
Ref<AbilitiesMng> InstanceMng::getAbilitiesMng() {
    return smEntry<AbilitiesMng>;
}
Ref<ScoreMng> InstanceMng::getScoreMng() {
    return smEntry<ScoreMng>;
}
Ref<SubCategoriesMng> InstanceMng::getSubCategoriesMng() {
    return smEntry<SubCategoriesMng>;
}
Ref<TargetMng> InstanceMng::getTargetMng() {
    return smEntry<TargetMng>;
}
Ref<BoostsMng> InstanceMng::getBoostsMng() {
    return smEntry<BoostsMng>;
}
Ref<TutorialMng> InstanceMng::getTutorialMng() {
    return smEntry<TutorialMng>;
}
Ref<ConversationsMng> InstanceMng::getConversationsMng() {
    return smEntry<ConversationsMng>;
}
Ref<ComicMng> InstanceMng::getComicsMng() {
    return smEntry<ComicMng>;
}
Ref<KDCardsMng> InstanceMng::getCardsMng() {
    return smEntry<KDCardsMng>;
}
Ref<KDSoundFXMng> InstanceMng::getSoundFXMng() {
    return smEntry<KDSoundFXMng>;
}
Ref<KickstarterBackerDefMng> InstanceMng::getKickstarterBackersDefMng() {
    return smEntry<KickstarterBackerDefMng>;
}
Ref<KDDownloaderMng> InstanceMng::getDownloaderMng() {
    return smEntry<KDDownloaderMng>;
}

// Taking the Ref by value lets the caller choose between copying its reference in and moving it
// in. Registering again replaces the entry without notice, and code that fetched the earlier one
// still holds that one.
void InstanceMng::registerApplication(Ref<Main> entry) {
    store(std::move(entry));
}
void InstanceMng::registerResourcesMng(Ref<KDResourceMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerConfigDefMng(Ref<ConfigDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerCardsDefMng(Ref<CardDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerActionsDefMng(Ref<ActionsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerAttachmentsDefMng(Ref<AttachmentsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerUnitsDefMng(Ref<UnitsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerRaritiesDefMng(Ref<RaritiesDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerLevelsDefMng(Ref<LevelDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerGameModesDefMng(Ref<GameModesDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerMapsDefMng(Ref<MapsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerBoostsDefMng(Ref<BoostsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerRanksDefMng(Ref<RanksDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerRewardsDefMng(Ref<RewardsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerPacksDefMng(Ref<PacksDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerTutorialDefMng(Ref<TutorialDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerAbilitiesDefMng(Ref<AbilitiesDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerResourceDefMng(Ref<ResourceDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerPopupMng(Ref<KDPopupMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerUserDataMng(Ref<UserDataMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerServerConnection(Ref<ServerConnection> entry) {
    store(std::move(entry));
}
void InstanceMng::registerFacebookPlugin(Ref<KDFacebookPlugin> entry) {
    store(std::move(entry));
}
void InstanceMng::registerLogPanel(Ref<LogPanel> entry) {
    store(std::move(entry));
}
// Also changes what getBattleEngine returns from the next call on. While the slot stays filled,
// Screen keeps its place in the release order: if it was recorded before ScoreMng, a fifth screen
// is still released before ScoreMng.
void InstanceMng::registerCurrentScreen(Ref<Screen> entry) {
    store(std::move(entry));
}
void InstanceMng::registerCategoriesDefMng(Ref<CategoriesDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerEditionsDefMng(Ref<EditionsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerFactionsDefMng(Ref<FactionsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerSubCategoriesDefMng(Ref<SubCategoriesDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerRestrictionsDefMng(Ref<RestrictionsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerBackgroundDefMng(Ref<BackgroundDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerAIMovementsDefMng(Ref<AIMovementsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerGameScoresDefMng(Ref<GameScoreDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerTurnScoresDefMng(Ref<TurnScoresDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerShopBoostsDefMng(Ref<ShopBoostDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerHeroCharactersDefMng(Ref<HeroCharacterDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerConversationsDefMng(Ref<ConversationsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerComicStripsDefMng(Ref<ComicStripsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerDeckSlotsDefMng(Ref<DeckSlotDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerPortraitsDefMng(Ref<PortraitsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerDailyRewardsDefMng(Ref<DailyRewardsDefMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerTextParticlesMng(Ref<TextParticlesMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerCardAnimsMng(Ref<KDCardAnimsMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerAbilitiesMng(Ref<AbilitiesMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerScoreMng(Ref<ScoreMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerSubCategoriesMng(Ref<SubCategoriesMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerTargetMng(Ref<TargetMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerBoostsMng(Ref<BoostsMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerTutorialMng(Ref<TutorialMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerConversationsMng(Ref<ConversationsMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerComicsMng(Ref<ComicMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerCardsMng(Ref<KDCardsMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerSoundFXMng(Ref<KDSoundFXMng> entry) {
    store(std::move(entry));
}
void InstanceMng::registerKickstarterBackersDefMng(Ref<KickstarterBackerDefMng> entry) {
    store(std::move(entry));
}
// A new kind of entry needs a getter and a register function with the same Ref type, while store
// and clear stay as they are. The type must differ from the others; a using alias of an existing
// type names the same slot and would overwrite its entry.
void InstanceMng::registerDownloaderMng(Ref<KDDownloaderMng> entry) {
    store(std::move(entry));
}

}  // namespace brackmoor
