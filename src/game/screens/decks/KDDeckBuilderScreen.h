#pragma once

#include "game/screens/Screen.h"

namespace brackmoor {

class CollectionBrowser;
class DeckCardsPanel;
class DeckSelector;
class DeckTitleBox;
class KDButton;
class KDCard;
class KDGoldVisor;
class RecycleCardsPanel;

/// The collection on the left, and on the right the player's decks. To edit a deck or to recycle, the decks slide away
/// and a panel comes down in their place; cards are dragged onto it and swiped off it.
class KDDeckBuilderScreen : public Screen {
public:
    enum Status {
        STATUS_NOT_EDITING,    ///< the player's own cards are on view
        STATUS_EDITING,        ///< the deck panel or the recycle panel is down
        STATUS_CREATION_MODE,  ///< every card in the game is on view, and no panel opens
    };

    /// For the decks or a panel to slide in or out.
    static constexpr double SLIDE_SECONDS = 0.5;

    /// None on any other screen.
    static Ref<KDDeckBuilderScreen> current();
    static bool isCurrentWithStatus(Status status);
    /// Where the decks rest.
    static double getDeckSelectorY();

    KDDeckBuilderScreen();

    void notifyAssetsLoaded() override;
    void unload() override;
    void removeTranslucentBG(bool instant = false, bool keepCard = false) override;

    // Leaving

    void goBack() override;
    ExitStyle getExitStyle() const override;
    void showMap();
    /// Whether the question about unsaved cards comes from a wish to leave the screen, or only the panel.
    bool isExitRequested() const { return mExitRequested; }
    void setExitRequested(bool requested) { mExitRequested = requested; }

    // Editing

    Status getEdidionStatus() const { return mEdidionStatus; }
    void setEdidionStatus(Status status) { mEdidionStatus = status; }
    bool isRecyclingMode() const { return mIsRecyclingMode; }

    /// Slides the decks away and that deck's panel in, unless all cards are on view.
    void editDeck(int deckIndex);
    /// The last step of closing a panel.
    void bringDeckSelectorBack();

    /// Stores the cards of the deck panel as that deck. The profile keeps each card within its limit and the deck
    /// within its size.
    void saveCurrentDeckConfiguration(int deckIndex);
    /// Takes the cards of the recycle panel out of the collection, and out of every deck that no longer has them all.
    void deleteCurrentCardsOnRecyclePanel();

    // The input lock. The recycle panel is outside it.

    bool isLocked() const { return mIsLocked; }
    void lockUI(bool locked);
    /// Holds the lock while a panel comes or goes, whatever else would release it meanwhile.
    void setPanelSliding(bool sliding);

    // Parts

    const Ref<CollectionBrowser>& getBrowser() const { return mBrowser; }
    const Ref<DeckSelector>& getDeckSelector() const { return mDeckSelector; }
    const Ref<DeckTitleBox>& getDeckTitleBox() const { return mDeckTitleBox; }
    /// The recycle panel while recycling, else the deck panel. Each is made when first needed.
    Ref<DeckCardsPanel> getCurrentCardsPanel() const;
    const Ref<RecycleCardsPanel>& getRecyclePanel() const { return mRecyclePanel; }

    /// The card that is zoomed.
    void setSelectedCard(const Ref<KDCard>& card) { mSelectedCard = card; }
    void updateGoldAmount();

protected:
    void setResourcesToLoad() override;
    void createBG() override;

private:
    void createColumn();
    void createRecycleButton();
    bool checkPanelMayOpen() const;
    void onStartEditingDeck(const Callback<>& showPanel);
    void showDeckPanel(int deckIndex);
    void onRecycleTriggered();
    void showRecyclePanel();
    void slidePanelIn(const Ref<DeckCardsPanel>& panel, int deckIndex);
    void setIsRecyclingMode(bool recycling);
    void showRecycleButton(bool show);
    void onFinishEditing();

    Status mEdidionStatus = STATUS_NOT_EDITING;
    bool mIsRecyclingMode = false;
    bool mExitRequested = false;
    bool mIsLocked = false;
    bool mPanelSliding = false;
    Ref<KDCard> mSelectedCard;

    Ref<CollectionBrowser> mBrowser;
    Ref<KDImage> mBGRight;
    Ref<Component> mColumn;
    Ref<DeckTitleBox> mDeckTitleBox;
    Ref<DeckSelector> mDeckSelector;
    Ref<KDGoldVisor> mGoldVisor;
    Ref<KDImage> mRecycleBG;
    Ref<KDButton> mRecycleButton;
    Ref<DeckCardsPanel> mDeckCardsPanel;
    Ref<RecycleCardsPanel> mRecyclePanel;
};

}  // namespace brackmoor
