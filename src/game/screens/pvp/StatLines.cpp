/*
 * Lays out lines of a title and a number one below another, and keeps two such lines filled with
 * match counts from the server. Each answer writes its number and books the next request for the
 * same line, so the two lines poll independently. A line stops polling once mayAsk() fails, either
 * before a request or when its answer arrives, and refresh() then has to start it again.
 */
#include "game/screens/pvp/StatLines.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPServerDefaults.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDTextfield.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double LINE_HEIGHT_SHARE = 0.04;
constexpr double TITLE_WIDTH = 200;
constexpr double NUMBER_WIDTH = 70;
constexpr double GAP = 8;
constexpr double REFRESH_SECONDS = 10;

}  // namespace

Ref<KDTextfield> StatLines::addLine(const char* titleId, int value) {
    const double height = stageHeight() * LINE_HEIGHT_SHARE;
    const auto addField = [&](double x, double width, const std::string& text) {
        auto field = addNew<KDTextfield>(width, height, text, WHITE, KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
        field->setHAlign(HAlign::Left);
        // With two lines already laid, the next one sits at 2 * height, which is 0.08 of the
        // stage's height.
        field->setPosition(x, mLineCount * height);
        return field;
    };
    const auto title = addField(0, TITLE_WIDTH, TextManager::getText(titleId) + ":");
    title->setFontName(KDResourceMng::FONT_STD_GREEN);
    // Starts where the title's text ends, not at TITLE_WIDTH, so a short title keeps its number
    // close.
    auto number = addField(title->getTextBounds().right() + GAP, NUMBER_WIDTH, std::to_string(value));
    ++mLineCount;
    return number;
}

void QueueStats::init() {
    mReadyAmount = addLine("TID_PVP_PLAYERS_QUEUE", 0);
    mActiveAmount = addLine("TID_PVP_ACTIVE_MATCHES", 0);
}

void QueueStats::dispose() {
    disposeAll(mReadyAmount, mActiveAmount);
    StatLines::dispose();
}

void QueueStats::refresh() {
    refreshReadyMatchesAmount();
    refreshActiveMatchesAmount();
}

// Checked before a request and again on its answer, since the login or the setting may change in
// between.
bool QueueStats::mayAsk() const {
    return mReadyAmount && ServerConnection::isLoggedIn() && PvPServerDefaults::smServerDefaultShowMatchesStats;
}

void QueueStats::refreshReadyMatchesAmount() {
    if (!mayAsk()) return;
    // The callback carries the field to write and the method to repeat, so onMatches() can serve
    // both lines.
    InstanceMng::getServerConnection()->getReadyMatchInstances(
        {this, &QueueStats::onMatches, Weak<KDTextfield>(mReadyAmount), &QueueStats::refreshReadyMatchesAmount});
}

void QueueStats::refreshActiveMatchesAmount() {
    if (!mayAsk()) return;
    InstanceMng::getServerConnection()->getActiveMatchInstancesAmount(
        {this, &QueueStats::onMatches, Weak<KDTextfield>(mActiveAmount), &QueueStats::refreshActiveMatchesAmount});
}

void QueueStats::onMatches(const Weak<KDTextfield>& number, Refresh again, const std::vector<MatchRecord>& matches) {
    if (!mayAsk()) return;
    number->setText(std::to_string(matches.size()));
    // However often the refresh is restarted, one request is pending.
    killDelayedCallsTo(this, again);
    delayedCall(REFRESH_SECONDS, this, again);
}

}  // namespace brackmoor
