/*
 * Shows how a PvP match ended and, online, settles the gold for it. setupPopup brings the result
 * after init; createUI then builds either a single line of text for an offline match or three
 * plates for an online one. The gold is settled while the reward plate is being filled, so
 * building the popup has an effect on the owner's data and must happen once per match. The popups
 * for a draw reuse the frame through getCatalogKey, getTitle and settleGold.
 */
#include "game/view/popups/pvp/PopupPvPMatchOver.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreenPvP.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

using Fonts = KDResourceMng;

constexpr const char* REWARD_PLATE = "pvp_end_reward";
constexpr const char* RATING_PLATE = "pvp_end_rating";
constexpr const char* RANKING_PLATE = "pvp_end_ranking";
// Both the loading and the removal go through this list, so a new plate has to be entered here.
constexpr const char* PLATES[] = {REWARD_PLATE, RATING_PLATE, RANKING_PLATE};

constexpr Rgb TITLE_COLOR = 0x8C857E;
constexpr Rgb GOLD_AMOUNT_COLOR = 0xC0C0C0;
constexpr double TITLE_SHARE = 0.2;  // of the popup's height
constexpr double SECTION_GAP = 5;
constexpr double GOLD_ICON_SCALE = 0.8;
constexpr double GOLD_AMOUNT_OFFSET = 20;

constexpr int MAX_DEFEAT_GOLD = 10;

/// A coin for every two turns held out, or begun.
int getDefeatGold(int turns) {
    // Adding 1 rounds odd counts up: turn 1 gives 1 coin, turn 2 still 1, turn 3 gives 2. From
    // turn 19 on it stays at 10.
    return std::min((turns + 1) / 2, MAX_DEFEAT_GOLD);
}

// The box is in the parent's coordinates. The text lands on top of what the parent already holds,
// so a plate must be added before its texts.
Ref<KDTextfield> addText(Sprite& parent, const Rectangle& box, const std::string& text, const std::string& font,
                         double size) {
    auto field = make<KDTextfield>(box.width, box.height, text, WHITE, size);
    field->setFontName(font);
    field->setPosition(box.x, box.y);
    parent.addChild(field);
    return field;
}

void leaveBattle() {
    // Does nothing if the battle screen has already been replaced by another.
    if (const auto screen = as<KDBattleScreenPvP>(InstanceMng::getCurrentScreen())) screen->leaveForHub();
}

}  // namespace

// Nothing is loaded, and so nothing built, until the result is known.
void PopupPvPMatchOver::init() {
    InstanceMng::getPopupMng()->setPopupIsLoading(true);
    mBGName = "bg_pvp_end";
    // Kept from the start, so that loading and layout go by the same answer.
    mOnline = InstanceMng::getBattleEngine()->isOnlineMatch();
}

// An empty winner means that nobody won. A match against a friend does not count for the rating,
// so its change is shown as 0 whatever was passed in.
void PopupPvPMatchOver::setupPopup(const Ref<UserBattleInfo>& winner, int ratingChange, const std::string& extraMessage,
                                   bool wasFriend) {
    mWinnerBattleInfo = winner;
    mEloGained = wasFriend ? 0 : ratingChange;
    mExtraMsg = extraMessage;
    mWasFBFriend = wasFriend;
}

void PopupPvPMatchOver::setResourcesToLoad() {
    for (const std::string plate : PLATES) {
        if (mOnline) InstanceMng::getCurrentScreen()->addResourceToLoad("popups/" + plate, Screen::TYPE_TEXTURE_PNG);
    }
    PopupStandard::setResourcesToLoad();
}

void PopupPvPMatchOver::createUI() {
    PopupStandard::createUI();
    const double titleHeight = mBox->getHeight() * TITLE_SHARE;
    addNew<KDTextfield>(mBox->getWidth(), titleHeight, getTitle(), TITLE_COLOR);
    if (!mOnline) return createWinnerText();

    // The sections hang below one another. In a box 400 high the title takes 80; a reward plate 60
    // high then puts the rating at 145.
    const auto below = [](const Ref<Sprite>& section) { return section->getY() + section->getHeight() + SECTION_GAP; };
    const auto reward = addSection(REWARD_PLATE, titleHeight);
    const auto rating = addSection(RATING_PLATE, below(reward));
    const auto ranking = addSection(RANKING_PLATE, below(rating));
    fillReward(*reward);
    fillRating(*rating);
    addText(*ranking, {ranking->getWidth() * 0.05, 0, ranking->getWidth() * 0.9, ranking->getHeight()},
            TextManager::getText("TID_PVP_RANKING_DISABLED"), Fonts::FONT_STD_DESC, Fonts::FONT_STD_SEMI_SMALL_SIZE);
}

// False for a defeat and for a match without a winner alike. Callers that must tell them apart
// test mWinnerBattleInfo first.
bool PopupPvPMatchOver::hasOwnerWon() const {
    return mWinnerBattleInfo && mWinnerBattleInfo->isOwnerBattleInfo();
}

std::string PopupPvPMatchOver::getTitle() const {
    if (!mOnline) return TextManager::getText("TID_PVP_OVER");
    if (!mWinnerBattleInfo) return "";
    return TextManager::getText(hasOwnerWon() ? "TID_PVP_VICTORY" : "TID_PVP_DEFEAT");
}

void PopupPvPMatchOver::createWinnerText() {
    const auto show = [this](const char* textId, const std::string& font) {
        const Rectangle box = mBox->getBounds();
        addText(*this, {box.width * 0.1, box.height * TITLE_SHARE, box.width * 0.8, box.height * 0.6},
                TextManager::getText(textId), font, Fonts::FONT_STD_TITLE_SIZE);
    };
    // Has to come first, or a cancelled match would be shown as won by player 2. The owner is
    // player 1.
    if (!mWinnerBattleInfo) return show("TID_PVP_MATCH_CANCELLED", Fonts::FONT_STD_ORANGE);
    hasOwnerWon() ? show("TID_PVP_PLAYER_WON_1", Fonts::FONT_STD_BLUE)
                  : show("TID_PVP_PLAYER_WON_2", Fonts::FONT_STD_RED);
}

Ref<Sprite> PopupPvPMatchOver::addSection(const char* textureName, double top) {
    auto section = addNew<Sprite>();
    // The plate gives the section its size. Without it the width used for centring below would be
    // 0.
    section->addChild(make<KDImage>(textureName));
    section->setPosition(centred(mBox->getWidth(), section->getWidth()), top);
    return section;
}

void PopupPvPMatchOver::fillReward(Sprite& section) {
    const double middle = section.getWidth() / 2;
    const double height = section.getHeight();

    const auto icon = make<KDImage>("gold_icon");
    // Scaled before it is measured, so that the icon ends exactly at the middle. In a section 200
    // wide, an icon of 40 sits at 60 and the amount starts at 120.
    icon->setScale(GOLD_ICON_SCALE);
    icon->setPosition(middle - icon->getWidth(), centred(height, icon->getHeight()));
    section.addChild(icon);

    const auto amount = addText(section, {middle + GOLD_AMOUNT_OFFSET, 0, middle / 2, height},
                                std::to_string(settleGold()), Fonts::FONT_STD, Fonts::FONT_STD_TITLE_SIZE);
    amount->setColor(GOLD_AMOUNT_COLOR);
    amount->setHAlign(HAlign::Left);
}

void PopupPvPMatchOver::fillRating(Sprite& section) const {
    const double half = section.getWidth() / 2;
    const double height = section.getHeight();
    // Fills one half of the plate. At a height of 100 the title runs from 8 to 40 and the figure
    // from 40 to 90.
    const auto addFigure = [&](double left, const char* titleId, int figure, const std::string& font) {
        addText(section, {left + half * 0.08, height * 0.08, half * 0.84, height * 0.32}, TextManager::getText(titleId),
                Fonts::FONT_STD, Fonts::FONT_STD_DEFAULT_SIZE);
        addText(section, {left, height * 0.4, half, height * 0.5}, std::to_string(figure), font,
                Fonts::FONT_STD_TITLE_SIZE);
    };
    // A change of 0, as after a match with a friend, is shown in green.
    addFigure(0, "TID_PVP_RATING_GAINED", mEloGained, mEloGained < 0 ? Fonts::FONT_STD_RED : Fonts::FONT_STD_GREEN);
    addFigure(half, "TID_PVP_RATING_CURRENT", InstanceMng::getUserDataMng()->getOwnerUserData()->getElo(),
              Fonts::FONT_STD_ORANGE);
}

// A friend match is ruled out first, so it brings nothing even when won. A win just returns the
// configured amount; the owner's gold is changed here for the remaining results, which go by the
// turns played.
int PopupPvPMatchOver::settleGold() {
    if (mWasFBFriend) return 0;
    if (hasOwnerWon()) return Config::getConfig()->getGoldGainedPerPvPMatchWon();

    const int gold = getDefeatGold(InstanceMng::getBattleEngine()->getCurrentTurnId());
    InstanceMng::getUserDataMng()->getOwnerUserData()->addGold(gold);
    InstanceMng::getUserDataMng()->updateGold();
    return gold;
}

void PopupPvPMatchOver::onPopupOpenTransitionOver() {
    // Any earlier, and the screen's dimming would lie over the message.
    if (!mExtraMsg.empty()) InstanceMng::getLogPanel()->setLogText(mExtraMsg);
    // Sharing is for an online win, and is skipped if the popup was closed while it was opening.
    if (mOnline && hasOwnerWon() && !mClosed) InstanceMng::getFacebookPlugin()->frictionlessShareBeatPvPPlayer();
}

void PopupPvPMatchOver::onAccept(Event& event) {
    PopupStandard::onAccept(event);
    // The way back to the hub waits in mOnClosedFunction, whereas the music is ended right away.
    mOnClosedFunction = &leaveBattle;
    SoundManager::getInstance().endOutcomeMusic();
}

const char* PopupPvPMatchOver::getCatalogKey() const {
    return KDPopupMng::PVP_MATCH_OVER_POPUP_NAME;
}

void PopupPvPMatchOver::removeFromStage() {
    for (const char* plate : PLATES) Root::assets()->removeTexture(plate);
    // Goes through the virtual key, so that a popup with a key of its own is removed under that
    // one.
    InstanceMng::getPopupMng()->removePopup(getCatalogKey());
    PopupStandard::removeFromStage();
}

// The draws

const char* PopupPvPMatchDraw::getCatalogKey() const {
    return KDPopupMng::PVP_MATCH_DRAW_POPUP_NAME;
}

// The same title online and offline, with no look at the winner.
std::string PopupPvPMatchDraw::getTitle() const {
    return TextManager::getText("TID_GEN_DRAW");
}

// A fixed figure from the configuration, however many turns were played. The owner's gold is not
// changed here.
int PopupPvPMatchDraw::settleGold() {
    return Config::getConfig()->getGoldGainedPerPvPMatchDraw();
}

const char* PopupPvPMatchDesynchronized::getCatalogKey() const {
    return KDPopupMng::PVP_MATCH_DESYNCHRONIZED_POPUP_NAME;
}

}  // namespace brackmoor
