#pragma once

#include "game/view/cards/InfoCard.h"

namespace brackmoor {

class FilterStore;
class Painter;

/// A card on the socket of its rarity; a tap zooms it. In an opened pack it lies under its faction's card back until
/// it is revealed, and a rare or epic one is then celebrated.
class ShopInfoCard : public InfoCard {
public:
    ShopInfoCard(Ref<KDCard> card, bool showCover);
    void dispose() override;

    /// Reveals the card, starting after so many seconds.
    void fadeOffCover(double delay);

    /// Begins drawing its socket's glow into `store` as a frame would draw it at `pixelsPerUnit` for the card's
    /// container, so that the card's first frame does not; `FilterStore::continueMaking` draws the rest. Answers
    /// whether there was a glow to begin.
    bool beginGlowAhead(FilterStore& store, Painter& painter, double pixelsPerUnit) const;

protected:
    void init() override;
    void onTouch(TouchEvent& event) override;

private:
    void createSocket();
    void addCoverImage();
    void startReveal();
    void onCoverFaded();
    void showShareButton();
    void onShareTriggered();
    void share();
    void zoomCard();

    bool mShowCover;
    Ref<KDImage> mSocket;
    Ref<KDImage> mCover;
};

}  // namespace brackmoor
