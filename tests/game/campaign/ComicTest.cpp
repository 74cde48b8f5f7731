/*
 * Drives the running game through its comics: the first showing on the way to the map, the timing
 * of single panels, and replays asked for from the viewer popup. The tests alternate taps with
 * waits on what the stage shows, and count panels by their opacity. Replays are tapped through
 * until the map screen reports no comic, and then the popups that are left are checked.
 */
#include "game/campaign/CampaignTest.h"
#include "game/controller/rules/ComicStripsDefMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/view/comics/ComicStrip.h"
#include "game/view/components/Look.h"
#include "game/view/popups/Popup.h"

namespace brackmoor {
namespace {

class ComicTest : public CampaignTest {
protected:
    static bool isShowingComic() { return KDMapScreen::current()->isShowingComic(); }

    // A panel counts only once its alpha is above 0.9, so one that is still mostly transparent is
    // left out.
    static int countLitPanels() {
        const auto panels = drive::findAll<ComicStrip>();
        return static_cast<int>(std::ranges::count_if(panels, [](const auto& p) { return p->getAlpha() > 0.9; }));
    }

    void tapPage() { game().tap(Point{stageWidth() / 2, stageHeight() / 2}); }

    // Showing the map first marks the comics of the unlocked maps as read, so none starts by
    // itself and covers the viewer.
    void openViewer() {
        showMapAt("level_02");
        InstanceMng::getPopupMng()->openComicsViewerPopup();
    }
};

// Goes to the map without showMapAt(), which would mark the first comic as read and keep it from
// showing.
TEST_F(ComicTest, ANewPlayerSeesTheFirstComicPanelByPanelAndThenTheMap) {
    game().tap("TID_GEN_PLAY");
    game().until("mapScreen");
    EXPECT_TRUE(isShowingComic());
    // The comic already counts as read while it is still on the screen, not only after its last
    // page.
    EXPECT_TRUE(owner()->isComicRead("map_01"));

    game().wait(3);
    EXPECT_EQ(countLitPanels(), 1);
    game().until("TID_COMIC_CONTINUE");
    EXPECT_EQ(countLitPanels(), 4);
    // Ten idle seconds must not turn the page; only the tap below does.
    game().wait(10);
    EXPECT_TRUE(isVisible("TID_COMIC_CONTINUE"));

    tapPage();
    game().until("MapUnlockedEffect");
    game().until("!MapUnlockedEffect");
    EXPECT_FALSE(isShowingComic());
    EXPECT_TRUE(isVisible("MapHud"));
}

TEST_F(ComicTest, ATapEndsOneTurnAndItsTimersDoNotEndAnother) {
    game().tap("TID_GEN_PLAY");
    game().until("comic_01_1");
    const auto panel = drive::findAll("comic_01_1").front()->getParent();
    const Point place = panel->getPosition();
    // Waits until the panel has visibly grown, so that the tap cuts a turn short in the middle.
    game().until([&] { return panel->getScaleX() > 1.1; });

    tapPage();
    EXPECT_EQ(panel->getScaleX(), 1);
    EXPECT_NEAR((panel->getPosition() - place).length(), 0, 0.5);

    game().wait(6.2);  // the second panel's turn is nearly over; the first one's would be by now
    EXPECT_EQ(countLitPanels(), 3);
}

TEST_F(ComicTest, AReplayComesBackToTheViewerAndCanBeAskedForAgain) {
    openViewer();
    game().tap("ComicThumbnail#2");
    game().until("TID_COMIC_LOCKED");

    // The second round proves that the first replay left the viewer able to start another.
    for (int replay = 0; replay < 2; ++replay) {
        game().tap("ComicThumbnail#1");
        game().until("ComicStrip");
        while (isShowingComic()) tapPage();
        EXPECT_FALSE(isVisible("MapUnlockedEffect"));
    }
    game().tap("PopupComicsViewer>close_button_up");
    game().until([] { return !InstanceMng::getPopupMng()->getPopupShown(); });
    EXPECT_FALSE(InstanceMng::getPopupMng()->getPopupInBackground());
}

TEST_F(ComicTest, ThePopupThatMadeWayForTheViewerComesBackEvenAfterAReplay) {
    showMapAt("level_12");
    collect(15, 2);
    openLevel("level_12");
    const auto popups = InstanceMng::getPopupMng();
    // Hands over the call that opens the viewer, to take the place of the level popup while that
    // one is hidden.
    popups->getPopupShown()->hideTemporarily({popups, &KDPopupMng::openComicsViewerPopup});

    game().tap("ComicThumbnail#1");
    game().until("ComicStrip");
    while (isShowingComic()) tapPage();
    game().tap("PopupComicsViewer>close_button_up");

    game().until("KDPopupPlayLevel>DeckSelectorMini");
    game().until("SocialScoresBar");
    game().tap("KDPopupPlayLevel>close_button_up");
    game().until([&] { return !popups->getPopupShown(); });
}

TEST_F(ComicTest, AComicWithoutPanelsLeavesTheViewerWhereItIs) {
    openViewer();
    // Swapped only after the viewer has opened, so the tap on the thumbnail is what meets the
    // missing panels.
    InstanceMng::registerComicStripsDefMng(make<ComicStripsDefMng>(std::nullopt));

    game().tap("ComicThumbnail#1");
    game().wait(1);

    EXPECT_FALSE(isShowingComic());
    EXPECT_TRUE(isVisible("PopupComicsViewer"));
}

}  // namespace
}  // namespace brackmoor
