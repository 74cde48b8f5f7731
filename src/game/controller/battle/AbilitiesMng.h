#pragma once

#include <span>
#include <string_view>

#include "game/model/board/ability/AbilityTarget.h"
#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Ability;
class AbilityDef;

/// The codes by which an ability record says when it fires, whom it hits and what it does, and the rules that read
/// them. It keeps no state: triggers and targets are judged on the battle that is on screen.
class AbilitiesMng : public Object {
public:
    // When an ability fires. A special trigger never does: the ability is passive.
    static constexpr int TRIGGERS_SPECIAL = -1;
    static constexpr int TRIGGERS_ON_START = 0;
    static constexpr int TRIGGERS_ON_COMBAT = 1;
    static constexpr int TRIGGERS_ON_ATTACK = 2;
    static constexpr int TRIGGERS_ON_DEFENSE = 3;
    static constexpr int TRIGGERS_ON_END = 4;
    static constexpr int TRIGGERS_ON_PLAY = 5;

    // Whom it hits. Up to the ability's own card, and for the random ones, "friendly" is the side to move, whoever owns
    // the card.
    static constexpr int TARGET_ALL = 0;
    static constexpr int TARGET_ALL_FRIENDLY = 1;
    static constexpr int TARGET_ALL_ENEMY = 2;
    static constexpr int TARGET_ALL_PLAYERS = 3;
    static constexpr int TARGET_ALL_CARDS = 4;
    static constexpr int TARGET_ALL_FRIENDLY_CARDS = 5;
    static constexpr int TARGET_ALL_ENEMY_CARDS = 6;
    static constexpr int TARGET_FRIENDLY_PLAYER = 7;
    static constexpr int TARGET_ENEMY_PLAYER = 8;
    static constexpr int TARGET_FRIENDLY = 9;
    static constexpr int TARGET_ENEMY = 10;
    static constexpr int TARGET_FRIENDLY_CARD = 11;
    static constexpr int TARGET_ENEMY_CARD = 12;
    static constexpr int TARGET_SELF_CARD = 13;
    static constexpr int TARGET_FRIENDLY_ADJACENT_CARD = 14;
    static constexpr int TARGET_FRIENDLY_ATTACK_CARD = 15;
    static constexpr int TARGET_ENEMY_OPPOSITE_CARD = 16;
    static constexpr int TARGET_ENEMY_RANDOM_CARD = 17;
    static constexpr int TARGET_FRIENDLY_RANDOM_CARD = 18;
    static constexpr int TARGET_RANDOM_CARD = 19;
    static constexpr int TARGET_CARD = 20;

    // Passive keys: a rule asks whether a card has them.
    static constexpr const char* SPECIAL_REINFORCED = "REINFORCED";
    static constexpr const char* SPECIAL_DEPLOY = "DEPLOY";
    static constexpr const char* SPECIAL_ARTILLERY = "ARTILLERY";
    static constexpr const char* SPECIAL_BRUTALITY = "BRUTALITY";
    static constexpr const char* SPECIAL_FAST = "FAST";
    static constexpr const char* SPECIAL_MACHINEGUN = "MACHINEGUN";
    static constexpr const char* SPECIAL_SNIPER = "SNIPER";
    static constexpr const char* SPECIAL_SCOUTDIVISION = "SCOUTDIVISION";
    static constexpr const char* SPECIAL_FLIGHT = "FLIGHT";
    static constexpr const char* SPECIAL_EVASION = "EVASION";
    static constexpr const char* SPECIAL_MERCENARY = "MERCENARY";
    static constexpr const char* SPECIAL_EQUIP = "EQUIP";
    static constexpr const char* SPECIAL_AIRDEFENSE = "AIRDEFENSE";
    static constexpr const char* SPECIAL_SLOW = "SLOW";
    static constexpr const char* SPECIAL_SIEGE = "SIEGE";
    static constexpr const char* SPECIAL_FORTIFICATION = "FORTIFICATION";
    static constexpr const char* SPECIAL_WELLEQUIPED = "WELLEQUIPED";
    static constexpr const char* SPECIAL_AMERICANHERO = "AMERICANHERO";
    static constexpr const char* SPECIAL_GERMANHERO = "GERMANHERO";
    static constexpr const char* SPECIAL_RUSSIANHERO = "RUSSIANHERO";
    static constexpr const char* SPECIAL_JAPANESEHERO = "JAPANESEHERO";

    // Keys with an effect of their own.
    static constexpr const char* SPECIAL_MILITARHONOR = "MILITARHONOR";
    static constexpr const char* SPECIAL_SABOTAGE = "SABOTAGE";
    static constexpr const char* SPECIAL_AUTOSABOTAGE = "AUTOSABOTAGE";
    static constexpr const char* SPECIAL_CODEINTERCEPTION = "CODEINTERCEPTION";
    static constexpr const char* SPECIAL_MASSCODEINTERCEPTION = "MASSCODEINTERCEPTION";
    static constexpr const char* SPECIAL_CONFUSION = "CONFUSION";
    static constexpr const char* SPECIAL_MASSCONFUSION = "MASSCONFUSION";
    static constexpr const char* SPECIAL_CAPTURED = "CAPTURED";
    static constexpr const char* SPECIAL_MASSCAPTURED = "MASSCAPTURED";
    static constexpr const char* SPECIAL_BETTEREQUIP = "BETTEREQUIP";
    static constexpr const char* SPECIAL_MEDICAL = "MEDICAL";
    static constexpr const char* SPECIAL_MASSMEDICAL = "MASSMEDICAL";
    static constexpr const char* SPECIAL_KILL = "KILL";
    static constexpr const char* SPECIAL_MASSKILL = "MASSKILL";
    static constexpr const char* SPECIAL_SCORCHED = "SCORCHED";
    static constexpr const char* SPECIAL_GREATSCORCHED = "GREATSCORCHED";
    static constexpr const char* SPECIAL_DISCIPLINE = "DISCIPLINE";
    static constexpr const char* SPECIAL_POLITICAL = "POLITICAL";
    static constexpr const char* SPECIAL_MASSPOLITICAL = "MASSPOLITICAL";
    static constexpr const char* SPECIAL_RISING = "RISING";
    static constexpr const char* SPECIAL_MASSRISING = "MASSRISING";
    static constexpr const char* SPECIAL_SELFRISING = "SELFRISING";
    static constexpr const char* SPECIAL_MASSIVERISING = "MASSIVERISING";
    static constexpr const char* SPECIAL_UNBLOCKABLE = "UNBLOCKABLE";
    static constexpr const char* SPECIAL_MASSUNBLOCKABLE = "MASSUNBLOCKABLE";
    static constexpr const char* SPECIAL_PERMANENTUNBLOCKABLE = "PERMANENTUNBLOCKABLE";
    static constexpr const char* SPECIAL_SPY = "SPY";
    static constexpr const char* SPECIAL_MASSSPY = "MASSSPY";
    static constexpr const char* SPECIAL_UNITSPY = "UNITSPY";
    static constexpr const char* SPECIAL_TACTICALMASTER = "TACTICALMASTER";
    static constexpr const char* SPECIAL_MASSTACTICALMASTER = "MASSTACTICALMASTER";
    static constexpr const char* SPECIAL_SWAPDAMAGEBYDEFENSE = "SWAPDAMAGEBYDEFENSE";
    static constexpr const char* SPECIAL_POLYMORPH = "POLYMORPH";
    static constexpr const char* SPECIAL_POISON = "POISON";
    static constexpr const char* SPECIAL_MASSPOISON = "MASSPOISON";
    static constexpr const char* SPECIAL_MULTICAST = "MULTICAST";
    static constexpr const char* SPECIAL_SACRIFICE = "SACRIFICE";

    // Keys that only give a name to a record's plain effects.
    static constexpr const char* SPECIAL_RECOVERYVEHICLE = "RECOVERYVEHICLE";
    static constexpr const char* SPECIAL_BOMBER = "BOMBER";
    static constexpr const char* SPECIAL_FRAGMENTATION = "FRAGMENTATION";
    static constexpr const char* SPECIAL_MISSILE = "MISSILE";
    static constexpr const char* SPECIAL_SKYWAR = "SKYWAR";
    static constexpr const char* SPECIAL_DUPLICATE = "DUPLICATE";

    // Animations. Any other name is a particle effect.
    static constexpr const char* AP_HIGHLIGHT_ANIM = "AP_HIGHLIGHT";
    static constexpr const char* BULLETS_MIX_ANIM = "BULLETS_MIX";
    static constexpr const char* EXPLOSION_ANIM = "EXPLOSION";
    static constexpr const char* EXPLOSION_AIR_ANIM = "EXPLOSION_AIR";
    static constexpr const char* EXPLOSION_INFANTRY_ANIM = "EXPLOSION_INFANTRY";
    static constexpr const char* EXPLOSION_RUSSIAN_ANIM = "EXPLOSION_RUSSIAN";
    static constexpr const char* EXPLOSION_TANK_ANIM = "EXPLOSION_TANK";
    static constexpr const char* FLAMETHROWER_ANIM = "FLAMETHROWER";
    static constexpr const char* ICON_ZOOM_ANIM = "ICON_ZOOM";
    static constexpr const char* ONLY_AUDIO_ANIM = "ONLY_AUDIO";
    static constexpr const char* ICON_ROTATE_ANIM = "ICON_ROTATE";
    static constexpr const char* SPRITESHEET_ANIM = "SPRITESHEET";
    static constexpr const char* RANZOMIZE_POS_ANIM = "RANDOMIZE_POS";
    static constexpr const char* BLOOD_SPLASH_ANIM = "BLOOD";

    /// Whether the trigger holds now. An order's always does. The ability's run limit is not tested.
    bool isAbilityTriggereable(const Ref<Ability>& ability) const;

    /// Cards first, then players; the ability's own filters are not applied. A random index draws anew on each call.
    OptionalTargets getEligibleTargetsByTargetIndex(int targetIndex, const Ref<KDCard>& card) const;

    /// One of its targets is picked, and it acts on that one only. False for none.
    static bool isTargetSelectionAbility(const Ref<Ability>& ability);
    static bool abilityAffectsMultipleTargets(const Ref<Ability>& ability);

    /// Its icon stays on the target for as long as the effect lasts.
    static bool isPersistentAbilityIcon(const Ref<Ability>& ability);

    /// What stands in for the category test when an ability is special.
    static bool isCardEligibleForSpecialAbility(const Ref<KDCard>& card, DefRef<AbilityDef> def);

    static bool isPassiveKey(std::string_view keyName);
    /// The keys that other rules look for on a card.
    static std::span<const std::string_view> getPassiveKeys();
};

}  // namespace brackmoor
