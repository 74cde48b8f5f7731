#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/screens/menu/KDMenuScreen.h"
#include "game/screens/menu/NewsPanel.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using KDMenuScreenTest = GameTest;
using nlohmann::json;

TEST(News, OnlyVisibleRecordsCountWhateverTheirQuoting) {
    for (const json& visible : {json(true), json("true"), json("1")}) {
        const auto news = News::fromRecord({{"visible", visible}, {"type", "2"}, {"expirationTimeMS", 1.5e12}});
        ASSERT_TRUE(news) << visible;
        EXPECT_EQ(news->type, NewsPanel::TYPE_ALERT);
        EXPECT_EQ(news->expirationTimeMs, 1.5e12);
    }
    for (const json& record : {json(), json("news"), json::object(), json{{"visible", false}}}) {
        EXPECT_FALSE(News::fromRecord(record)) << record;
    }
}

TEST_F(KDMenuScreenTest, UnexpiredNewsSlidesInOnceAVisit) {
    game().wait(1);
    const auto title = as<KDMenuScreen>(InstanceMng::getCurrentScreen());
    const News news = {.title = "Orders", .text = "Hold the line.", .expirationTimeMs = 1000};

    title->showNews(news, 1000);
    game().wait(2);
    EXPECT_FALSE(isVisible("NewsPanel"));

    title->showNews(news, 999);
    title->showNews(news, 999);
    game().wait(2);
    const auto panels = drive::findAll("NewsPanel");
    ASSERT_EQ(panels.size(), 1);
    EXPECT_DOUBLE_EQ(panels.front()->getStageBounds().bottom(), stageHeight());
}

}  // namespace
}  // namespace brackmoor
