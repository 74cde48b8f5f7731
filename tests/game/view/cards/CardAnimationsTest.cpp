/*
 * Plays the battle's card animations against a unit and a portrait, waits them out and checks what
 * remains on the screen. The measure is the number of display objects below the battle screen,
 * taken before the first animation and compared after each one. Bullet holes are the exception:
 * they stay in a card until its animations are removed, but fade from a portrait. The last two
 * tests cover status icons and the queue of floating numbers.
 */
#include <map>

#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/rules/UnitDef.h"
#include "game/particles/TextParticlesMng.h"
#include "game/view/anims/CardAnimation.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/cards/BoardTest.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

// An upper bound to wait out any of the animations played here.
constexpr double LONGEST_ANIMATION_SECONDS = 6;

// Counts the object itself and everything below it; an object that is not a container counts as
// one.
int countDescendants(const Ref<DisplayObject>& object) {
    int count = 1;
    if (const auto container = as<Sprite>(object)) {
        for (const auto& child : container->getChildren()) count += countDescendants(child);
    }
    return count;
}

class CardAnimations : public BoardTest {
protected:
    void SetUp() override {
        startBattle();
        mUnit = place("unit_01", opponent(), 4);
        // Lets the effects of the battle's start and of the new unit run out, or objects that
        // vanish later would spoil the counts taken as a baseline.
        game().wait(LONGEST_ANIMATION_SECONDS);
    }

    static Ref<KDCardAnimsMng> anims() { return InstanceMng::getCardAnimsMng(); }
    static Ref<Sprite> portrait() { return screen()->getOpponentPortrait()->getFrameContainer(); }
    static std::size_t countHoles() { return drive::findAll("*bullet_hole").size(); }

    Ref<KDUnit> mUnit;
};

TEST_F(CardAnimations, EveryAbilityAnimationEndsAndLeavesNothingBehind) {
    std::map<std::string, Ref<Ability>, std::less<>> passing;
    for (const AbilityDef& def : InstanceMng::getAbilitiesDefMng()->getAllDefs()) {
        const auto ability = make<Ability>(def, mUnit);
        // Abilities with a lasting icon are left out, since they would not return to the baseline.
        // Where several share an animation key, the first is kept.
        if (!AbilitiesMng::isPersistentAbilityIcon(ability)) passing.emplace(def.getAnimKey(), ability);
    }
    const int objectsBefore = countDescendants(screen());

    for (const auto key : KDCardAnimsMng::getAbilityKeys()) {
        SCOPED_TRACE(key);
        // Throws if an animation key has no passing ability, so a key cannot go untested
        // unnoticed.
        const auto& ability = passing.at(std::string(key));
        anims()->requestCardAnimAbility(ability, mUnit);
        anims()->requestCardAnimAbility(ability, portrait());
        game().wait(LONGEST_ANIMATION_SECONDS);

        // One animation leaves ten holes in the card. They are cleared by hand before the count,
        // which shows that nothing else was left and gives the next key a clean start.
        EXPECT_EQ(countHoles(), key == AbilitiesMng::BULLETS_MIX_ANIM ? 10 : 0);
        if (countHoles() > 0) mUnit->removeCardAnims();
        EXPECT_EQ(countDescendants(screen()), objectsBefore);
    }
}

TEST_F(CardAnimations, ShotsStayInACardAndFadeFromAPortrait) {
    // The holes that one salvo of each kind leaves in one target.
    const std::map<std::string, std::size_t> holesByKey{{"infantry_bullet", 5},
                                                        {"infantry_bullet_german", 2},
                                                        {"infantry_bullet_russian", 4},
                                                        {"infantry_bullet_japanese", 5},
                                                        {"tank_bullet", 1},
                                                        {"air_bullet", 8},
                                                        {"ship_bullet", 5},
                                                        {"sniper_bullet", 1}};
    std::map<std::string, std::string> shooters;
    for (const UnitDef& def : InstanceMng::getUnitsDefMng()->getAllDefs()) {
        // Picks one unit for each animation key, the first found. Units without damage are passed
        // over because they get no animation, as the end of the loop shows.
        if (def.getDamage() > 0) shooters.emplace(def.getDealDamageAnimSku(), def.getSku());
    }
    const int objectsBefore = countDescendants(screen());

    for (const auto& [key, holes] : holesByKey) {
        SCOPED_TRACE(key);
        const auto shooter = createCard(shooters.at(key), owner());
        const auto atUnit = anims()->requestCardAnimDamageDealed(shooter);
        atUnit->setup(mUnit);
        // At a card, the animation is also handed to the unit, which keeps it until its animations
        // are removed. At a portrait it is only set up, and ends by itself.
        mUnit->addCardAnim(atUnit);
        anims()->requestCardAnimDamageDealed(shooter)->setup(portrait());

        game().wait(2);
        // Both targets still show their holes after two seconds, so a salvo of five gives ten. Six
        // seconds later the portrait's have faded and the card's five remain.
        EXPECT_EQ(countHoles(), 2 * holes);
        game().wait(LONGEST_ANIMATION_SECONDS);
        EXPECT_EQ(countHoles(), holes);
        mUnit->removeCardAnims();
        EXPECT_EQ(countDescendants(screen()), objectsBefore);

        shooter->setDamage(0);
        EXPECT_FALSE(anims()->requestCardAnimDamageDealed(shooter));
    }
}

TEST_F(CardAnimations, TheIconOfAStatusStaysUntilTheStatusEnds) {
    const auto& defs = InstanceMng::getAbilitiesDefMng()->getAllDefs();
    const AbilityDef& capture = *std::ranges::find(defs, "CAPTURED", &AbilityDef::getKeyName);
    // One turn without attacking keeps the status alive; setting it back to zero further down ends
    // it, and the icon has to go with it.
    mUnit->setTurnsToBeAbleToAttack(1);
    anims()->requestCardAnimAbility(make<Ability>(capture, mUnit), mUnit);

    game().wait(LONGEST_ANIMATION_SECONDS);
    EXPECT_TRUE(isVisible(capture.getAnimIconName()));
    mUnit->setTurnsToBeAbleToAttack(0);
    game().wait(LONGEST_ANIMATION_SECONDS);
    EXPECT_FALSE(isVisible(capture.getAnimIconName()));
}

TEST_F(CardAnimations, NumbersOnOneTargetQueueButNotBehindThoseOfAnEndedBattle) {
    const auto show = [&](const char* text) {
        InstanceMng::getTextParticlesMng()->showTextParticle(text, TextParticlesMng::COLOR_HEAL_RECEIVED, mUnit);
    };
    // All three are asked for in the same frame. After 0.7 seconds the second is still held back,
    // and after 0.9 it is out.
    for (const char* text : {"+71", "+72", "+73"}) show(text);
    game().wait(0.7);
    EXPECT_TRUE(isVisible("+71"));
    EXPECT_FALSE(isVisible("+72"));
    game().wait(0.2);
    EXPECT_TRUE(isVisible("+72"));

    // Kills the tweens while "+73" may still be waiting its turn. The new number must appear
    // within 0.1 seconds instead of queueing behind texts that can no longer finish.
    Tweens::killAll();
    show("+74");
    game().wait(0.1);
    // The wide pattern finds the same objects as the exact text, so none of the older numbers is
    // left on the stage.
    EXPECT_EQ(drive::findAll("+7*"), drive::findAll("+74"));
    EXPECT_TRUE(isVisible("+74"));
}

}  // namespace
}  // namespace brackmoor
