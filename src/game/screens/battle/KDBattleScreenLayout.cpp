// KDBattleScreen: building and taking down the HUD and the socket grids.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/ConfigDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/Utils.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/battle/hud/ActionPointsCounter.h"
#include "game/view/battle/hud/BloodScreen.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/hud/KDObjectivesPanel.h"
#include "game/view/battle/hud/KDTurnsCounter.h"
#include "game/view/battle/hud/TurnPanel.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"
#include "game/view/components/AnimatedCloudsBG.h"
#include "game/view/components/KDImage.h"

namespace brackmoor {
namespace {

// Shares of the stage's height.
constexpr double OPPONENT_PORTRAIT_TOP = 0.09;
// On a stage 1000 high the owner's portrait is placed at 660 and the hand at 570, so the hand
// starts higher than the portrait beside it.
constexpr double OWNER_PORTRAIT_TOP = 0.66;
constexpr double HAND_TOP = 0.57;
constexpr double BATTLEFIELD_MARGIN = 0.01;

/// As a share of the stage's width.
constexpr double ACTION_POINTS_LEFT = 0.39;

// A hand of 3 stands in one column; from 4 cards on, the configured number of columns is used.
constexpr int LARGEST_ONE_COLUMN_HAND = 3;

// Cuts the fraction off instead of rounding: 341.67 becomes 341.
int whole(double value) {
    return static_cast<int>(value);
}

}  // namespace

// Later steps measure what earlier ones have placed.
void KDBattleScreen::createUI() {
    createBoostItems();
    // The portraits come before the objectives panel, the sockets and the clouds, which all take
    // positions from them.
    createPortraits();
    // The turns counter is placed by the attack button's position and width, so the button has to
    // exist first.
    showAttackButton();
    createTurnsCounter();
    createObjectivesPanel();
    createSockets();
    createCloudsBG();
}

// The HUD

void KDBattleScreen::createBoostItems() {
    // The container doubles as the sign that the boosts are built, so a second createUI adds none
    // twice.
    if (mBoostsContainer) return;
    mBoostsContainer = addNew<Component>();

    const int columns = Config::getConfig()->getMaxBoostsOnScreen();
    // With 4 columns a phone's row is given the width of 5 items and a tablet's the width of 4,
    // which leaves the phone one item's width to spare.
    const int itemWidthsInRow = Utils::isTablet() ? columns : columns + 1;
    for (const auto& sku : mBattleEngine->getLevelDef()->getBoostsArr()) {
        const auto boost = InstanceMng::getBoostsDefMng()->getDefBySku(sku);
        // A boost without a definition is passed over, and so is a permanent one when the
        // application has none of those. Neither leaves a gap, because cells are counted by the
        // items already added.
        if (!boost || (boost->isPermanent() && !InstanceMng::getApplication()->hasPermanentBoosts())) continue;

        const auto item = make<BoostItem>(boost, BoostsMng::BOOST);
        const double width = item->getWidth();
        const double height = item->getHeight();
        // The number of children is the index of the next free cell, so it must be read before the
        // item is added.
        const auto corner = Utils::getXYPositionInContainer(mBoostsContainer->getNumChildren(), width, height,
                                                            width * itemWidthsInRow, height, columns, 1, true);
        // The cell is given by its corner and the item by its centre: a corner at 100 and a width
        // of 60 put the item at 130.
        item->setPosition(corner.getX() + width / 2, corner.getY() + height / 2);
        mBoostsContainer->addChild(item);
        // Set again with each item, so the last item's width decides. With no items the container
        // stays where it was.
        mBoostsContainer->setX(width / 2);
        mBoostsItems.push_back(item);
    }
}

void KDBattleScreen::createPortraits() {
    // Building happens once per portrait, but the linking below is done on each call, so a
    // portrait that is already there takes over the side of the current engine.
    const auto show = [&](Ref<KDBattlefieldUserPortrait>& portrait, const Ref<UserBattleInfo>& side, double top) {
        if (!portrait) {
            portrait = InstanceMng::getResourcesMng()->createUserBattlefieldPortrait(
                side->isOwnerBattleInfo(), mBattleEngine->getLevelDef()->getSku());
            portrait->setY(stageHeight() * top);
            addChild(portrait);
        }
        portrait->setUserBattleInfo(side);
        // Portrait and side must know each other before updateHP, which shows the hit points of
        // the side just set.
        side->setUserBattlePortrait(portrait);
        portrait->updateHP();
    };
    show(mOwnerPortrait, mBattleEngine->getOwnerBattleInfo(), OWNER_PORTRAIT_TOP);
    show(mOpponentPortrait, mBattleEngine->getOpponentBattleInfo(), OPPONENT_PORTRAIT_TOP);
}

void KDBattleScreen::createAttackButton() {
    mAttackButton = addNew<KDAttackButton>();
    mAttackButton->setY(centred(mBG->getHeight(), mAttackButton->getHeight()));
    // The portraits were added before the button. Adding them again puts them after it in the
    // order of children, and so above it.
    addChild(mOwnerPortrait);
    addChild(mOpponentPortrait);
}

void KDBattleScreen::createTurnsCounter() {
    // A limit of zero or less means the level has none, and a counter left from before is disposed
    // of.
    if (InstanceMng::getTargetMng()->getCurrentLevelRequiredTurns() <= 0) return disposeAll(mTurnsCounter);
    if (mTurnsCounter) return;

    mTurnsCounter = InstanceMng::getResourcesMng()->createTurnsCounter();
    placeCounter(*mTurnsCounter);
    addChild(mTurnsCounter);
}

void KDBattleScreen::placeCounter(KDTurnsCounter& counter) const {
    // Leaves a gap of 15 percent of the button's width: a button at 400 that is 100 wide puts the
    // counter at 515. The clock of an online battle is placed by this method too.
    counter.setPosition(mAttackButton->getX() + mAttackButton->getWidth() * 1.15,
                        centred(mBG->getHeight(), counter.getHeight()));
}

void KDBattleScreen::createObjectivesPanel() {
    if (mObjectivesPanel) return;
    const auto& frame = mOpponentPortrait->getFrameContainer();
    mObjectivesPanel = addNew<KDObjectivesPanel>(getDeckAreaHeight());
    // A frame at 10 that is 200 wide puts the panel at 250, or at 210 on an iPhone 4, where the
    // gap is left out.
    mObjectivesPanel->setPosition(frame->getX() + frame->getWidth() * (Utils::isIphone4() ? 1 : 1.2),
                                  mOpponentPortrait->getY());
}

void KDBattleScreen::createActionPointsCounters() {
    // The offset is in counter heights from the middle of the background; a negative one goes up.
    const auto addCounter = [&](double heightsBelowMiddle) {
        auto counter = addNew<ActionPointsCounter>();
        counter->setPosition(stageWidth() * ACTION_POINTS_LEFT,
                             mBG->getHeight() / 2 + counter->getHeight() * heightsBelowMiddle);
        // They come after the sockets and the first banner, but belong under everything that moves.
        setChildIndex(counter, getChildIndex(mAttackButton));
        return counter;
    };
    // With a background 600 high and a counter 40 high, the owner's is placed at 340 and the
    // opponent's at 232.
    mOwnerActionPointsCounter = addCounter(1);
    mOpponentActionPointsCounter = addCounter(-1.7);
}

void KDBattleScreen::createCloudsBG() {
    constexpr double OVERLAP = 20;
    // Clouds are decoration, so slow devices go without them. Code that uses the member has to
    // allow for null.
    if (mAnimatedCloudsBG || Utils::isLowPerformanceDevice()) return;
    mAnimatedCloudsBG = make<AnimatedCloudsBG>();
    // The clip rectangle below is in the clouds' own coordinates, which is why their position is
    // subtracted from it. With the clouds at 320 and the battlefield at 500, clipping starts at
    // 180, which is 500 on the background.
    mAnimatedCloudsBG->setX(getDeckAreaWidth() - OVERLAP);
    // They drift over the land only, not over the command panel.
    mAnimatedCloudsBG->setClipRect(
        Rectangle{getBFExtraSpaceX() - mAnimatedCloudsBG->getX(), 0, stageWidth(), stageHeight()});
    mBGSprite->addChild(mAnimatedCloudsBG);
}

void KDBattleScreen::releaseHud() {
    // These items are children of mBoostsContainer. The list is emptied first, so that the panel's
    // update methods no longer reach them once the container is disposed of.
    mBoostsItems.clear();
    disposeAll(mBloodScreen, mOwnerActionPointsCounter, mOpponentActionPointsCounter, mOwnerPortrait, mOpponentPortrait,
               mAttackButton, mTurnPanel, mBoostsContainer, mAbilitiesChooserPanel, mObjectivesPanel, mTurnsCounter,
               mSelectedCard, mAnimatedCloudsBG);
}

// Areas

int KDBattleScreen::getDeckAreaWidth() const {
    return whole(mBG->getWidth() / 3);
}

int KDBattleScreen::getDeckAreaHeight() const {
    return whole(mBG->getHeight() / 2.5);
}

int KDBattleScreen::getDeckCardsExtraSpaceX() const {
    // Needs the owner's portrait, so it can't be called before createPortraits.
    return whole(mOwnerPortrait->getUsefulWidth());
}

int KDBattleScreen::getDeckCardsExtraSpaceY() const {
    return whole(stageHeight() * HAND_TOP);
}

int KDBattleScreen::getBFWidth() const {
    return whole(mBG->getWidth() / 2);
}

int KDBattleScreen::getBFHeight() const {
    // Two battlefields share the background's height. With background and stage both 600 high, the
    // opponent's starts at 6 and is 294 high, so it ends exactly at the middle, 300.
    return whole(mBG->getHeight() / 2 - stageHeight() * BATTLEFIELD_MARGIN);
}

int KDBattleScreen::getBFExtraSpaceX() const {
    // From left to right come the portrait, the hand and the battlefield: a portrait at 0 with a
    // useful width of 150 and a hand area of 333 put the battlefield at 483.
    return whole(mOwnerPortrait->getX() + mOwnerPortrait->getUsefulWidth() + getDeckAreaWidth());
}

int KDBattleScreen::getOpponentBFExtraSpaceX() const {
    // Measured from the opponent's own portrait, so the two battlefields line up only as far as
    // the portraits do.
    return whole(mOpponentPortrait->getX() + mOpponentPortrait->getUsefulWidth() + getDeckAreaWidth());
}

int KDBattleScreen::getOpponentBFExtraSpaceY() const {
    return whole(stageHeight() * BATTLEFIELD_MARGIN);
}

// Sockets

void KDBattleScreen::createSockets() {
    // A virtual call: the PvP screen puts its tinted hand in here.
    createOwnerDeckAreaSockets();

    const auto level = mBattleEngine->getLevelDef();
    SocketGrid grid{.rows = level->getRowsAmount(),
                    .columns = level->getColumnsAmount(),
                    .x = getBFExtraSpaceX(),
                    .y = getBFExtraSpaceY(),
                    .width = getBFWidth(),
                    .height = getBFHeight(),
                    .isBattlefield = true};
    mOwnerBFSocketCatalog = createDefaultSocket(grid);

    // Rows, columns and size carry over from the owner's grid, so an index means the same row and
    // column on both battlefields.
    grid.x = getOpponentBFExtraSpaceX();
    grid.y = getOpponentBFExtraSpaceY();
    grid.isEnemy = true;
    mOpponentBFSocketCatalog = createDefaultSocket(grid);
}

void KDBattleScreen::createOwnerDeckAreaSockets() {
    mOwnerSideDeckSocketCatalog = createDefaultSocket(getHandGrid());
}

KDBattleScreen::SocketGrid KDBattleScreen::getHandGrid() const {
    const int handSize = mBattleEngine->getLevelDef()->getDeckCards();
    // The cap keeps the grid from having more sockets than the hand has cards: 3 rows of 2 with a
    // hand of 5 give 5 sockets, and the last place stays empty.
    return {.rows = Config::getConfig()->getDeckDefaultRows(),
            .columns = handSize <= LARGEST_ONE_COLUMN_HAND ? 1 : Config::getConfig()->getDeckDefaultColumns(),
            .x = getDeckCardsExtraSpaceX(),
            .y = getDeckCardsExtraSpaceY(),
            .width = getDeckAreaWidth(),
            .height = getDeckAreaHeight(),
            .cap = handSize};
}

SocketMap KDBattleScreen::createDefaultSocket(const SocketGrid& grid) {
    const int places = grid.rows * grid.columns;
    SocketMap sockets;
    // Without a cap all places are filled. A cap larger than the grid adds nothing, so rows times
    // columns is the upper limit.
    for (int index = 0; index < std::min(places, grid.cap.value_or(places)); ++index) {
        const auto socket = sockets[index] = addNew<KDCardSocket>();
        // Indexes run along the rows: in a grid of 3 columns, index 5 is row 1, column 2, both
        // counted from 0.
        socket->setupSocket(grid.isEnemy, grid.isBattlefield, index / grid.columns, index % grid.columns, grid.rows,
                            index);
        // Scaling comes before placing, because the position below is worked out from the socket's
        // width and height as scaled.
        socket->setScale(Utils::calculateScaleFactor(socket->getWidth(), socket->getHeight(), grid.width, grid.height,
                                                     grid.columns, grid.rows));
        const auto corner = Utils::getXYPositionInContainer(index, socket->getWidth(), socket->getHeight(), grid.width,
                                                            grid.height, grid.columns, grid.rows, true);
        socket->setPosition(grid.x + corner.getX(), grid.y + corner.getY());
        if (grid.tint) socket->getBGImage()->setColor(*grid.tint);
    }
    return sockets;
}

// An index without a socket gives null, so it may be called with indexes taken from a received
// turn.
Ref<KDCardSocket> KDBattleScreen::getCardSocketByIndex(int index, const SocketMap& sockets) {
    const auto found = sockets.find(index);
    return found == sockets.end() ? nullptr : found->second;
}

void KDBattleScreen::releaseSockets() {
    for (auto* sockets : {&mOwnerSideDeckSocketCatalog, &mOpponentSideDeckSocketCatalog, &mOwnerBFSocketCatalog,
                          &mOpponentBFSocketCatalog}) {
        // Each catalogue is emptied before its sockets go, so nothing run by the disposal can find
        // a half-removed socket through it.
        for (const auto& [index, socket] : std::exchange(*sockets, {})) {
            // The card goes first, as it is reached through its socket.
            if (const auto card = socket->getParentCard()) card->dispose();
            socket->dispose();
        }
    }
}

}  // namespace brackmoor
