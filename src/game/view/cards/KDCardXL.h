#pragma once

#include <string>

#include "game/model/board/card/KDCard.h"

namespace brackmoor {

class CardAbilitiesList;
class FilterStore;
class Painter;

/// The large view of a card, with its abilities, description, next ranks and equipment laid out around it. It shows the
/// card's record as it was when the view opened. As it stands it serves a unit in battle. Its origin is the top left
/// corner of the card's frame.
///
/// Making one starts the load of its pictures, after which it hands itself to the shown card's `onXLCardImageLoaded`.
class KDCardXL : public KDCard {
public:
    explicit KDCardXL(const Ref<KDCard>& card);

    /// The card that is shown.
    Ref<KDCard> getParentCard() const { return mParentCard; }

    /// Draws the shadow of each faction's frame into `store`, as the view's first frame would on a screen of
    /// `pixelsPerUnit`, so that the view takes it from there. Its frame is a plain picture with a filter, whose output
    /// depends on nothing else; the pictures must be loaded.
    static void makeShadowsAhead(FilterStore& store, Painter& painter, double pixelsPerUnit);

    bool isZoomedView() const override { return true; }
    bool isEnemyCard() const override;
    void manageFlattening() override {}

    // For the shown card to call, once it has placed the view.
    void createExtraInfoBlocks();
    void createCardBack();

    /// Takes the view apart. The shown card and its attachments are left as they are.
    void safeXLDisposal();
    void dispose() override;

protected:
    /// Where the description lies beside the card, and its height in percent of the card's.
    struct DescriptionBox {
        double top = 0;
        int heightPercent = 75;
    };

    static constexpr double VERTICAL_SEPARATORS_HEIGHT = 15;

    void performExtraChecks() override;
    void createFactionFrameBG() override;
    void onTouch(TouchEvent& event) override;

    virtual DescriptionBox getDescriptionBox() const { return {}; }
    virtual bool showsAttachmentsBlock() const { return isUnit(); }
    virtual bool showsPromoteInfo() const;

private:
    void notifyResourceLoaded();
    void fitBodyToStage();

    void createAttachmentsBlock();
    void createAbilitiesList();
    void createDescriptionAndNextRanks();
    void createPromoteInfo();
    void createWindowTitle();
    std::string getMainTitleText() const;

    Weak<KDCard> mParentCard;
    Ref<CardAbilitiesList> mAbilitiesList;
};

}  // namespace brackmoor
