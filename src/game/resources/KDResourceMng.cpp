/*
 * Turns the names of folders, cards, maps and screens into asset paths, load requests and objects.
 * On-demand paths go through AssetPaths::root and then getFileFromStorage, which a subclass
 * supplies, so the code here does not depend on where the files lie. Folders go straight into the
 * asset manager's queue, while card pictures are entered with the current screen, which must
 * therefore exist when they are asked for. Fonts are shared static fields that the constructor
 * fills for the device's scale.
 */
#include "game/resources/KDResourceMng.h"

#include <map>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/screens/battle/KDBattleScreenPvP.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "game/screens/pvp/KDPvPScreen.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/utils/Utils.h"
#include "game/view/battle/hud/KDTurnsCounter.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/cards/KDCardShadow.h"
#include "platform/storage/Files.h"

namespace brackmoor {

namespace {

// Gives each screen type a plain function of the ScreenClass signature. Taking its address makes
// nothing yet; the screen is made when the pointer is called.
template <class T>
Ref<Screen> makeScreen() {
    return make<T>();
}

// The map is created on first use and shared by the static save and get methods, so it needs no
// manager instance and outlives the screens.
std::map<int, Ref<MapLayout>>& getMapLayouts() {
    static std::map<int, Ref<MapLayout>> layouts;
    return layouts;
}

void addToCurrentScreen(const std::string& name, ResourceType type) {
    InstanceMng::getCurrentScreen()->addResourceToLoad(name, type);
}

}  // namespace

KDResourceMng::KDResourceMng() {
    // The scale name is appended without a separator: with "2x", "gold" would become
    // "game_font_gold2x".
    const auto font = [](const std::string& style) { return "game_font_" + style + Layout::getScaleName(); };
    FONT_STD = font("white");
    FONT_STD_ORANGE = font("orange");
    FONT_STD_GREEN = font("green");
    FONT_STD_GOLD = font("gold");
    FONT_STD_BLUE = font("blue");
    FONT_STD_RED = font("red");
    FONT_STD_COMIC = font("comic");
    FONT_STD_DESC = font("desc");
    FONT_STD_NUM_WHITE = font("num_white");
    FONT_STD_NUM_GOLD = font("num_gold");
    FONT_STD_NUM_GREEN = font("num_green");
    FONT_STD_NUM_BLUE = font("num_blue");
    FONT_STD_NUM_RED = font("num_red");
    FONT_1942 = font("1942_black");

    // The cast cuts off the fraction: at a factor of 0.5, 25 gives 12.5 and so 12, and 22.5 gives
    // 11.
    const auto size = [](double base) { return static_cast<int>(base * Layout::getFontReducedFactor()); };
    FONT_STD_TITLE_SIZE = size(40);
    FONT_STD_SUBTITLE_SIZE = size(30);
    FONT_STD_DEFAULT_SIZE = size(25);
    FONT_STD_SEMI_SMALL_SIZE = size(22.5);
    FONT_STD_SMALL_SIZE = size(20);
    FONT_STD_XSMALL_SIZE = size(15);
    FONT_1942_TITLE_SIZE = size(35);
    FONT_1942_SUBTITLE_SIZE = size(30);
    FONT_1942_SMALL_SIZE = size(20);
}

std::vector<std::string> KDResourceMng::getSoundTrack() const {
    std::vector<std::string> tracks;
    // The audio prefix gets no device folder, so the path is "audio_on_demand/soundtrack"
    // everywhere. The result holds asset names, not paths.
    for (const auto& file : listFolder(getFileFromStorage(AssetPaths::root(AssetPaths::PREFIX_AUDIO) + "soundtrack"))) {
        tracks.push_back(AssetManager::getAssetName(file));
    }
    Utils::shuffle(tracks);
    return tracks;
}

std::string KDResourceMng::get3DObjectsPath() const {
    return "3D/models/obj/";
}

std::string KDResourceMng::getExternalSWFPath() const {
    return "swf/" + Layout::getScaleName() + "/";
}

void KDResourceMng::addFolderResourcesToLoad(const std::string& folder) const {
    // An empty name would leave just the prefix, and everything below it would be queued.
    if (folder.empty()) return;
    for (const auto* prefix : {AssetPaths::PREFIX_TEXTURE, AssetPaths::PREFIX_AUDIO}) {
        Root::assets()->enqueue(getFileFromStorage(AssetPaths::root(prefix) + folder));
    }
}

void KDResourceMng::removeResourcesFromFolder(const std::string& folder) const {
    if (folder.empty()) return;
    for (const auto* prefix : {AssetPaths::PREFIX_TEXTURE, AssetPaths::PREFIX_AUDIO}) {
        Root::assets()->removeAssetsFromFolder(getFileFromStorage(AssetPaths::root(prefix) + folder));
    }
    Screen::removeSpecialScreenResources(folder);
}

void KDResourceMng::loadCardImagesByCatalog(const CardCatalog& cards, bool withBG) const {
    if (!withBG) return;
    // One picture serves all copies of a card, so the count is ignored.
    for (const auto& [sku, count] : cards) loadCardBGResource(InstanceMng::getCardsDefMng()->getDefBySku(sku));
}

void KDResourceMng::loadCardImagesByArray(std::span<const std::string> entries, bool withBG) const {
    if (!withBG) return;
    for (const auto& entry : entries) {
        loadCardBGResource(InstanceMng::getCardsDefMng()->getDefBySku(splitPair(entry).first));
    }
}

void KDResourceMng::loadCardImagesByCardDef(DefRef<CardDef> card, bool withXL, bool withShopSocket, bool withBG) const {
    // The XL and shop branches call the card directly, so null has to be turned away here and not
    // just in loadCardBGResource.
    if (!card) return;
    if (withBG) loadCardBGResource(card);
    if (withXL) {
        addToCurrentScreen("cards/" + card->getBGXLImageName(), Screen::TYPE_TEXTURE_JPG);
        addToCurrentScreen("framesXL/" + card->getCompositeTierFrameName(true), Screen::TYPE_TEXTURE_PNG);
    }
    if (withShopSocket) addToCurrentScreen("popups/" + card->getRarityShopSocketBGName(), Screen::TYPE_TEXTURE_PNG);
}

void KDResourceMng::loadCardBGResource(DefRef<CardDef> card) const {
    // Loaded textures are looked up by the bare image name; the "cards/" folder belongs only to
    // the path of the file to load.
    if (!card || Root::assets()->hasTexture(card->getBGImageName())) return;
    addToCurrentScreen("cards/" + card->getBGImageName(), Screen::TYPE_TEXTURE_JPG);
}

void KDResourceMng::saveMapSWF(const Ref<MapLayout>& layout, int mapIndex) {
    getMapLayouts().try_emplace(mapIndex, layout);
}

Ref<MapLayout> KDResourceMng::getMapSWF(int mapIndex) {
    // Uses find and not the index operator, which would insert a null for an unknown map;
    // saveMapSWF would then keep that null, as try_emplace never replaces an entry.
    const auto found = getMapLayouts().find(mapIndex);
    return found == getMapLayouts().end() ? nullptr : found->second;
}

ScreenClass KDResourceMng::getScreenClassByName(std::string_view name) const {
    if (name == Constants::MENU_SCREEN_NAME) return &makeScreen<KDMenuScreen>;

    if (name == Constants::MAP_SCREEN_NAME) return &makeScreen<KDMapScreen>;

    if (name == Constants::BATTLE_SCREEN_NAME) return &makeScreen<KDBattleScreen>;

    if (name == Constants::DECK_BUILDER_SCREEN_NAME) return &makeScreen<KDDeckBuilderScreen>;

    if (name == Constants::SHOP_SCREEN_NAME) return &makeScreen<KDShopScreen>;

    if (name == Constants::PVP_SCREEN_NAME) return &makeScreen<KDPvPScreen>;

    if (name == Constants::BATTLE_SCREEN_PVP_NAME) return &makeScreen<KDBattleScreenPvP>;

    // The names are compared exactly, and callers have to test for null before they call the
    // result.
    return nullptr;
}

Ref<KDCardShadow> KDResourceMng::createCardShadow(KDCard& card) const {
    return make<KDCardShadow>(card);
}

Ref<KDBattlefieldUserPortrait> KDResourceMng::createUserBattlefieldPortrait(bool isOwner, const std::string& levelSku,
                                                                            const std::string& heroSku,
                                                                            bool isInfoPortrait) const {
    return make<KDBattlefieldUserPortrait>(isOwner, levelSku, heroSku, isInfoPortrait);
}

Ref<KDTurnsCounter> KDResourceMng::createTurnsCounter() const {
    return make<KDTurnsCounter>();
}

}  // namespace brackmoor
