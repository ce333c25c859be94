/*
 * Runs the time-fetching worker against a real HTTP server on the local machine. Stepping the
 * engine makes the worker send requests at its interval; the server answers on its own threads
 * with whatever the test last set, and the result shows up in the worker's fields in a later
 * frame. Two clocks are therefore at play: simulated time drives the interval, real time drives
 * the network. An unreadable answer is forgotten after the next good one, but a failed request
 * stays an error until the game loses focus.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "economy/HTTPTester.hpp"
#include "economy/ServerWorker.hpp"
#include "platform/demo/CurlHttpClient.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"

namespace {

// A time server on 127.0.0.1 whose answer (status, body, delay) the test sets.
class TimeServer {
public:
    TimeServer() {
        server_.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on arrival, before any delay, so a request still waiting for its answer is
            // included.
            ++requests_;
            int status;
            std::string body;
            std::chrono::milliseconds delay;
            {
                // The answer is copied under the lock and the delay happens outside it. Sleeping
                // with the lock held would block answer() on the test's thread.
                std::lock_guard lock(mutex_);
                status = status_;
                body = body_;
                delay = delay_;
            }
            if (delay.count() > 0) std::this_thread::sleep_for(delay);
            res.status = status;
            res.set_content(body, "text/plain");
        });
        // Takes whatever port is free. Binding before the thread starts means that url() is right
        // as soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TimeServer() {
        // stop() makes the listening call return; joining first would wait forever. The thread
        // must be joined before its destructor runs, or the program terminates.
        server_.stop();
        thread_.join();
    }
    // Takes effect for requests that have not yet copied the answer; one already being delayed
    // still sends the old one.
    void answer(int status, std::string body, std::chrono::milliseconds delay = {}) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        delay_ = delay;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }
    int requests() const { return requests_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "12/17/2020 6:25:41 PM";
    std::chrono::milliseconds delay_{0};
    // Atomic because handler threads raise it while the test's thread reads it.
    std::atomic<int> requests_{0};
};

class ServerWorkerTest : public ::testing::Test {
protected:
    ServerWorkerTest() {
        Log::setEchoToStderr(false);
        CurlHttpClient::Config config;
        // Longer than the 1.2 s delay used for the slow server, so that answer is late but not
        // timed out.
        config.timeout = std::chrono::milliseconds(3000);
        // Enough for a date, and small enough for the 1000-character body to exceed it.
        config.maxBodyBytes = 256;
        http = std::make_unique<CurlHttpClient>(config, CurlHttpClient::postToEngine());
        engine.services().put<HttpClient>(*http);
        worker = &engine.scenes().activeScene().createObject("TimeServerWorker").addComponent<ServerWorker>();
        worker->url = server.url();
        // Six frames of 1/30 s between requests.
        worker->updateInterval = 0.2f;
    }
    ~ServerWorkerTest() override {
        // The engine outlives the client, so its service entry goes first and never refers to a
        // destroyed object.
        engine.services().remove<HttpClient>();
        http.reset();
        Log::setEchoToStderr(true);
    }

    // Frames of 1/30 s, each after a short real wait, until `done` holds (at most 5 s).
    bool frameUntil(const std::function<bool()>& done) {
        // The engine is stepped before the condition is asked, so at least one frame always runs.
        // The real wait gives the server and the client time to work, which simulated time alone
        // would not.
        for (int i = 0; i < 500; ++i) {
            engine.step(1.0f / 30);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    TimeServer server;
    Engine engine;
    std::unique_ptr<CurlHttpClient> http;
    ServerWorker* worker = nullptr;
};

TEST_F(ServerWorkerTest, TheServersAnswerBecomesTheWorkersTime) {
    ASSERT_TRUE(frameUntil([&] { return worker->isReady(); })) << worker->errorString;
    // 6 PM becomes hour 18.
    EXPECT_EQ(worker->serverDateTime, DateTime::fromParts(2020, 12, 17, 18, 25, 41));
    EXPECT_EQ(worker->serverRespond, "12/17/2020 6:25:41 PM");
    EXPECT_EQ(worker->www, server.url());
    EXPECT_TRUE(worker->errorString.empty());
}

TEST_F(ServerWorkerTest, AnswersThatAreNoTimeSetTheParseErrorAndKeepTheLastTime) {
    ASSERT_TRUE(frameUntil([&] { return worker->isReady(); }));
    const DateTime good = worker->serverDateTime;
    // In turn: no AM or PM, no date at all, a two-digit year, a month and day out of range, and an
    // empty body. The server answers all of them with status 200, so the request itself succeeds.
    for (const char* bad : {"12/17/2020 6:25:41", "hello", "12/17/20 6:25:41 PM", "13/45/2020 6:25:41 PM", ""}) {
        server.answer(200, bad);
        ASSERT_TRUE(frameUntil([&] { return worker->dateTimeParseError; })) << bad;
        EXPECT_FALSE(worker->isReady()) << bad;
        EXPECT_FALSE(worker->errorString.empty()) << bad;
        // The last good time is kept while the error is set, so a bad answer never replaces it.
        EXPECT_EQ(worker->serverDateTime, good) << bad;
        // A good answer clears it again.
        server.answer(200, "12/17/2020 6:25:41 PM");
        // Waiting for a good answer also gives the next bad one a clean start; otherwise the old
        // flag would end its wait at once.
        ASSERT_TRUE(frameUntil([&] { return worker->isReady(); })) << bad;
    }
}

TEST_F(ServerWorkerTest, AServerErrorStaysUntilTheGameLosesFocus) {
    server.answer(500, "broken");
    ASSERT_TRUE(frameUntil([&] { return worker->serverError; }));
    EXPECT_NE(worker->errorString.find("500"), std::string::npos) << worker->errorString;
    EXPECT_EQ(worker->getErrorString(2), "worker 2 : " + worker->errorString + "\n");
    server.answer(200, "12/17/2020 6:25:41 PM");
    const int before = server.requests();
    // Two more requests reach the server after the good answer was set, and none is still open, so
    // their results have been handled. The error must survive them.
    ASSERT_TRUE(frameUntil([&] { return server.requests() >= before + 2 && !worker->requestInFlight(); }));
    EXPECT_TRUE(worker->serverError);
    EXPECT_FALSE(worker->isReady());

    engine.setApplicationFocus(false);
    engine.step(1.0f / 30);
    EXPECT_FALSE(worker->serverError);  // paused: reset every frame
    engine.setApplicationFocus(true);
    // Taken before the frame, so a request sent in that very frame shows as one more instead of
    // waiting for the 0.2 s interval.
    const int sent = worker->requestsSent();
    engine.step(1.0f / 30);
    EXPECT_EQ(worker->requestsSent(), sent + 1);  // the first frame back fetches at once
    ASSERT_TRUE(frameUntil([&] { return worker->isReady(); }));
}

TEST_F(ServerWorkerTest, ASlowServerGetsOneRequestAtATime) {
    server.answer(200, "12/17/2020 6:25:41 PM", std::chrono::milliseconds(1200));
    // Twenty intervals of 0.2 s pass while the first answer is on its way.
    for (int i = 0; i < 120; ++i) engine.step(1.0f / 30);
    // 120 frames make 4 simulated seconds, run without real waits so that they pass before the 1.2
    // s delay is over. The interval alone would have sent many requests.
    EXPECT_EQ(worker->requestsSent(), 1);
    ASSERT_TRUE(frameUntil([&] { return worker->isReady(); }));
    // A second request may already have left by the time the first answer is noticed.
    EXPECT_LE(server.requests(), 2);
}

TEST_F(ServerWorkerTest, ATooLongAnswerOrNoServerIsAnError) {
    server.answer(200, std::string(1000, '7'));
    ASSERT_TRUE(frameUntil([&] { return worker->serverError; }));
    EXPECT_NE(worker->errorString.find("larger than"), std::string::npos) << worker->errorString;

    worker->url = "http://127.0.0.1:1/time";  // nothing listens there
    // The error from the long body is still set and would satisfy the next wait at once. A frame
    // without focus clears it, so the wait sees the new failure.
    engine.setApplicationFocus(false);
    engine.step(1.0f / 30);
    engine.setApplicationFocus(true);
    ASSERT_TRUE(frameUntil([&] { return worker->serverError; }));
    EXPECT_FALSE(worker->errorString.empty());
}

TEST_F(ServerWorkerTest, OnlyWebAddressesAreFetched) {
    worker->url = "file:///etc/passwd";
    ASSERT_TRUE(frameUntil([&] { return worker->serverError; }));
    // No frame ran before the address was changed, so an empty response shows that nothing was
    // read from the file.
    EXPECT_TRUE(worker->serverRespond.empty());
}

TEST_F(ServerWorkerTest, TheTesterShowsTheBodyOrTheError) {
    auto& tester = engine.scenes().activeScene().createObject("HTTPTester").addComponent<HTTPTester>();
    auto& url = engine.scenes().activeScene().createObject("urlLabel").addComponent<Label>();
    auto& result = engine.scenes().activeScene().createObject("resultLabel").addComponent<Label>();
    tester.urlLabel = &url;
    tester.resultLabel = &result;
    url.text = server.url();
    tester.sendOnClick();
    ASSERT_TRUE(frameUntil([&] { return result.text == "12/17/2020 6:25:41 PM"; })) << result.text;
    url.text = "http://127.0.0.1:1/";
    tester.sendOnClick();
    // The dots stand in while a request is under way. The wait depends on them replacing the old
    // body no later than the next frame, or that body would end it too early.
    ASSERT_TRUE(frameUntil([&] { return result.text != "..."; }));
    EXPECT_NE(result.text, "12/17/2020 6:25:41 PM");
    EXPECT_FALSE(result.text.empty());
}

TEST(ServerWorkerParse, TheServersFormParsesAndOthersDoNot) {
    std::string why;
    EXPECT_EQ(ServerWorker::parseAnswer("12/17/2020 6:25:41 PM", &why), DateTime::fromParts(2020, 12, 17, 18, 25, 41));
    // 12 AM is hour 0, not 12.
    EXPECT_EQ(ServerWorker::parseAnswer("1/2/2021 12:00:05 AM", &why), DateTime::fromParts(2021, 1, 2, 0, 0, 5));
    // The last text has the slashes and spaces of a date but no numbers between them.
    for (const char* bad : {"12/17/2020 6:25:41", "12-17-2020 6:25:41 PM", "12/17/20 6:25:41 PM", "a/b/cdef g h"}) {
        // Emptied each time, so that every failure has to supply its own reason.
        why.clear();
        EXPECT_FALSE(ServerWorker::parseAnswer(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
