/*
 * Carries a level popup from loading to removal and supplies the parts that its subclasses place.
 * setLevel stores the level and starts the load, which asks the subclass for its textures; removal
 * asks for the same list to free them. The dock of friends' scores is optional here, so the
 * methods that use it first check that a subclass has made one. The objectives are built from the
 * target manager's catalog, one tick for each line of text.
 */
#include "game/view/popups/level/PopupLevel.h"

#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/Look.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/ticks/KDObjectiveTick.h"
#include "game/view/level/SocialScoresDock.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

std::vector<Ref<KDObjectiveTick>> createObjectiveTicks(DefRef<LevelDef> level, bool isBriefing) {
    const auto targets = InstanceMng::getTargetMng();
    const auto objectives = targets->getObjectivesCatalog(level);
    std::vector<Ref<KDObjectiveTick>> ticks;
    const auto addTick = [&](const std::string& text, int kind, std::string_view sku, int required) {
        // A briefing never counts an objective as met. After a battle the amount reached must be
        // at least the one required: 3 of 3 is met, 2 of 3 is not.
        const bool met = !isBriefing && targets->getSubObjectiveCurrentAmount(kind, sku) >= required;
        ticks.push_back(make<KDObjectiveTick>(text, /*interactive=*/false, isBriefing || met, isBriefing));
        if (met) ticks.back()->changeLabelFontName(KDResourceMng::FONT_STD_GREEN);
    };

    // The main objective gets a line of its own only in survival mode or when the level demands a
    // kill, and an amount of 1 meets it.
    if (targets->isSurvivalMode() || level->isKillEnemyRequired()) {
        addTick(toUpperCase(targets->getMainObjectiveText()), TargetMng::MAIN_SUBOBJECTIVE, TargetMng::MAIN_SKU, 1);
    }
    for (const auto& [kind, required] : objectives) {
        for (const auto& row : TargetMng::getObjectiveText(required, kind)) {
            addTick(row.text, kind, row.sku, row.amountRequired);
        }
    }
    return ticks;
}

}  // namespace

void PopupLevel::setLevel(DefRef<LevelDef> level) {
    mLevelDef = level;
    mIsSetUp = true;
    setResourcesToLoad();
}

void PopupLevel::setResourcesToLoad() {
    // A call that comes before setLevel does nothing, because the list of textures can depend on
    // the level.
    if (!mIsSetUp) return;
    queueResources(*InstanceMng::getCurrentScreen());
    PopupStandard::setResourcesToLoad();
}

void PopupLevel::queueResources(Screen& screen) {
    for (const auto& name : getPopupTextures()) screen.addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    screen.addResourceToLoad(std::string("misc/") + Constants::SOUND_STAR_UNLOCKED, Screen::TYPE_AUDIO);
}

void PopupLevel::performOpeningTransition(std::optional<KDCoordinate> destination) {
    // The lift is applied first, so that the transition starts from the raised position.
    if (mSocialScores) setY(getY() - mSocialScores->getPopupLift());
    PopupStandard::performOpeningTransition(destination);
}

void PopupLevel::removeFromStage() {
    // Delayed calls go first, as they could otherwise run on parts that are disposed of below.
    Tweens::killDelayedCallsOf(*this);
    disposeAll(mSocialScores);
    for (const auto& name : getPopupTextures()) Root::assets()->removeTexture(name);
    SoundManager::getInstance().removeSound(Constants::SOUND_STAR_UNLOCKED);
    PopupStandard::removeFromStage();
}

void PopupLevel::requestSocialBarInfo() {
    if (mSocialScores) mSocialScores->requestScores();
}

void PopupLevel::onConnectionChange() {
    if (mSocialScores) mSocialScores->onConnectionChange();
}

Ref<KDImage> PopupLevel::addTopImage(std::string_view textureName) {
    auto image = make<KDImage>(textureName);
    // The same inset serves as left and top margin, cut to a whole number: 14.5 becomes 14. The
    // picture then goes in at the close button's index, which keeps the button above it.
    const double inset = std::trunc(centred(mBox->getWidth(), image->getWidth()));
    image->setPosition(inset, inset);
    addChildAt(image, getChildIndex(mCloseButton));
    return image;
}

std::string PopupLevel::getLevelTitle() const {
    return toUpperCase(TextManager::replaceParameters("TID_GEN_LEVEL", {mLevelDef ? mLevelDef->getLevelIndex() : 0}));
}

// The list has room for three lines. More of them, or longer ones, shrink it.
Ref<Component> PopupLevel::addObjectives(bool isBriefing, double maxWidth) {
    constexpr double LINES_OF_ROOM = 3.15;
    auto list = addNew<Component>();
    if (!mLevelDef) return list;
    const auto ticks = createObjectiveTicks(mLevelDef, isBriefing);
    // The code below reads the first tick and divides by the number of lines, so an empty list
    // must leave here.
    if (ticks.empty()) return list;

    const double lineHeight = ticks.front()->getHeight();
    const auto lines = static_cast<double>(ticks.size());
    double y = std::max(0.0, centred(LINES_OF_ROOM, lines)) * lineHeight;
    for (const auto& tick : ticks) {
        tick->setY(std::exchange(y, y + lineHeight));
        list->addChild(tick);
    }
    // The tightest limit wins, and the list is never enlarged. Six lines give 3.15 / 6 = 0.525; if
    // they were also 400 wide with 300 allowed, that limit would be 0.75 and 0.525 would still
    // hold.
    list->setScale(std::min({1.0, LINES_OF_ROOM / lines, maxWidth / list->getWidth()}));
    return list;
}

void PopupLevel::centreAt(DisplayObject& part, double y) const {
    part.setPosition(centred(mBox->getWidth(), part.getWidth()), y);
}

}  // namespace brackmoor
