/*
 * Turns a backend record into a News value and lays a piece of news out as a panel one third of
 * the stage wide. A record that isn't visible yields no News at all, so the panel takes plain
 * strings and a type and checks nothing. The panel builds itself in one pass: heading, then body,
 * then a backing sized from both.
 */
#include "game/screens/menu/NewsPanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/resources/KDResourceMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"
#include "platform/display/Quad.h"

namespace brackmoor {

namespace {

// Shares of the stage.
constexpr double WIDTH_SHARE = 1 / 3.0;
constexpr double TITLE_HEIGHT_SHARE = 1 / 14.0;
constexpr double MAX_HEIGHT_SHARE = 0.75;

constexpr double TEXT_WIDTH_SHARE = 0.9;
// Gives the body 15% spare height, so the backing runs on below the last line.
constexpr double BODY_ROOM = 1.15;
constexpr double BACKING_ALPHA = 0.85;

Rgb getTitleColor(int type) {
    switch (type) {
        case NewsPanel::TYPE_STD: return 0x0000FF;
        case NewsPanel::TYPE_WARNING: return 0xFFFF00;
        case NewsPanel::TYPE_ALERT: return 0xFF0000;
        case NewsPanel::TYPE_FIX: return 0x00FF00;
        default: return BLACK;
    }
}

/// Whoever edits the records writes numbers and flags with or without quotes.
std::string readField(const nlohmann::json& record, const char* name) {
    const auto field = record.find(name);
    // Objects and arrays count as empty here, so a nested value never reaches the panel as raw
    // JSON.
    if (field == record.end() || field->is_null() || field->is_structured()) return {};
    // dump() writes true as "true" and 3 as "3", the same text a quoted value would give.
    return field->is_string() ? field->get<std::string>() : field->dump();
}

}  // namespace

std::optional<News> News::fromRecord(const nlohmann::json& record) {
    if (!Utils::stringToBoolean(readField(record, "visible"))) return std::nullopt;
    // A type or time that doesn't parse falls back to TYPE_STD or 0 rather than rejecting the
    // record.
    return News{.title = readField(record, "newsTitle"),
                .text = readField(record, "newsText"),
                .type = static_cast<int>(parseInteger(readField(record, "type")).value_or(NewsPanel::TYPE_STD)),
                .expirationTimeMs = parseReal(readField(record, "expirationTimeMS")).value_or(0)};
}

NewsPanel::NewsPanel(const std::string& title, const std::string& text, int type) {
    const double width = stageWidth() * WIDTH_SHARE;
    const double textWidth = width * TEXT_WIDTH_SHARE;

    const auto heading = addNew<KDTextfield>(textWidth, stageHeight() * TITLE_HEIGHT_SHARE, title, getTitleColor(type),
                                             KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    heading->setHAlign(HAlign::Left);
    heading->setX(centred(width, textWidth));

    const auto body = addNew<KDTextfield>(textWidth, 0, text, WHITE, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    // With a starting height of 0, the field takes its height from the text, which the backing
    // needs below.
    body->setAutoSize(AutoSize::Vertical);
    body->setHAlign(HAlign::Left);
    body->setVAlign(VAlign::Top);
    body->setPosition(heading->getX(), heading->getHeight());

    // On a stage 700 high the heading takes 50. A body of 100 makes the backing 50 + 115 = 165,
    // well under the cap of 525.
    const double height = heading->getHeight() + body->getHeight() * BODY_ROOM;
    const auto backing = make<Quad>(width, std::min(height, stageHeight() * MAX_HEIGHT_SHARE), BLACK);
    backing->setAlpha(BACKING_ALPHA);
    backing->setCornerAlpha(Corner::TopLeft, 0);
    backing->setCornerAlpha(Corner::TopRight, 0);
    // The backing can be measured only after the texts exist, so it is put in at index 0 to lie
    // behind them.
    addChildAt(backing, 0);
    setTouchable(false);
}

}  // namespace brackmoor
