/*
 * Checks two things on the title screen: that news from a JSON record is accepted and shown under
 * the right conditions, and that what shares the bottom right corner does not overlap. The record
 * tests need no game, while the KDMenuScreenTest cases run one and measure what is on the stage.
 */
#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "game/screens/menu/NewsPanel.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/ConnectButton.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using KDMenuScreenTest = GameTest;
using nlohmann::json;

TEST(News, OnlyVisibleRecordsCountWhateverTheirQuoting) {
    // A flag may arrive as a boolean or as text, and the type as a quoted number, so the parser
    // has to accept either form.
    for (const json& visible : {json(true), json("true"), json("1")}) {
        const auto news = News::fromRecord({{"visible", visible}, {"type", "2"}, {"expirationTimeMS", 1.5e12}});
        ASSERT_TRUE(news) << visible;
        EXPECT_EQ(news->type, NewsPanel::TYPE_ALERT);
        EXPECT_EQ(news->expirationTimeMs, 1.5e12);
    }
    // A null, a bare string, an object without the flag and a hidden record all give no news, and
    // none of them may throw.
    for (const json& record : {json(), json("news"), json::object(), json{{"visible", false}}}) {
        EXPECT_FALSE(News::fromRecord(record)) << record;
    }
}

TEST_F(KDMenuScreenTest, UnexpiredNewsSlidesInOnceAVisit) {
    game().wait(1);
    const auto title = as<KDMenuScreen>(InstanceMng::getCurrentScreen());
    const News news = {.title = "Orders", .text = "Hold the line.", .expirationTimeMs = 1000};

    // News expires at the very moment it names: at 1000 it is no longer shown, at 999 it still is.
    // The refused call must not use up the visit's single showing.
    title->showNews(news, 1000);
    game().wait(2);
    EXPECT_FALSE(isVisible("NewsPanel"));

    title->showNews(news, 999);
    // The repeated call must not add a second panel, which is why the panels are counted below.
    title->showNews(news, 999);
    game().wait(2);
    const auto panels = drive::findAll("NewsPanel");
    ASSERT_EQ(panels.size(), 1);
    EXPECT_DOUBLE_EQ(panels.front()->getStageBounds().bottom(), stageHeight());
}

// Offline the connection sign shares the bottom right corner with the version line and the connect button.
TEST_F(KDMenuScreenTest, TheSignTheVersionAndTheConnectButtonKeepOutOfEachOthersWay) {
    game().wait(1);
    const auto signs = drive::findAll("internet_off");
    ASSERT_EQ(signs.size(), 1);
    const auto sign = signs.front()->getStageBounds();
    // Growth to 1.3 times the size spreads evenly to both sides, so a sign 100 wide gains 30 in
    // all and 15 at each edge.
    const double pulse = sign.width * (1.3 - 1) / 2;  // the sign swells when the connection goes
    const auto swollenSign = sign.inflated(pulse);

    Rectangle version;
    // The version field is recognised by its text. Its text bounds are measured, since a field can
    // be larger than the lines in it, and are moved to stage coordinates to be comparable with the
    // others.
    for (const auto& field : drive::findAll<KDTextfield>()) {
        if (!field->getText().starts_with("v ")) continue;
        const auto lines = field->getTextBounds();
        const auto corner = field->localToGlobal({lines.x, lines.y});
        version = {corner.x, corner.y, lines.width, lines.height};
    }
    ASSERT_FALSE(version.isEmpty());
    const auto buttons = drive::findAll<ConnectButton>();
    ASSERT_EQ(buttons.size(), 1);
    const auto button = buttons.front()->getStageBounds();

    EXPECT_FALSE(version.intersects(swollenSign));
    EXPECT_FALSE(button.intersects(swollenSign));
    EXPECT_FALSE(version.intersects(button));
}

}  // namespace
}  // namespace brackmoor
