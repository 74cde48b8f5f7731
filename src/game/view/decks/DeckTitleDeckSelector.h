#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class DeckSelectorMini;
class KDImage;
class KDTextfield;
class TouchEvent;

/// One deck in a list of decks: its name, whether it may be played, and whether it is the active one.
/// A tap makes it the deck for the campaign.
class DeckTitleDeckSelector : public Component {
public:
    DeckTitleDeckSelector(int deckIndex, const Ref<DeckSelectorMini>& parent);
    void dispose() override;

    int getDeckIndex() const { return mDeckIndex; }
    /// That of the background: the name's box hangs over the row's edge.
    Rectangle getArea() const;

    bool getIsSelectedDeck() const { return mIsSelectedDeck; }
    void setIsSelectedDeck(bool selected);

    /// Whether the deck had the right size at the last `refresh`.
    bool isAvailable() const { return mAvailable; }
    void refresh();

    /// Reads the deck's name again.
    void updateTitleTextfield();

protected:
    void init() override;
    virtual std::string getBGName() const { return "deck_title"; }
    virtual void performOnTouchOps();
    /// Makes this deck, which may be played, the active one.
    virtual void selectDeck();
    virtual bool isLightGreen() const { return mIsSelectedDeck; }
    virtual bool dimsUnderPointer() const { return mAvailable && !mIsSelectedDeck; }

    Weak<DeckSelectorMini> mParentDeckSelector;
    Ref<KDImage> mBG;
    Ref<KDImage> mBGActiveDeck;
    Ref<KDImage> mBGIncompleteDeck;
    Ref<KDImage> mBGDecoration;
    Ref<KDImage> mStatusLight;
    Ref<KDTextfield> mStatusTextfield;

private:
    Ref<KDImage> addInCorner(std::string_view textureName);
    void createTitleTextfield();
    void createStatus();
    void updateStatusLight();
    void onTouch(TouchEvent& event);

    int mDeckIndex;
    bool mIsSelectedDeck = false;
    bool mAvailable = false;
    Ref<KDTextfield> mTitleTextfield;
};

}  // namespace brackmoor
