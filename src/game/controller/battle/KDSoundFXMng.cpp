/*
 * Picks a sound for a card by matching parts of file names against the card's category,
 * subcategory and faction, then plays it. A sound that is already loaded plays at once; otherwise
 * the current screen loads it and playback follows in the callback. No state is kept between
 * calls.
 */
#include "game/controller/battle/KDSoundFXMng.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/ResourceDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/FactionDef.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr std::string_view SOUNDS_FOLDER = "audio_on_demand/fx";
constexpr const char* FX_FOLDER_PREFIX = "fx/";
constexpr int UNKNOWN = -1;

/// One thing that a file name says about the cards that it is for.
struct Trait {
    std::array<std::string_view, 4> tags;  // by the index of the card's record
    std::string_view universal;

    /// A card that has no tag takes any file.
    bool fits(std::string_view file, int index) const {
        // Index 1 in CATEGORY, for example, accepts a file with "attachment_" or "_catuniversal"
        // in its name. UNKNOWN, or an index past the array, switches this filter off.
        const bool tagged = index >= 0 && index < std::ssize(tags);
        return !tagged || contains(file, tags[static_cast<std::size_t>(index)]) || contains(file, universal);
    }
};

constexpr Trait CATEGORY{{"unit_", "attachment_", "action_"}, "_catuniversal"};
constexpr Trait SUBCATEGORY{{"infantry_", "armored_", "air_"}, "_scatuniversal"};
constexpr Trait FACTION{{"german_", "american_", "russian_", "japanese_"}, "_factionuniversal"};

// Uses the first subcategory only. A card without one, or whose sku has no record, gives UNKNOWN
// and so fits the files of any subcategory.
int getSubcategoryIndex(const CardDef& card) {
    if (card.getSubCategorySku().empty()) return UNKNOWN;
    const auto def = InstanceMng::getSubCategoriesDefMng()->getDefBySku(card.getSubCategorySku().front());
    return def ? def->getIndex() : UNKNOWN;
}

void play(const std::string& name) {
    SoundManager::getInstance().playSound(name, SoundManager::TYPE_SFX);
}

}  // namespace

void KDSoundFXMng::playCardSound(const Ref<KDCard>& card, Moment moment) {
    const auto engine = InstanceMng::getBattleEngine();
    // Without an engine the sound still goes ahead; only a finished battle silences it.
    if (!card || (engine && engine->getBattleStateId() == BattleEngine::BATTLE_STATE_BATTLE_OVER)) return;

    const auto name = getRandomSoundName(*card->getCardDef(), moment);
    if (name.empty()) return;
    if (Root::assets()->hasSound(name)) return play(name);
    if (Root::assets()->isLoading()) return;  // it would come too late

    if (const auto screen = InstanceMng::getCurrentScreen()) {
        screen->addResourceToLoad(FX_FOLDER_PREFIX + name, Screen::TYPE_AUDIO);
        // The name is captured by value because the callback may run after this method has
        // returned.
        screen->loadAssets([name] { play(name); });
    }
}

std::string KDSoundFXMng::getRandomSoundName(const CardDef& card, Moment moment) {
    const int category = card.getCategoryIndex();
    const int subcategory = getSubcategoryIndex(card);
    const int faction = card.getFactionDef() ? card.getFactionDef()->getIndex() : UNKNOWN;

    std::vector<std::string> candidates;
    for (const auto& resource : InstanceMng::getResourceDefMng()->getResourcesByFolderName(SOUNDS_FOLDER)) {
        const auto file = split(resource->getPath(), '/').back();
        // All four conditions must hold. A file named "unit_infantry_german_played_1.mp3" suits a
        // unit whose subcategory and faction both have index 0, when it is moved to the
        // battlefield.
        if (contains(file, moment == CARD_SELECTED ? "selected_" : "played_") && CATEGORY.fits(file, category) &&
            SUBCATEGORY.fits(file, subcategory) && FACTION.fits(file, faction)) {
            // Keeps what stands before the first dot, so a dot inside a file name would cut the
            // sound name short.
            candidates.push_back(split(file, '.').front());
        }
    }
    return Utils::getRandomItemFromArr(candidates).value_or("");
}

}  // namespace brackmoor
