#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;
class KDImage;

/// One place on the battlefield or in a hand. Knows where it is and which card stands on it;
/// what may be placed there is the card's business.
class KDCardSocket : public Component {
public:
    void dispose() override;

    /// `rows` is the height of its grid and `index` its key there.
    void setupSocket(bool isEnemy, bool isOnBattlefield, int row, int column, int rows, int index);

    bool getIsEnemy() const { return mIsEnemy; }
    bool isBattlefieldSocket() const { return mIsOnBattlefield; }
    int getRowIndex() const { return mRowIndex; }
    int getColumnIndex() const { return mColumnIndex; }
    int getSocketIndex() const { return mSocketIndex; }
    /// The row further from the front. On a one-row board every socket counts as support.
    bool isSupportSocket() const;

    bool isEmpty() const { return !mParentCard; }
    Ref<KDCard> getParentCard() const { return mParentCard; }
    void setParentCard(const Ref<KDCard>& card) { mParentCard = card; }

    const Ref<KDImage>& getBGImage() const { return mBGImage; }

    /// Particles run along the edge of a battlefield socket, and an empty one lights up as well.
    void activateHighlightTween(Rgb color = 0x00FF00, std::optional<Rgba> startColor = {},
                                std::optional<Rgba> endColor = {}) override;
    void deactivateHighlightTween(bool force = false) override;
    bool isHighlighted() const { return mHighlightRequested; }

protected:
    /// Makes `mBGImage`, which `setupSocket` then scales by `mScaleFactor` and shows.
    virtual void createBG();
    /// Sets `mScaleFactor`.
    virtual void setupScale();
    Point getHighlightSize() const override;

    Ref<KDImage> mBGImage;
    double mScaleFactor = 1;

private:
    void removeHighlightImage();

    Ref<KDImage> mBGImageForHighlights;
    Weak<KDCard> mParentCard;  // the sides own the cards
    bool mIsEnemy = false;
    bool mIsOnBattlefield = false;
    int mRowIndex = 0;
    int mColumnIndex = 0;
    int mRowsAmount = 0;
    int mSocketIndex = 0;
};

}  // namespace brackmoor
