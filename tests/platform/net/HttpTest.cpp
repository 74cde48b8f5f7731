/*
 * Runs the HTTP client, the reachability monitor and the picture loader against a scripted server
 * on the loopback. Requests are sent first, then the test steps the runtime, which is when
 * callbacks run and write to a shared log. The tests check the order and content of that log, and
 * in some cases what the server received, so both a missing answer and a surplus one show up.
 */
#include "platform/display/Texture.h"
#include "platform/net/Http.h"
#include "platform/net/PictureLoader.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/ScriptedServer.h"
#include "platform/runtime/Timers.h"
#include "platform/storage/Files.h"
#include "support/RuntimeTest.h"

namespace brackmoor {
namespace {

using namespace testing;

class HttpTest : public RuntimeTest {
protected:
    /// Logs the status and the body, or the error.
    Http::Id send(HttpRequest request) {
        // Body and error are written side by side, so a success reads "200 first" and a failure "0
        // " followed by the error text.
        return Http::send(std::move(request), [this](const HttpResponse& response) {
            mLog.push_back(fmt::format("{} {}{}", response.status, response.body, response.error));
        });
    }

    // Each test gets a new fixture and with it a new server, so scripted answers and recorded
    // requests don't carry over.
    ScriptedServer mServer;
};

TEST_F(HttpTest, AnswersComeOnTheNextFrameInTheOrderSent) {
    mServer.answer("/a", 200, "first");
    mServer.answer("/b", 404, "second");
    // The server has no answer for this path and leaves it open. As a long poll it must not hold
    // up the frame or the answers to the requests after it.
    send({.url = mServer.url("/news"), .longPoll = true});
    send({.method = "PUT", .url = mServer.url("/a"), .headers = {{"X-Key", "k"}}, .body = "payload"});
    // Its path has an answer, so without the cancelling "200 first" would be logged twice.
    Http::cancel(send({.url = mServer.url("/a")}));
    send({.url = mServer.url("/b")});
    EXPECT_THAT(mLog, IsEmpty());

    step();
    EXPECT_THAT(mLog, ElementsAre("200 first", "404 second"));
    EXPECT_THAT(mServer.getRequests(),
                Contains(AllOf(StartsWith("PUT /a"), HasSubstr("X-Key: k"), EndsWith("payload"))));
}

TEST_F(HttpTest, EveryKindOfFailureIsAnsweredWithNoStatus) {
    mServer.answerRaw("/garbage", "what?");
    // Promises 99 bytes, sends four and ends the connection; the partial body must not pass for a
    // 200.
    mServer.answerRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nhalf");
    // Never idle for as long as its patience, and far longer than that in all.
    mServer.answerTrickled("/trickle", 200, "a body of thirty-one characters", std::chrono::milliseconds(60));
    send({.url = mServer.url("/garbage")});
    send({.url = mServer.url("/cut")});
    send({.url = mServer.url("/silent"), .idleTimeoutMs = 50});
    // Thirty-one bytes sent 60 ms apart take about 1.9 s. No single gap comes near 400 ms, so a
    // limit on silence alone would let this one through as a 200.
    send({.url = mServer.url("/trickle"), .idleTimeoutMs = 400});
    send({.url = "file:///etc/passwd"});
    send({.url = ""});
    step();
    EXPECT_THAT(mLog, AllOf(SizeIs(6), Each(MatchesRegex("0 [A-Z].*"))));
}

TEST_F(HttpTest, OfflineNothingIsSentAndTheFailureStillWaitsForTheNextFrame) {
    Http::setOffline(true);
    // Sends from inside a frame. The failure is known at once, but it must not be reported within
    // that same frame, so the first step leaves the log empty.
    Timers::nextFrame([&] { send({.url = mServer.url("/a")}); });
    step();
    EXPECT_THAT(mLog, IsEmpty());
    step();
    EXPECT_THAT(mLog, ElementsAre(HasSubstr("offline")));
    EXPECT_THAT(mServer.getRequests(), IsEmpty());
}

TEST_F(HttpTest, AQueueOfWritesIsFinishedAtExit) {
    mServer.answer("/write", 200);
    // The first answer sends the second request while the runtime is already shutting down, so the
    // shutdown has to go on until no write is left. Only the second is logged, with an empty body.
    Http::send({.url = mServer.url("/write")}, [&] { send({.url = mServer.url("/write")}); });
    mRuntime->shutDown();
    EXPECT_THAT(mLog, ElementsAre("200 "));
}

TEST_F(HttpTest, TheMonitorReportsItsFirstResultAndThenChanges) {
    const auto poll = [&](int status) {
        mServer.answer("/ping", status);
        // Turns milliseconds into frames and covers two poll intervals, so that at least one ping
        // meets the new status. An interval of 1000 ms would give two seconds' worth of frames.
        step(2 * ReachabilityMonitor::POLL_INTERVAL_MS * Runtime::FRAMES_PER_SECOND / 1000);
    };
    const auto monitor =
        make<ReachabilityMonitor>(mServer.url("/ping"), [&](bool up) { mLog.push_back(up ? "up" : "down"); });
    monitor->start();
    EXPECT_THAT(mLog, IsEmpty());

    // The 503 is the first result and is reported as "down", the first 200 as "up", the second
    // changes nothing, and the 500 is "down" again. After the stop, the last 200 goes unreported.
    for (const int status : {503, 200, 200, 500}) poll(status);
    monitor->stop();
    poll(200);
    EXPECT_THAT(mLog, ElementsAre("down", "up", "down"));
}

TEST_F(HttpTest, ThePictureLoaderAnswersOnlyItsLastLoad) {
    Bitmap(6, 4).savePng(mFolder / "face.png");
    mServer.answer("/face", 200, readFile(mFolder / "face.png"));
    mServer.answer("/text", 200, "no picture");
    const auto loader = make<PictureLoader>(
        [&](const Ref<Texture>& picture) { mLog.push_back(fmt::format("{}", picture->getWidth())); }, logs("error"));

    loader->load(mServer.url("/text"));
    // Replaces the load before it, whose undecodable text would otherwise log "error" ahead of the
    // picture's width.
    loader->load(mServer.url("/face"));
    step();
    loader->load(mServer.url("/face"));
    loader->cancel();
    step();
    loader->load(mServer.url("/text"));
    step();
    EXPECT_THAT(mLog, ElementsAre("6", "error"));
}

TEST_F(HttpTest, ThePictureLoaderRefusesWhatIsMissingHugeOrCutShort) {
    // Few bytes but 2000 pixels wide, so it's the dimensions that get it refused, not the length
    // of the download.
    Bitmap(2000, 2).savePng(mFolder / "huge.png");
    Bitmap(6, 4).savePng(mFolder / "face.png");
    mServer.answer("/missing", 404, "");
    mServer.answer("/huge", 200, readFile(mFolder / "huge.png"));
    // Thirty bytes of a PNG still include its signature and dimensions but no pixels, so the
    // header alone can't show that the picture is incomplete.
    mServer.answer("/cut", 200, readFile(mFolder / "face.png").substr(0, 30));
    const auto loader = make<PictureLoader>(logs("picture"), logs("error"));
    for (const char* path : {"/missing", "/huge", "/cut"}) {
        loader->load(mServer.url(path));
        // Each load needs its own step, since the next load would silence it.
        step();
    }
    EXPECT_THAT(mLog, ElementsAre("error", "error", "error"));
}

}  // namespace
}  // namespace brackmoor
