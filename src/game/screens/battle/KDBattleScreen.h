#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model/battle/BattleCatalogs.h"
#include "game/screens/Screen.h"

namespace brackmoor {

class AbilitiesPanel;
class ActionPointsCounter;
class AnimatedCloudsBG;
class BloodScreen;
class Boost;
class BoostItem;
class FilterStore;
class KDAction;
class KDAttackButton;
class KDBattlefieldUserPortrait;
class KDObjectivesPanel;
class KDTurnsCounter;
class TurnPanel;

/// The screen on which one battle is played. It makes the engine and then serves as its view: the engine calls it
/// directly, and is moved on by it when a hand has been dealt or returned and when the turn banner has gone.
/// Every socket and card is a direct child, so their positions are stage positions.
class KDBattleScreen : public Screen {
public:
    /// How long a placed unit or attachment is left on show before the next move is played.
    static constexpr double RESUMED_STD_CARD_PLAYBACK_TIME = 1.5;

    KDBattleScreen();
    ~KDBattleScreen() override;

    // Life

    void notifyAssetsLoaded() override;
    void unload() override;
    void onEnterFrame() override;

    /// Builds the view. After a retry only the sockets are new.
    virtual void createUI();

    /// Sweeps the board and plays the level again, on a new engine.
    void onRetry();

    Ref<BattleEngine> getBattleEngine() const override { return mBattleEngine; }

    // Navigation

    void goBack() override;
    ExitStyle getExitStyle() const override { return ExitStyle::WhilePanelCloses; }
    void showMap();
    void showPvPScreen();

    // The board

    const SocketMap& getOwnerSideDeckSocketCatalog() const { return mOwnerSideDeckSocketCatalog; }
    /// Empty in the campaign, where the opponent's hand is hidden.
    const SocketMap& getOpponentSideDeckSocketCatalog() const { return mOpponentSideDeckSocketCatalog; }
    const SocketMap& getOwnerBFSocketCatalog() const { return mOwnerBFSocketCatalog; }
    const SocketMap& getOpponentBFSocketCatalog() const { return mOpponentBFSocketCatalog; }

    /// None when the grid has no such socket.
    static Ref<KDCardSocket> getCardSocketByIndex(int index, const SocketMap& sockets);

    void unHighlightAllSockets();

    // The areas of a hand and of one side's battlefield, and where they begin.
    int getDeckAreaWidth() const;
    int getDeckAreaHeight() const;
    int getDeckCardsExtraSpaceX() const;
    int getDeckCardsExtraSpaceY() const;
    int getBFWidth() const;
    int getBFHeight() const;
    int getBFExtraSpaceX() const;
    int getBFExtraSpaceY() const { return getBFHeight(); }
    int getOpponentBFExtraSpaceX() const;
    int getOpponentBFExtraSpaceY() const;

    // Hands. Each of these moves the engine on when it is done, unless a reshuffle `boost` is given: then the returned
    // hand is followed by a new deal, which ends in the boost's `onExecuted`.

    virtual void dealOwnerCardsToDeck(const Ref<Boost>& boost = {});
    virtual void dealOpponentCardsToDeck();
    virtual void returnOwnerCardsToDeck(const Ref<Boost>& boost = {});
    virtual void returnOpponentCardsToDeck();

    /// Takes the card from its side and off the screen.
    void removeReturnedCard(const Ref<KDCard>& card);

    /// Sweeps every card off the stage, beginning after `delay`. Answers the seconds until `onSwept` runs.
    double performCardsLeavingFX(double delay = 0, const Callback<>& onSwept = {});

    /// The seconds that the effects of a card just played take on screen.
    double getReproductionDelayTimeForCard(const Ref<KDCard>& card, bool isPromotion = false,
                                           const std::string& abilitySku = "") const;

    /// The opponent's order while it is being played. It has no socket, so the sweep finds it here.
    const Ref<KDAction>& getEnemyActionBeingTriggered() const { return mEnemyActionBeingTriggered; }
    void setEnemyActionBeingTriggered(const Ref<KDAction>& order) { mEnemyActionBeingTriggered = order; }

    // Input

    /// Whether the battle is in the moving-cards state of somebody at this device.
    bool isLocalPlayerMoving() const;

    /// Whether that player could start a move now: nothing is locked, covers the board or waits for an answer.
    bool isBoardFree() const;

    /// Locks the attack button, the battlefield and the hand. Locks do not nest: the last call wins.
    void lockUI(bool locked);
    void setCardAnimsON(bool on) { lockUI(on); }
    bool areCardAnimsON() const { return mCardAnimsON; }

    const Ref<KDCard>& getSelectedCard() const { return mSelectedCard; }
    void setSelectedCard(const Ref<KDCard>& card);

    /// `target` is what the order was dropped on: a unit, or a side's `UserBattleInfo`.
    void openAbilitiesChooserPanel(const Ref<KDAction>& order, const Ref<Object>& target);
    void closeAbilitiesChooserPanel();
    const Ref<AbilitiesPanel>& getAbilitiesChooserPanel() const { return mAbilitiesChooserPanel; }
    void setAbilitiesChooserPanel(const Ref<AbilitiesPanel>& panel) { mAbilitiesChooserPanel = panel; }

    /// Also closes the zoomed card, unless `keepCard`, and takes the turn banner down.
    void removeTranslucentBG(bool instant = false, bool keepCard = false) override;

    // The HUD

    const Ref<KDBattlefieldUserPortrait>& getOwnerPortrait() const { return mOwnerPortrait; }
    const Ref<KDBattlefieldUserPortrait>& getOpponentPortrait() const { return mOpponentPortrait; }
    const Ref<KDAttackButton>& getAttackButton() const { return mAttackButton; }

    /// In the campaign this is always the owner's.
    virtual Ref<ActionPointsCounter> getActionPointsCounter(bool isOwner) const;

    // The engine calls these two after every change of state.
    void showObjectivesPanel();
    void showAttackButton();

    /// Refreshes the counter of the side to move, or with `force` both.
    void updateActionPointsLeft(bool force = false);
    virtual void updateCurrentTurnsTextfield();
    virtual void updateObjectivesProgress();

    /// A permanent boost that has been used in this battle stays disabled.
    virtual void enableBoostsPanel(bool enabled);
    void refreshBoostsPanelAmounts();

    void showInvulnerableShield(bool show);
    void showBloodScreenEffect();
    void showNotEnoughAPEffect();

    /// Shows the turn banner for a moment, or until a tap. Without a font it is gold.
    void displayTurnMessage(const std::string& textOrId, const std::string& fontName = "");
    void removeTurnMsg();

protected:
    /// A block of sockets that fills an area of the screen.
    struct SocketGrid {
        int rows = 0;
        int columns = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool isEnemy = false;
        bool isBattlefield = false;
        std::optional<int> cap = {};  ///< the most sockets to make
        std::optional<Rgb> tint = {};
    };

    void init() override;
    void setResourcesToLoad() override;
    void onBackgroundTouch(TouchEvent& event) override;

    virtual Ref<BattleEngine> createBattleEngine();
    virtual std::string chooseBGName() const;

    /// Lets go of the battle. For a retry the HUD and the textures stay.
    virtual void reset(bool isRetry);

    virtual void createBoostItems();
    virtual void createObjectivesPanel();
    virtual void createSockets();
    virtual void createOwnerDeckAreaSockets();
    void createAttackButton();

    /// Beside the attack button, in the middle of the screen's height.
    void placeCounter(KDTurnsCounter& counter) const;

    /// The grid of the owner's hand.
    SocketGrid getHandGrid() const;
    SocketMap createDefaultSocket(const SocketGrid& grid);

    /// Makes the engine's next hand, gives it to `side` and seats it in `sockets`, each card waiting beyond the left
    /// edge at `startY`.
    Cards takeNextHand(const Ref<UserBattleInfo>& side, const SocketMap& sockets, double startY);

    /// One card of such a hand. None where the row has no such slot.
    Ref<KDCard> seatInHand(const std::string& sku, const Ref<UserBattleInfo>& side, int slot, const SocketMap& sockets,
                           double startY);

    /// Slides the cards into their sockets one after another.
    void slideIntoSockets(const Cards& hand, const Callback<>& onLanded);

    /// Puts the side's hand back into its deck and slides the cards off the left edge one after another.
    void slideOutOfHand(UserBattleInfo& side, const Callback<>& onGone);

    Ref<BattleEngine> mBattleEngine;
    SocketMap mOwnerSideDeckSocketCatalog;
    SocketMap mOpponentSideDeckSocketCatalog;
    SocketMap mOwnerBFSocketCatalog;
    SocketMap mOpponentBFSocketCatalog;
    Ref<ActionPointsCounter> mOwnerActionPointsCounter;
    Ref<ActionPointsCounter> mOpponentActionPointsCounter;

private:
    void leaveFor(std::string_view navigationEvent);
    void removeLevelCardTextures() const;
    void onOpeningLoadDone();
    void startAfterOpeningLoad();

    void createPortraits();
    void createTurnsCounter();
    void createActionPointsCounters();
    void createCloudsBG();
    void releaseHud();
    void releaseSockets();
    void restart();

    Ref<KDCard> drawCard(const std::string& sku, const Ref<UserBattleInfo>& side, int slot,
                         const Ref<KDCardSocket>& socket);
    void promoteFirstUnit(const Cards& hand);
    void onNextCardsHandResourcesLoadedCalledFromBoost();
    void onReshuffled(const Ref<Boost>& boost);
    bool isBoardHeld() const;
    void closeSelectedCard();
    void onTurnMsgRemoved();

    Ref<KDBattlefieldUserPortrait> mOwnerPortrait;
    Ref<KDBattlefieldUserPortrait> mOpponentPortrait;
    Ref<KDCard> mSelectedCard;
    Ref<KDAction> mEnemyActionBeingTriggered;
    Ref<KDAttackButton> mAttackButton;
    std::vector<Ref<BoostItem>> mBoostsItems;
    Ref<Component> mBoostsContainer;
    Ref<KDObjectivesPanel> mObjectivesPanel;
    Ref<AbilitiesPanel> mAbilitiesChooserPanel;
    Ref<AnimatedCloudsBG> mAnimatedCloudsBG;
    Ref<KDTurnsCounter> mTurnsCounter;
    Ref<TurnPanel> mTurnPanel;
    Ref<BloodScreen> mBloodScreen;
    bool mCardAnimsON = false;
    bool mReshuffling = false;
    /// The zoomed cards' shadows, made behind the loading view.
    std::unique_ptr<FilterStore> mZoomedShadows;
};

}  // namespace brackmoor
