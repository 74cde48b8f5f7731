#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/cards/InfoCard.h"

namespace brackmoor {

class CardDef;
struct Touch;

/// One tile of the collection. Its count is that of the copies not yet on the open panel, to which the player drags
/// them one at a time. A tile that can give no more wears an overlay; a card never looked at glows.
class DeckBuilderCard : public InfoCard {
public:
    static constexpr const char* AMOUNT_SOCKET_LIMITED_BG_NAME = "amount_socket_limited";

    using InfoCard::InfoCard;
    void dispose() override;

    DefRef<CardDef> getCardDef() const;

    /// Puts the overlay on or takes it off, as the open panel now demands.
    void checkIfNeedsToShowMaxAmountSocket();

    /// Hands the panel a dropped copy that is still fading, if there is one.
    void finishDrop();

    /// Those of the plate, whatever glows or hangs around it.
    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void init() override;
    void onTouch(TouchEvent& event) override;
    bool isMovable() const override;

private:
    void startDrag();
    void drag(const Touch& touch);
    bool isOverPanel() const;
    void drop();
    void returnCopy();
    void putCopyAway();
    void zoom();

    void createMaxAmountSocket();
    void refuseDrag();

    bool isNewCard() const;
    void createNewCardMark();
    void clearNewCardMark();

    Ref<KDImage> mMaxAmountSocket;
    Ref<KDCard> mScrollableCard;
    Ref<KDImage> mNewCardBG;
    Ref<KDTextfield> mNewCardTextfield;
    bool mIsMoving = false;
    bool mIsDropping = false;
};

}  // namespace brackmoor
