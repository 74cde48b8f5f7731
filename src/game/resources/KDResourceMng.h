#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/rules/DefRef.h"
#include "game/utils/CardCatalog.h"
#include "platform/core/Object.h"

namespace brackmoor {

class CardDef;
class KDBattlefieldUserPortrait;
class KDCard;
class KDCardShadow;
class KDTurnsCounter;
class MapLayout;
class Screen;

/// Makes a screen of one class.
using ScreenClass = Ref<Screen> (*)();

/// Knows what the game's files are called and where they lie. It only queues: whoever asks starts the load.
class KDResourceMng : public Object {
public:
    // Bitmap fonts and their sizes on this device. They are empty until the manager has been made.
    static inline std::string FONT_STD;
    static inline std::string FONT_STD_ORANGE;
    static inline std::string FONT_STD_GREEN;
    static inline std::string FONT_STD_GOLD;
    static inline std::string FONT_STD_BLUE;
    static inline std::string FONT_STD_RED;
    static inline std::string FONT_STD_COMIC;
    static inline std::string FONT_STD_DESC;
    static inline std::string FONT_STD_NUM_WHITE;
    static inline std::string FONT_STD_NUM_GOLD;
    static inline std::string FONT_STD_NUM_GREEN;
    static inline std::string FONT_STD_NUM_BLUE;
    static inline std::string FONT_STD_NUM_RED;
    static inline std::string FONT_1942;

    static inline int FONT_STD_TITLE_SIZE = 0;
    static inline int FONT_STD_SUBTITLE_SIZE = 0;
    static inline int FONT_STD_DEFAULT_SIZE = 0;
    static inline int FONT_STD_SEMI_SMALL_SIZE = 0;
    static inline int FONT_STD_SMALL_SIZE = 0;
    static inline int FONT_STD_XSMALL_SIZE = 0;
    static inline int FONT_1942_TITLE_SIZE = 0;
    static inline int FONT_1942_SUBTITLE_SIZE = 0;
    static inline int FONT_1942_SMALL_SIZE = 0;

    // What a portrait shows when the player's own pictures are missing.
    static constexpr const char* DEFAULT_PHOTO_NAME = "default_photo";
    static constexpr const char* DEFAULT_PHOTO_AI_NAME = "enemy_portrait_1";
    static constexpr const char* DEFAULT_AI_PORTRAIT_FRAME_NAME = "portrait_frame_01";
    static constexpr const char* DEFAULT_PORTRAIT_RANK_FRAME_NAME = "rank_frame_";

    KDResourceMng();

    // Storage

    /// Where an on-demand file or folder lies, if it exists at all.
    virtual std::filesystem::path getFileFromStorage(const std::string& path) const = 0;

    /// The soundtrack's names in a random order.
    std::vector<std::string> getSoundTrack() const;

    std::string get3DObjectsPath() const;
    /// The folder of the map layouts.
    std::string getExternalSWFPath() const;

    // On-demand folders: the textures and the sounds of one name.

    void addFolderResourcesToLoad(const std::string& folder) const;
    void removeResourcesFromFolder(const std::string& folder) const;

    // Card pictures, entered in the current screen's catalogue. Unknown cards are skipped.

    void loadCardImagesByCatalog(const CardCatalog& cards, bool withBG = true) const;
    /// Each entry is a sku, with or without a colon and a count.
    void loadCardImagesByArray(std::span<const std::string> entries, bool withBG = true) const;
    void loadCardImagesByCardDef(DefRef<CardDef> card, bool withXL = false, bool withShopSocket = false,
                                 bool withBG = true) const;
    void loadCardBGResource(DefRef<CardDef> card) const;

    // Map layouts, kept for the whole run. The first one stored for a map stays.

    static void saveMapSWF(const Ref<MapLayout>& layout, int mapIndex);
    static Ref<MapLayout> getMapSWF(int mapIndex);

    // Factories

    /// Null for anything but a screen id.
    ScreenClass getScreenClassByName(std::string_view name) const;

    Ref<KDCardShadow> createCardShadow(KDCard& card) const;
    Ref<KDBattlefieldUserPortrait> createUserBattlefieldPortrait(bool isOwner, const std::string& levelSku = "",
                                                                 const std::string& heroSku = "",
                                                                 bool isInfoPortrait = false) const;
    Ref<KDTurnsCounter> createTurnsCounter() const;
};

}  // namespace brackmoor
