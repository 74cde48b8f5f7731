/*
 * Builds a calendar leaf by stacking a title, a picture and two lines of text from the top down,
 * at fixed shares of the leaf's height. getLook turns the reward's type into the picture and the
 * texts; it is static, so the rewards popup can use it for the claim panel without building a
 * leaf.
 */
#include "game/view/popups/daily/DailyReward.h"

#include "game/controller/TextManager.h"
#include "game/model/rules/DailyRewardDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Error.h"

namespace brackmoor {
namespace {

using TextManager::getText;

// Shares of the leaf's height, from the top.
constexpr double TOP_MARGIN = 0.04;
constexpr double TITLE_SHARE = 0.125;
// The bands follow each other without gaps: the title ends at 0.165, the picture at 0.715, the
// label at 0.795 and the detail, twice the label's share, at 0.955.
constexpr double PICTURE_SHARE = 0.55;
constexpr double LABEL_SHARE = 0.08;

}  // namespace

DailyReward::Look DailyReward::getLook(const DailyRewardDef& reward) {
    switch (reward.getType()) {
        case TYPE_GOLD: {
            // For 50 gold the detail is "50", and the summary is "50" followed by the currency's
            // name.
            const auto amount = std::to_string(reward.getGold());
            const auto gold = getText("TID_GEN_CURRENCY_1");
            return {"daily_gold", gold, amount, amount + " " + gold};
        }
        case TYPE_CARD:
            return {"daily_back_card", getText("TID_GEN_CARD"), getText("TID_GEN_RANDOM"),
                    getText("TID_SHOP_PACK_NAME_24")};
        case TYPE_PACK: {
            const auto pack = getText("TID_GEN_PACK");
            const auto officer = getText("TID_GEN_OFFICER");
            return {"daily_pack_officer", pack, officer, pack + " " + officer};
        }
        // Throws, so no path leaves without a look. A new type needs its own case here.
        default: fail("The daily reward " + reward.getSku() + " has an unknown type");
    }
}

DailyReward::DailyReward(const DailyRewardDef& reward, bool isToday) {
    const auto leaf = addNew<KDImage>(isToday ? "daily_socket_selected" : "daily_socket");
    const double width = leaf->getWidth();
    const double height = leaf->getHeight();
    // Places a centred line and returns its field, so that the caller can still change the font.
    const auto addLine = [&](const std::string& text, double top, double share) {
        auto line =
            addNew<KDTextfield>(width * 0.85, height * share, text, WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
        line->setPosition(centred(width, line->getWidth()), height * top);
        return line;
    };

    const auto day = getText("TID_GEN_DAY") + " " + std::to_string(reward.getDay());
    addLine(isToday ? getText("TID_GEN_TODAY") : day, TOP_MARGIN, TITLE_SHARE);

    const Look look = getLook(reward);
    const auto picture = addNew<KDImage>(look.picture);
    // Centres the picture in its band. On a leaf 200 high the band starts at 33 and is 110 high,
    // so a picture 90 high gets its top at 33 + 10 = 43.
    picture->setPosition(centred(width, picture->getWidth()),
                         height * (TOP_MARGIN + TITLE_SHARE) + centred(height * PICTURE_SHARE, picture->getHeight()));

    constexpr double LABEL_TOP = TOP_MARGIN + TITLE_SHARE + PICTURE_SHARE;
    addLine(look.label, LABEL_TOP, LABEL_SHARE)->setFontName(KDResourceMng::FONT_STD_GOLD);
    addLine(look.detail, LABEL_TOP + LABEL_SHARE, LABEL_SHARE * 2);
}

}  // namespace brackmoor
