/*
 * Builds the window that stands before a battle and turns its two buttons into a battle, the lives
 * popup or a way back to the map. createUI lays out the parts in the box, settles which deck is to
 * be used and makes the dock of friends' scores; the side parts come into view only after the
 * opening transition. Both buttons end in leave, which stops what is still running and hands
 * closePopup the next step. The deck choice travels through the owner's selected deck index, not
 * through a field here.
 */
#include "game/view/popups/level/KDPopupPlayLevel.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/GameModesDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/KDTracker.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/boosts/BoostsPanel.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "game/view/decks/DeckSelectorMini.h"
#include "game/view/level/LevelBriefing.h"
#include "game/view/level/SocialScoresDock.h"
#include "game/view/level/StarRow.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr const char* NEW_LEVEL_ART = "bg_level_start_art";
constexpr const char* REPLAY_ART = "repeat_level";

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

Ref<KDBattleScreen> currentBattle() {
    return as<KDBattleScreen>(InstanceMng::getCurrentScreen());
}

// A collection that exactly fills a deck is enough: if a deck took 30 cards, 30 usable ones would
// pass and 29 would not.
bool canFillADeck() {
    return DictionaryUtils::getCatalogCardsAmountCheckingRestrictions(owner()->getCardCollection()) >=
           Config::getConfig()->getDeckCardsAmount();
}

// The counts are capped first: a deck skips an entry that, as written, would take it past its size.
void putWholeCollectionInTutorialDeck() {
    CardCatalog usable;
    DictionaryUtils::addCards(owner()->getCardCollectionArr(), usable, DictionaryUtils::CAPPED);
    owner()->setDeck(DictionaryUtils::dictionaryToArray(usable), UserData::TUTORIAL_DECK_INDEX);
}

void track(const char* category, const char* action, const std::string& levelSku) {
    KDTracker::trackEvent(category, action, levelSku);
    KDTracker::trackMiscAction(category, action, {{"level", levelSku}});
}

// The delayed call belongs to the battle screen and not to the popup, because
// PopupLevel::removeFromStage kills the popup's own delayed calls. Without a battle on the screen
// there is nothing to leave, and closing is all that happens.
void leaveBattleIfAny() {
    constexpr double DELAY_SECONDS = 0.25;
    if (const auto battle = currentBattle()) delayedCall(DELAY_SECONDS, battle, &KDBattleScreen::showMap);
}

}  // namespace

// PopupLevel::removeFromStage asks for this list again to free the textures, so the answer must
// not change between loading and removal. That is why the selector's picture depends on the level
// alone; it is also loaded when prepareDeck finds the collection too small and builds no selector.
std::vector<std::string> KDPopupPlayLevel::getPopupTextures() const {
    std::vector<std::string> names{REPLAY_ART, NEW_LEVEL_ART};
    if (!mLevelDef->areDefaultCardsDefined()) names.emplace_back(DeckSelectorMini::BG_DECK_SELECTOR_NAME);
    return names;
}

void KDPopupPlayLevel::queueResources(Screen& screen) {
    PopupLevel::queueResources(screen);
    SocialScoresDock::queueResources(screen);
    screen.addResourceToLoad(std::string("misc/") + Constants::SOUND_TYPEWRITER, Screen::TYPE_AUDIO);
}

// Building

void KDPopupPlayLevel::createUI() {
    PopupLevel::createUI();
    createHeading();
    createBriefing();
    createBoosts();
    prepareDeck();
    // Must exist before the opening transition, which reads from it how far to lift the popup.
    mSocialScores = make<SocialScoresDock>(mLevelDef);
}

void KDPopupPlayLevel::createHeading() {
    const bool isNew = owner()->isLevelCompleted(mLevelDef);
    const Rectangle heading = addTopImage(isNew ? NEW_LEVEL_ART : REPLAY_ART)->getBounds();

    const auto title = addNew<KDTextfield>(mBox->getWidth() / 4, heading.height / 2, getLevelTitle(), WHITE,
                                           KDResourceMng::FONT_STD_TITLE_SIZE * (isNew ? 2 : 1));
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    centreAt(*title, heading.y + centred(heading.height, title->getHeight()));
    if (isNew) return;

    title->setX(heading.x);
    createBestScore(heading);
}

void KDPopupPlayLevel::createBestScore(const Rectangle& heading) {
    const double width = mBox->getWidth();
    const auto label = addNew<KDTextfield>(width / 4, heading.height / 4, TextManager::getText("TID_GEN_LEVEL_SCORE"),
                                           WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    label->setPosition(width * 0.7, heading.y + heading.height / 6);

    mBestScoreTextfield =
        addNew<KDTextfield>(width / 4, heading.height / 2, "0", SCORE_COLOR, KDResourceMng::FONT_STD_TITLE_SIZE * 1.35);
    mBestScoreTextfield->setPosition(label->getX(), label->getBounds().bottom());

    mStars = addNew<StarRow>(mLevelDef, 0.6, 0.8);
    centreAt(*mStars, heading.y * 1.1);

    // The icon goes up before the request because onScoreShown takes it down. In the other order,
    // an immediate answer would leave it showing.
    InstanceMng::getCurrentScreen()->showLoadingIcon(true, false, HAlign::Center, VAlign::Center, {}, this);
    InstanceMng::getUserDataMng()->getTopScoreByLevelSku(mLevelDef->getSku(), {this, &KDPopupPlayLevel::onScoreShown});
}

void KDPopupPlayLevel::onScoreShown(int best) {
    constexpr double STAR_INTERVAL_SECONDS = 0.5;
    if (!mBestScoreTextfield) return;  // closed before the backend answered

    mBestScoreTextfield->setText(std::to_string(best));
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, false);
    mStars->lightUp(best, STAR_INTERVAL_SECONDS);
}

void KDPopupPlayLevel::createBriefing() {
    const double width = mBox->getWidth();
    const double height = mBox->getHeight();
    const Rectangle sheet{width * 0.18, height * 0.28, width * 0.73, height * 0.22};
    mBriefing = addNew<LevelBriefing>(sheet.width, sheet.height, mLevelDef->getDesc(),
                                      Callback<>{this, &KDPopupPlayLevel::killDecoFX});
    mBriefing->setPosition(sheet.x, sheet.y);

    const auto mode = InstanceMng::getGameModesDefMng()->getDefBySku(mLevelDef->getGameModeSku());
    const auto icon = addNew<KDImage>(mode->getBgLevelName());
    icon->setPosition(sheet.x + icon->getWidth() / 2, sheet.bottom() + icon->getHeight() / 2);

    // The objectives get the room between the icon and the sheet's right edge, which lies at 0.18
    // + 0.73 = 0.91 of the box's width. addObjectives shrinks them if they are wider.
    const double left = icon->getBounds().right() + 5;
    addObjectives(/*isBriefing=*/true, sheet.right() - left)->setPosition(left, height * 0.55);
}

void KDPopupPlayLevel::createBoosts() {
    const double width = mBox->getWidth();
    const double top = mBox->getHeight() * 0.73;
    Ref<KDTextfield> label;
    if (mLevelDef->getPreBoostsArr().empty()) {
        // With no panel beside it the label may take about 59% of the box's width (1 / 1.7)
        // instead of a fifth.
        label = addNew<KDTextfield>(width / 1.7, mBox->getHeight() * 0.13,
                                    TextManager::getText("TID_GEN_LEVEL_BOOST_NO_AVAILABLE"));
    } else {
        const auto boosts = addNew<BoostsPanel>(mLevelDef, this);
        boosts->setPosition(width / 1.85, top);
        label =
            addNew<KDTextfield>(width / 5, boosts->getHeight(), TextManager::getText("TID_GEN_LEVEL_BOOST_SELECTION"));
    }
    label->setFontName(KDResourceMng::FONT_STD_GOLD);
    label->setFontSize(KDResourceMng::FONT_STD_DEFAULT_SIZE);
    label->setPosition(width / 5, top);
}

// There is a choice only when the level brings no deck of its own and the collection is large enough to choose from.
void KDPopupPlayLevel::prepareDeck() {
    if (mLevelDef->areDefaultCardsDefined()) return owner()->setSelectedDeckIndex(UserData::TUTORIAL_DECK_INDEX);
    if (!canFillADeck()) {
        putWholeCollectionInTutorialDeck();
        return owner()->setSelectedDeckIndex(UserData::TUTORIAL_DECK_INDEX);
    }
    // It is placed at its resting position but hidden. onPopupOpenTransitionOver moves it to the
    // stage's right edge and slides it back here.
    mDeckSelector = addNew<DeckSelectorMini>();
    mDeckSelector->setX(mBox->getWidth() + SIDE_PANEL_GAP);
    mDeckSelector->setVisible(false);
    mDeckSelector->refresh();
}

// Coming and going

void KDPopupPlayLevel::onPopupOpenTransitionOver() {
    PopupLevel::onPopupOpenTransitionOver();
    // Without a selector there is no slide to wait for, so the scores come in at once. Otherwise
    // they follow when the selector has arrived.
    if (!mDeckSelector) return slideInSocialScores();

    mDeckSelector->setX(stageWidth());
    mDeckSelector->setVisible(true);
    SpecialFX::createTransition(mDeckSelector, {mBox->getWidth() + SIDE_PANEL_GAP, 0}, SIDE_PANEL_SLIDE_SECONDS, 0,
                                {this, &KDPopupPlayLevel::slideInSocialScores});
}

void KDPopupPlayLevel::slideInSocialScores() {
    mSocialScores->slideIn();
}

void KDPopupPlayLevel::hideTemporarily(Callback<> then) {
    constexpr double OUT_OF_VIEW_SECONDS = 0.25;
    PopupLevel::hideTemporarily(std::move(then));
    // The call belongs to the popup, so a removal within the quarter second cancels it before the
    // dock that hideCompanions uses is disposed of.
    delayedCall(OUT_OF_VIEW_SECONDS, this, &KDPopupPlayLevel::hideCompanions);
}

void KDPopupPlayLevel::hideCompanions() {
    if (mDeckSelector) mDeckSelector->setVisible(false);
    mSocialScores->hide();
}

// Runs on leaving and as the callback given to the briefing. It uses the dock without a check, and
// the dock is made last in createUI, so the briefing must not call back while the popup is still
// being built.
void KDPopupPlayLevel::killDecoFX() {
    mBriefing->stopDecoration();
    mSocialScores->cancelPortraitDownloads();
}

// Stopping the event keeps later listeners from acting on the same click. The dock and the
// decoration are stopped while they still exist, since removal disposes of both, and the next step
// waits in the callback given to closePopup.
void KDPopupPlayLevel::leave(Event& event, Callback<> then) {
    event.stopImmediatePropagation();
    mSocialScores->close();
    killDecoFX();
    closePopup(std::move(then));
}

void KDPopupPlayLevel::onClose(Event& event) {
    leave(event, &leaveBattleIfAny);
}

void KDPopupPlayLevel::onAccept(Event& event) {
    // Checked before leave, so that a deck of the wrong size keeps the popup open and the player
    // can still change it.
    if (!owner()->isSelectedDeckSizeCorrect(mLevelDef)) {
        return InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_DECK_AVAILABLE"));
    }
    leave(event, {this, &KDPopupPlayLevel::onAcceptPerformActions});
}

// The life itself is taken by the battle.
void KDPopupPlayLevel::onAcceptPerformActions() {
    using namespace KDTracker;
    const std::string& sku = mLevelDef->getSku();
    // Comes before the check of the lives, so the choice of deck is passed on even when the player
    // ends up at the lives popup.
    InstanceMng::getUserDataMng()->updateSelectedDeckIndex();
    // With no lives left, the level is neither recorded as the last one played nor tracked as
    // started. When the lives system is off, the count plays no part.
    if (Config::smLivesSystemEnabled && owner()->getLives() <= 0) {
        track(CATEGORY_LIFES, ACTION_OUT_OF_LIFES, sku);
        return InstanceMng::getPopupMng()->openLivesPopup();
    }

    owner()->setLastLevelPlayed(sku);
    track(CATEGORY_LEVELS, ACTION_PVE_STARTED, sku);
    // A battle screen that is still current means a retry, which is tracked twice: as a start
    // above and as a retry here. From any other screen a new battle begins.
    if (const auto battle = currentBattle()) {
        battle->onRetry();
        track(CATEGORY_LEVELS, ACTION_PVE_RETRY, sku);
    } else {
        InstanceMng::getCurrentScreen()->startBattle(sku, /*isPvP=*/false);
    }
}

void KDPopupPlayLevel::removeFromStage() {
    // The popup's own parts go before the base class disposes of the dock and frees the textures.
    // onScoreShown takes an empty mBestScoreTextfield as the sign that a late score has nowhere to
    // go.
    disposeAll(mBriefing, mDeckSelector, mBestScoreTextfield, mStars);
    SoundManager::getInstance().removeSound(Constants::SOUND_TYPEWRITER);
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::PLAY_LEVEL_POPUP_NAME);
    PopupLevel::removeFromStage();
}

}  // namespace brackmoor
