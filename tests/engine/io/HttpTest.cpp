#include "engine/io/Http.h"
#include "engine/host/EngineContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/io/Log.h"
#include "tests/engine/io/LocalHttpServer.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using eng::HttpClient;
using eng::HttpResponse;
using eng::test::LocalHttpServer;

// Leaves no request of a failed test behind for the next one.
class HttpTest : public eng::test::EngineFixture {
protected:
    void TearDown() override {
        for (uint64_t id : started_) client().cancel(id);
    }
    HttpClient& client() { return engine().http; }
    uint64_t track(uint64_t id) {
        started_.push_back(id);
        return id;
    }
    std::vector<uint64_t> started_;
};

TEST_F(HttpTest, FormPostArrivesUrlEncodedAndItsAnswerIsDeliveredOnlyInsidePoll) {
    LocalHttpServer server;
    server.setResponse(200, "{\"result\":\"成功\"}", "application/json");
    eng::LogCapture capture(engine().log);

    std::optional<HttpResponse> answer;
    bool insidePoll = false;
    bool calledInsidePoll = false;
    std::thread::id calledOn;
    track(client().postForm(server.url("/gift/redeem?token=query-secret"),
                            {{"code", "礼包码&=1"}, {"user name", "a+b"}, {"empty", ""}},
                            [&](const HttpResponse& response) {
                                answer = response;
                                calledInsidePoll = insidePoll;
                                calledOn = std::this_thread::get_id();
                            }));
    EXPECT_EQ(client().pending(), 1u);
    EXPECT_FALSE(answer);  // never from inside postForm

    auto pollOnce = [&] {
        insidePoll = true;
        client().poll();
        insidePoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && server.requests().empty() && std::chrono::steady_clock::now() < deadline) pollOnce();
    if (!answer) {
        // The server has answered by now; without a poll the answer must wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(answer);
    }
    while (!answer && std::chrono::steady_clock::now() < deadline) pollOnce();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(calledInsidePoll);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(answer->ok()) << answer->error;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"result\":\"成功\"}");

    const eng::test::RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/gift/redeem?token=query-secret");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "code=%E7%A4%BC%E5%8C%85%E7%A0%81%26%3D1&user%20name=a%2Bb&empty=");

    // The log names the address and status, never the query or the form.
    const std::string expected = "[info] http: POST 127.0.0.1:" + std::to_string(server.port()) + "/gift/redeem -> 200";
    EXPECT_TRUE(capture.contains(expected)) << ::testing::PrintToString(capture.lines());
    EXPECT_FALSE(capture.contains("secret"));
    EXPECT_FALSE(capture.contains("%E7"));
}

// An answer with status 404 is still a complete transfer: ok() is false, but error stays empty and
// the body arrives. Failed transfers look different, with status 0 and an error text.
TEST_F(HttpTest, GetDeliversErrorStatusesAsAnswersNotTransferErrors) {
    LocalHttpServer server;
    server.setResponse(404, "no such version");
    std::optional<HttpResponse> answer;
    track(client().get(server.url("/version.json"), [&](const HttpResponse& response) { answer = response; }));
    client().waitForTest(5);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok());
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(answer->error, "");
    EXPECT_EQ(answer->body, "no such version");
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(HttpTest, AServerThatNeverAnswersEndsInTheErrorPathAtTheTimeout) {
    LocalHttpServer server(LocalHttpServer::Mode::NeverAnswer);
    std::optional<HttpResponse> answer;
    track(client().postForm(server.url("/slow"), {{"a", "1"}}, [&](const HttpResponse& response) { answer = response; },
                            0.3));
    // The 10 s are only a ceiling for the wait; the request's own 0.3 s timeout has to end it. The
    // server has recorded exactly one request, so the time ran out waiting for the answer, and
    // nothing was sent twice.
    client().waitForTest(10);
    ASSERT_TRUE(answer) << "still pending after 10 s with a 0.3 s timeout";
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->ok());
    EXPECT_NE(answer->error.find("timed out"), std::string::npos) << answer->error;
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpTest, ARefusedPortFailsAtOnce) {
    eng::test::RefusingPort refusing;
    std::optional<HttpResponse> answer;
    track(client().postForm("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", {{"a", "1"}},
                            [&](const HttpResponse& response) { answer = response; }, 30));
    // Far below the 30 s timeout: a refusal must not wait for it.
    client().waitForTest(5);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

// Cancels one request that would never be answered and one that would. Both are cancelled before
// any poll, so neither can have called back yet, and only /b is counted.
TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
    LocalHttpServer slow(LocalHttpServer::Mode::NeverAnswer);
    LocalHttpServer quick;
    int calls = 0;
    const uint64_t first = track(client().get(slow.url("/a"), [&](const HttpResponse&) { ++calls; }, 5));
    track(client().get(quick.url("/b"), [&](const HttpResponse&) { ++calls; }, 5));
    const uint64_t third = track(client().get(quick.url("/c"), [&](const HttpResponse&) { ++calls; }, 5));
    EXPECT_NE(first, third);
    client().cancel(first);
    client().cancel(third);
    client().cancel(987654321);  // unknown ids are ignored
    client().waitForTest(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client().pending(), 0u);
}

TEST_F(HttpTest, ACallbackMayStartTheNextRequestAndAThrowingOneIsContained) {
    LocalHttpServer server;
    std::vector<std::string> calls;
    eng::LogCapture capture(engine().log);
    track(client().get(server.url("/one"), [&](const HttpResponse& response) {
        calls.push_back("one");
        track(client().get(server.url("/two"), [&](const HttpResponse&) { calls.push_back("two"); }));
        throw std::runtime_error("broken handler");
    }));
    client().waitForTest(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(capture.contains("broken handler"));
}

// The limit holds whether or not the server says how long its answer is: announced lengths are
// refused up front, unannounced ones are cut off while they arrive.
TEST_F(HttpTest, AnAnswerOverTheBodyLimitEndsTheRequestWithAClearError) {
    for (const bool announce : {true, false}) {
        SCOPED_TRACE(announce ? "Content-Length given" : "no Content-Length");
        LocalHttpServer server;
        server.setAnnounceLength(announce);
        server.setResponse(200, std::string(4096, 'x'));
        eng::LogCapture capture(engine().log);
        std::optional<HttpResponse> over, exact;
        track(client().get(server.url("/big"), [&](const HttpResponse& r) { over = r; },
                           eng::HttpOptions{.timeoutSeconds = 5, .maxBodyBytes = 4095}));
        track(client().get(server.url("/big"), [&](const HttpResponse& r) { exact = r; },
                           eng::HttpOptions{.timeoutSeconds = 5, .maxBodyBytes = 4096}));
        client().waitForTest(5);
        ASSERT_TRUE(over && exact);
        EXPECT_EQ(over->status, 0);
        EXPECT_EQ(over->body, "");
        EXPECT_EQ(over->error, HttpClient::bodyTooLargeError(4095));
        EXPECT_TRUE(capture.contains("failed: the answer is larger than the limit of 4095 bytes"));
        EXPECT_TRUE(exact->ok()) << exact->error;
        EXPECT_EQ(exact->body.size(), 4096u);
    }
    EXPECT_EQ(eng::HttpOptions{}.maxBodyBytes, size_t(1) << 20);
}

// Sends `count` requests while the server holds its answers, then lets them all arrive at once,
// without a poll in between, so the next poll finds every one of them finished.
void finishTogether(HttpClient& client, LocalHttpServer& server, size_t count) {
    // Polling for 400 ms gets the requests sent while no answer can come back yet.
    server.holdAnswers(true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    server.holdAnswers(false);
    // A failed ASSERT leaves only this helper, not the calling test, and needs a void function.
    ASSERT_TRUE(server.waitForRequests(count, 5));
    // Wait until every answer is in, however slow the machine, but hand none of them out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // collectForTest() takes in finished transfers and returns how many there are, without running
    // their callbacks.
    while (client.collectForTest() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(client.collectForTest(), count);
}

// With three times the share waiting, the first poll must deliver exactly one share and each later
// one at most that. Counting per poll, not only in total, is what shows the bound.
TEST_F(HttpTest, APollDeliversABoundedNumberOfAnswersAndTheRestOnLaterPolls) {
    LocalHttpServer server;
    const size_t count = HttpClient::kMaxDeliveriesPerPoll * 3;
    size_t answered = 0;
    for (size_t i = 0; i < count; ++i) track(client().get(server.url("/n"), [&](const HttpResponse&) { ++answered; }, 5));
    finishTogether(client(), server, count);
    ASSERT_EQ(answered, 0u);
    // Every answer is in by now; one poll still hands out no more than its share.
    client().poll();
    EXPECT_EQ(answered, HttpClient::kMaxDeliveriesPerPoll);
    size_t before = answered;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answered < count && std::chrono::steady_clock::now() < deadline) {
        before = answered;
        client().poll();
        EXPECT_LE(answered - before, HttpClient::kMaxDeliveriesPerPoll);
    }
    EXPECT_EQ(answered, count);
    EXPECT_EQ(client().pending(), 0u);
}

// Twice the share is sent, so after one poll half of the answers have arrived but are not yet
// handed out. Cancelling one of those must still suppress its callback.
TEST_F(HttpTest, AnAnswerWaitingForItsTurnCanStillBeCancelled) {
    LocalHttpServer server;
    std::vector<int> answered;
    std::vector<uint64_t> ids;
    const int count = int(HttpClient::kMaxDeliveriesPerPoll) * 2;
    for (int i = 0; i < count; ++i)
        ids.push_back(track(client().get(server.url("/n"), [&answered, i](const HttpResponse&) { answered.push_back(i); }, 5)));
    finishTogether(client(), server, size_t(count));
    client().poll();
    ASSERT_EQ(answered.size(), HttpClient::kMaxDeliveriesPerPoll);
    // Finds the lowest index not yet answered, so the test does not depend on delivery order. Only
    // half the indices are in the list, so the search ends inside ids; had 0 to k-1 been
    // delivered, it would pick k.
    int waiting = 0;
    while (std::count(answered.begin(), answered.end(), waiting) > 0) ++waiting;
    client().cancel(ids[size_t(waiting)]);
    client().waitForTest(5);
    EXPECT_EQ(answered.size(), size_t(count - 1));
    EXPECT_EQ(std::count(answered.begin(), answered.end(), waiting), 0);
}

}  // namespace

// Without its web client module the game goes on: each request is answered on a later poll with
// the reason as its error, the reason is logged once, and no request stays pending.
TEST(HttpWithoutItsModuleTest, EveryRequestFailsWithTheReasonAndNothingStaysPending) {
    eng::test::TempFolder folder;
    const std::string notALibrary = (folder.path() / "libtrickdoor_web.so").string();
    {
        std::ofstream(notALibrary) << "not a shared library";
    }
    struct Case {
        std::string file;
        std::string reason;  // part of every request's error
    };
    const Case cases[] = {
        {(folder.path() / "missing.so").string(), "no web client (libtrickdoor_web.so is not in " +
                                                      (folder.path() / "missing.so").string() + ")"},
        {notALibrary, "the web client " + notALibrary + " does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setenv("TRICKDOOR_WEB_MODULE", c.file.c_str(), 1);
        std::vector<std::string> lines;
        {
            eng::EngineContext engine;
            eng::LogCapture capture(engine.log);
            std::vector<std::string> errors;
            auto record = [&](const HttpResponse& response) {
                EXPECT_EQ(response.status, 0);
                errors.push_back(response.error);
            };
            engine.http.postForm("https://127.0.0.1:9/gift?token=secret", {{"code", "1"}}, record);
            engine.http.get("https://127.0.0.1:9/version", record);
            EXPECT_TRUE(errors.empty());  // never from inside the call
            EXPECT_EQ(engine.http.pending(), 2u);
            engine.http.waitForTest(1);
            ASSERT_EQ(errors.size(), 2u);
            for (const std::string& error : errors) EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(engine.http.pending(), 0u);
            lines = capture.lines();
        }
        unsetenv("TRICKDOOR_WEB_MODULE");
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("every request fails") != std::string::npos; }),
                  1);
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.find("secret") != std::string::npos; }));
    }
}
