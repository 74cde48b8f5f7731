/*
 * Reads the definition files and registers a catalogue for each with `InstanceMng`, in two stages.
 * The constructor reads what must be there from the start, and `onOnDemandDefsRead` reads the rest
 * once, later. Both go through `read`, which asks `mSource` for the root element, makes the
 * catalogue and hands it to its register function. Order matters in the first stage, because some
 * records rely on catalogues registered before them.
 */
#include "game/controller/rules/RulesMng.h"

#include <utility>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/AIMovementsDefMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/ComicStripsDefMng.h"
#include "game/controller/rules/ConversationsDefMng.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/controller/rules/DeckSlotDefMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/controller/rules/GameModesDefMng.h"
#include "game/controller/rules/GameScoreDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/RaritiesDefMng.h"
#include "game/controller/rules/ResourceDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/rules/ShopBoostDefMng.h"
#include "game/controller/rules/TurnScoresDefMng.h"
#include "game/controller/rules/TutorialDefMng.h"
#include "platform/core/Error.h"
#include "platform/storage/Files.h"

namespace brackmoor {

RulesMng::Source RulesMng::filesUnder(const std::filesystem::path& root) {
    // The function holds its own copy of the root, so it may outlive the argument. It looks at the
    // disk on each call: `levels` is sought as `definitions/levels.xml` and then in the other
    // folder, and the first file found wins.
    return [root](std::string_view name) -> std::optional<Xml> {
        for (const char* folder : {"definitions", "definitions_on_demand"}) {
            const auto file = root / folder / (std::string(name) + ".xml");
            if (std::filesystem::exists(file)) return Xml::parse(readFile(file), file.string());
        }
        // An absent file is no error at this point; it leads to an empty catalogue.
        return std::nullopt;
    };
}

RulesMng::RulesMng(Source source) : mSource(std::move(source)) {
    // Calls `mSource` through `read`, so the source must be in place before this.
    readDefaultDefs();
}

// The catalogue type is deduced from the register function, so a call names only the file and that
// function. A mistyped file name still compiles and registers an empty catalogue.
template <class Catalogue>
void RulesMng::read(std::string_view file, void (*registerCatalogue)(Ref<Catalogue>)) {
    registerCatalogue(make<Catalogue>(mSource(file)));
}

void RulesMng::readDefaultDefs() {
    // The configuration says how names are cased, so it comes first.
    read("config", InstanceMng::registerConfigDefMng);
    // An absent configuration file has only given an empty catalogue so far, so it is caught here,
    // before other records are read.
    if (!Config::getConfig()) fail("[RulesMng::readDefaultDefs] The configuration record is missing");

    // Card lists are cut to the caps of their rarities, so these come before levels, rewards and packs.
    InstanceMng::registerCardsDefMng(make<CardDefMng>());
    // `CardDefMng` can be registered ahead of these three because it fetches them only when it is
    // asked for a card.
    read("actions", InstanceMng::registerActionsDefMng);
    read("attachments", InstanceMng::registerAttachmentsDefMng);
    read("units", InstanceMng::registerUnitsDefMng);
    read("rarities", InstanceMng::registerRaritiesDefMng);

    read("levels", InstanceMng::registerLevelsDefMng);
    read("gameModes", InstanceMng::registerGameModesDefMng);
    read("maps", InstanceMng::registerMapsDefMng);
    read("boosts", InstanceMng::registerBoostsDefMng);
    read("ranks", InstanceMng::registerRanksDefMng);
    read("rewards", InstanceMng::registerRewardsDefMng);
    read("packs", InstanceMng::registerPacksDefMng);
    read("tutorial", InstanceMng::registerTutorialDefMng);
    read("abilities", InstanceMng::registerAbilitiesDefMng);
    read("resources", InstanceMng::registerResourceDefMng);
}

// The first call decides whether the comics are read; a later one with another `hasComic` changes
// nothing.
void RulesMng::onOnDemandDefsRead(bool hasComic) {
    // The flag is set before the reading starts, so a call made during it returns at once too.
    if (std::exchange(mOnDemandDefsRead, true)) return;

    read("categories", InstanceMng::registerCategoriesDefMng);
    read("editions", InstanceMng::registerEditionsDefMng);
    read("factions", InstanceMng::registerFactionsDefMng);
    read("subcategories", InstanceMng::registerSubCategoriesDefMng);
    read("restrictions", InstanceMng::registerRestrictionsDefMng);
    read("backgrounds", InstanceMng::registerBackgroundDefMng);
    read("AIMovements", InstanceMng::registerAIMovementsDefMng);
    read("gameScores", InstanceMng::registerGameScoresDefMng);
    read("turnScores", InstanceMng::registerTurnScoresDefMng);
    read("shopBoosts", InstanceMng::registerShopBoostsDefMng);
    read("heroes", InstanceMng::registerHeroCharactersDefMng);
    read("conversations", InstanceMng::registerConversationsDefMng);
    // Without a comic this stage registers no catalogue of strips at all, not even an empty one.
    if (hasComic) read("comicStrips", InstanceMng::registerComicStripsDefMng);
    read("deckSlots", InstanceMng::registerDeckSlotsDefMng);
    read("portraits", InstanceMng::registerPortraitsDefMng);
    read("dailyRewards", InstanceMng::registerDailyRewardsDefMng);
}

}  // namespace brackmoor
