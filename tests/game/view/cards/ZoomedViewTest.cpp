/*
 * Opens and closes the enlarged view of a card and checks what it shows, what it costs and what it
 * leaves behind. The tests share the board helpers but no setup, so each one starts its own
 * battle. Some open the view by tapping, others call the zoom directly, and since its pictures may
 * have to load first, they wait for the view to appear before using it.
 */
#include "game/model/rules/CardDef.h"
#include "game/utils/SpecialFX.h"
#include "game/view/cards/BoardTest.h"
#include "game/view/cards/KDCardXLVariants.h"
#include "game/view/cards/blocks/AbilityInfoBlock.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

using ZoomedView = BoardTest;

TEST_F(ZoomedView, EquipmentIsBorrowedAndLeadsBackToItsUnit) {
    startBattle();
    const auto unit = place("unit_01", owner(), 1);
    const auto attachment = equip(unit, "attach_07");
    // One full tour: from the unit to its view, on to the attachment's own view, back through the
    // name panel to the unit's view, and out by the same panel.
    const auto lookAtBoth = [&] {
        game().tap(unit);
        game().until("KDCardXL");
        game().tap(attachment);
        game().tap("AttachmentXL>xl_name_panel");
        game().until("AttachmentsInfoBlock>KDAttachment");
        game().tap("xl_name_panel");
        game().wait(2);
    };

    lookAtBoth();
    // Counted after a first tour, so that objects made once and then kept do not matter. The
    // second tour must give back all that it creates.
    const auto liveObjects = Object::getLiveCount();
    lookAtBoth();

    EXPECT_EQ(Object::getLiveCount(), liveObjects);
    EXPECT_FALSE(screen()->getZoomedCardXL());
    EXPECT_FALSE(attachment->isOnStage());
    // The view shows the real attachment, not a copy. After closing, it must still have its
    // picture and belong to the unit, though it is off the stage.
    EXPECT_TRUE(attachment->getBG());
    EXPECT_EQ(unit->getAttachmentsAmount(), 1);
}

TEST_F(ZoomedView, PromotesOnlyThePlayersOwnUnitsAndOnlyWithThePoints) {
    startBattle();
    const auto unit = place("unit_01", owner(), 1);
    game().tap(place("unit_01", opponent(), 4));
    game().until("KDCardXL");
    EXPECT_FALSE(isVisible("PromoteCostBlock"));
    // The text has a no-break space before the 3, so a pattern with a plain space would not match.
    EXPECT_TRUE(isVisible("*(RANK\u00A03)"));
    game().tap("xl_name_panel");

    // With 0 points the unit stays at tier 1 and a message appears; with 1 point it reaches tier 2
    // and the point is spent. Either way no points are left and the view is closed.
    for (const int points : {0, 1}) {
        owner()->setActionPointsLeft(points);
        game().tap(unit);
        game().until("promote_button");
        game().tap(drive::findAll("promote_button").front()->getStageBounds().center());
        game().wait(4);
        EXPECT_EQ(unit->getCardDef()->getTier(), 1 + points);
        EXPECT_EQ(isVisible("TID_LOG_ACTION"), points == 0);
        EXPECT_EQ(owner()->getActionPointsLeft(), 0);
        EXPECT_FALSE(screen()->getZoomedCardXL());
    }
}

TEST_F(ZoomedView, OneClosedWhileItLoadsNeverShows) {
    startBattle();
    const auto unit = place("unit_01", owner(), 1);
    SpecialFX::zoomIn(unit);
    // Comes before any frame has passed, so the view is called off while its load is still under
    // way.
    SpecialFX::zoomOut(unit);
    game().wait(1);
    EXPECT_FALSE(isVisible<KDCardXL>());
    EXPECT_FALSE(isVisible<KDLoadingMC>());  // the battle screen's own is a subclass
}

// The card's shadow was made while the battle loaded, so the frame that first shows the card draws none of the
// filter's passes; the card's other pictures draw no layer of their own.
TEST_F(ZoomedView, TheCardsFirstFrameTakesTheShadowMadeWhileTheBattleLoaded) {
    launch().until("menuScreen");
    game().draw();
    drive::enterBattle(game(), "level_25");
    drive::awaitOwnerMoves(game());
    const auto unit = place("unit_01", owner(), 1);
    // Draws the new unit once beforehand, so that any pass its first drawing needs is not counted
    // against the enlarged card.
    game().draw();

    SpecialFX::zoomIn(unit);
    // Stops as soon as the view exists, before a frame with it has been drawn; the next draw is
    // the one measured.
    game().until([] { return screen()->getZoomedCardXL() != nullptr; });
    const Painter& painter = *Painter::getLatest();
    const long passesBefore = painter.getLayerPassCount();
    game().draw();
    EXPECT_EQ(painter.getLayerPassCount() - passesBefore, 0);
}

TEST_F(ZoomedView, EveryCardsViewLiesWithinTheStage) {
    startBattle({.game = {.language = "de"}});
    const Rectangle stage{0, 0, stageWidth(), stageHeight()};
    for (const auto def : InstanceMng::getCardsDefMng()->getAllCardsDefs()) {
        // Only the first tier of each card is opened.
        if (def->getTier() > 1) continue;
        const auto card = createCard(def->getSku(), owner());
        SpecialFX::zoomIn(card);
        game().until([] { return screen()->getZoomedCardXL() != nullptr; });
        const Rectangle bounds = screen()->getZoomedCardXL()->getStageBounds();
        // Joining the stage with the view's bounds gives back the stage itself only if the view
        // does not stick out on any side.
        EXPECT_EQ(stage.united(bounds), stage) << def->getSku();
        // Closed before the next card, whose wait would otherwise be met at once by this view.
        SpecialFX::zoomOut(card);
    }
}

}  // namespace
}  // namespace brackmoor
