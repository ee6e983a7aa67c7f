// The delivery thread against a real HTTP server on 127.0.0.1: when batches go out, what they hold
// (the service's fields, the client's name, either endpoint), retries and their waits, refused and
// too large batches, the bound, quitting while the server hangs, a delivery abandoned meanwhile, and
// the outbox as the queue across runs.
#include <gmock/gmock.h>

#include <chrono>

#include "analytics/DeliveryFixture.h"
#include "engine/core/Application.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Each test scripts the server's replies, starts a delivery, hands over numbered events and moves
// the clock by hand. It then compares three records: the requests the server saw, the uuids left
// in the outbox file and the log texts. Scripted replies are used up in order, and after the last
// one the server accepts what comes, so most tests script only the failures. One server lives for
// the whole test and may serve several deliveries in turn, so its request count adds up over every
// Start.
class AnalyticsDeliveryTest : public DeliveryFixture {
protected:
    // Events 0-19 go out in a batch the server never answers; 20-24 are handed over meanwhile.
    void StartWithABatchHanging() {
        server.Script({NoAnswer()});
        Start(Target());
        for (int i = 0; i < 20; ++i) delivery->Enqueue(Event(i));
        // Waiting until the first request has arrived fixes the split: events 20-24 are handed
        // over when the batch of 0-19 is already out, so they cannot slip into it. A failed ASSERT
        // only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(server.WaitForRequests(1));
        for (int i = 20; i < 25; ++i) delivery->Enqueue(Event(i));
    }
};

// The clock never moves here, so only the count can set off the batch: 19 events stay put, and the
// twentieth sends them all. Both sides of the threshold are checked.
TEST_F(AnalyticsDeliveryTest, TwentyWaitingEventsGoOutAtOnceAsOneGzippedBatch) {
    Start(Target());
    Enqueue(0, 19);
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(0, 19)));  // stored before delivery

    Enqueue(19, 1);
    const auto requests = server.Requests();
    ASSERT_THAT(requests, SizeIs(1));
    const BatchRequest& batch = requests[0];
    EXPECT_EQ(batch.path, "/batch/");
    EXPECT_TRUE(batch.gzipped);
    EXPECT_THAT(batch.uuids, ElementsAreArray(Uuids(0, 20)));
    EXPECT_EQ(batch.body["api_key"], Key);
    // Only the form is checked: UTC with milliseconds and a closing Z, the same form as the
    // event's own timestamp below.
    EXPECT_THAT(batch.body["sent_at"].get<std::string>(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z"));
    const auto& first = batch.body["batch"][0];
    EXPECT_EQ(first["event"], "EventEnterLevel");
    EXPECT_EQ(first["timestamp"], "2026-03-07T14:05:09.120Z");
    EXPECT_EQ(first["properties"]["distinct_id"], "d-1");
    EXPECT_EQ(first["properties"]["source"], "主线");
    EXPECT_EQ(first["properties"]["level_id"], 0);
    EXPECT_THAT(OutboxUuids(), IsEmpty());
    EXPECT_EQ(delivery->Waiting(), 0u);
}

// Three targets run one after another on the same server and outbox, so each round must leave the
// outbox empty or its events would turn up in the next round's batch.
TEST_F(AnalyticsDeliveryTest, EachEventCarriesTheServicesFieldsAndTheClientNamesItselfOnEitherEndpoint) {
    struct Case {
        AnalyticsEndpointKind endpoint;
        bool geoip;
        const char* path;
    };
    const std::string version = Application::Version();
    for (const Case& c : {Case{AnalyticsEndpointKind::Batch, false, "/batch/"},
                          Case{AnalyticsEndpointKind::Batch, true, "/batch/"},
                          Case{AnalyticsEndpointKind::Capture, false, "/i/v1/analytics/events"}}) {
        SCOPED_TRACE(c.path + std::string(c.geoip ? " geoip" : ""));
        // Requests of earlier rounds stay in the server's list. Counting them first lets the round
        // expect exactly one more, which is then requests.back().
        const std::size_t before = server.Requests().size();
        std::string error;
        // BatchUrl builds the full address from the bare host and the endpoint kind; the path the
        // server sees is compared with c.path below.
        Start(DeliveryTarget{*AnalyticsEndpoint::BatchUrl(server.Host(), error, c.endpoint), Key, c.endpoint, c.geoip});
        Enqueue(0, 20);
        const auto requests = server.Requests();
        ASSERT_THAT(requests, SizeIs(before + 1));
        const BatchRequest& batch = requests.back();
        EXPECT_EQ(batch.path, c.path);
        EXPECT_EQ(batch.userAgent, "tandle-analytics/" + version + " (" + Application::Platform() + ")");
        // The endpoints differ in where the key and the sending time travel. Batch puts api_key
        // and sent_at in the body; Capture sends the key as a Bearer header and names the time
        // created_at. Each field must also be absent on the other endpoint.
        const bool capture = c.endpoint == AnalyticsEndpointKind::Capture;
        EXPECT_EQ(batch.authorization, capture ? std::string("Bearer ") + Key : "");
        EXPECT_EQ(batch.body.contains("api_key"), !capture);
        EXPECT_EQ(batch.body.contains("sent_at"), !capture);
        EXPECT_EQ(batch.body.contains("created_at"), capture);
        EXPECT_THAT(batch.uuids, ElementsAreArray(Uuids(0, 20)));
        for (const auto& event : batch.body["batch"]) {
            EXPECT_EQ(event["distinct_id"], "d-1");
            const auto& properties = event["properties"];
            EXPECT_EQ(properties["distinct_id"], "d-1");  // kept where the events have always had it
            EXPECT_EQ(properties["$lib"], "tandle-analytics");
            EXPECT_EQ(properties["$lib_version"], version);
            EXPECT_EQ(properties["$app_version"], version);
            EXPECT_EQ(properties["$os"], Application::Platform());
            // A missing property reads as false here. With geoip wanted it may therefore be left
            // out, but without geoip it must be present and true.
            EXPECT_EQ(properties.value("$geoip_disable", false), !c.geoip);
            EXPECT_EQ(properties["source"], "主线");  // the game's own properties as they were
        }
        EXPECT_THAT(OutboxUuids(), IsEmpty());
    }
    EXPECT_THAT(AnalyticsOutbox(File()).ReadAll(), IsEmpty());
}

// Status 200 alone does not mean the whole batch was delivered: the result of each event decides.
// Here 20 less 3 retries and 1 drop leaves 16 taken, namely uuid-0, listed as ok, and 15 that are
// not listed.
TEST_F(AnalyticsDeliveryTest, TheCaptureEndpointsAnswerPerEventKeepsThoseItAsksForAgainAndDropsWhatItDrops) {
    // Of 20 events: 3 to be sent again, 1 dropped, the rest taken (listed "ok" or not listed).
    server.Script({AnswerWithBody(200, R"({"results": {"uuid-2": {"result": "retry"}, "uuid-5": {"result": "drop",
                   "details": "invalid"}, "uuid-7": {"result": "retry"}, "uuid-9": {"result": "retry"},
                   "uuid-0": {"result": "ok"}}})")});
    std::string error;
    Start(DeliveryTarget{*AnalyticsEndpoint::BatchUrl(server.Host(), error, AnalyticsEndpointKind::Capture), Key,
                         AnalyticsEndpointKind::Capture, false});
    Enqueue(0, 20);
    EXPECT_THAT(OutboxUuids(), ElementsAreArray({"uuid-2", "uuid-7", "uuid-9"}));  // in their order, at the front
    // The drop and the retry are two separate warnings, in this order. The counts refer to the
    // whole batch of 20, not to the five events listed in the answer.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAreArray({HasSubstr("1 of 20 events were dropped by " + server.Host()),
                                  HasSubstr("(the service asked for 3 of 20 events again); next try in 1 s")}));
    // Being asked for some events again leads to the same first wait of 1 s as a failed batch. The
    // second request has no scripted reply, so the server takes the three events.
    Advance(1);
    const auto requests = server.Requests();
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_THAT(requests[1].uuids, ElementsAreArray({"uuid-2", "uuid-7", "uuid-9"}));
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

TEST_F(AnalyticsDeliveryTest, ABatchTooLargeIsHalvedDownToOneEventAndOnlyASingleRefusedEventIsDropped) {
    // Every try holds event 0 until it goes alone: 20, 10, 5, 2 and 1 event are refused as too large;
    // then the rest goes in batches that grow back.
    server.Script({Answer(413), Answer(413), Answer(413), Answer(413), Answer(413)});
    Start(Target());
    Enqueue(0, 20);
    std::vector<std::size_t> sizes;
    for (const auto& request : server.Requests()) sizes.push_back(request.uuids.size());
    // Halving rounds down: 20, 10, 5, 2, 1. The fifth refusal hits event 0 alone, which is
    // dropped, leaving 19. The size then doubles from one with each accepted batch: 1, 2, 4, 8
    // make 15, and the last batch holds the remaining 4. The clock is not moved, so neither
    // halving nor growing waits.
    EXPECT_THAT(sizes, ElementsAreArray<std::size_t>({20, 10, 5, 2, 1, 1, 2, 4, 8, 4}));
    const auto acknowledged = server.Acknowledged();
    EXPECT_THAT(acknowledged, SizeIs(19));
    EXPECT_EQ(acknowledged.count("uuid-0"), 0u);
    // Acknowledged maps each uuid to how often it was accepted. With 19 entries at exactly 1, the
    // changing batch sizes have neither lost an event nor sent one twice.
    for (const auto& [uuid, times] : acknowledged) EXPECT_EQ(times, 1) << uuid;
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAreArray({HasSubstr("event refused by " + server.Host() + "/batch/ with HTTP 413 as too large; it is dropped")}));
    // Halving a batch is normal work and must not warn; only the loss of the single event is
    // logged, as an error.
    EXPECT_THAT(log.Texts(LogLevel::Warning), IsEmpty());
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

// Both batches go through one delivery, so it can remember that the key was already explained. The
// first 401 is an error with the likely cause, the second only a warning.
TEST_F(AnalyticsDeliveryTest, AWrongKeyIsSaidPlainlyOnceAndLaterRefusalsOnlyWarn) {
    server.Script({Answer(401), Answer(401)});
    Start(Target());
    Enqueue(0, 20);
    Enqueue(20, 20);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAreArray({HasSubstr("with HTTP 401; the batch is dropped: the project key (analytics.key) was not accepted")}));
    EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAreArray({HasSubstr("with HTTP 401; the batch is dropped")}));
    // The message names the setting to look at, never the value of the key.
    EXPECT_FALSE(log.Contains(Key));
}

TEST_F(AnalyticsDeliveryTest, ARedirectOnTheSameAddressIsFollowedWithTheBatchAndOneElsewhereKeepsTheBatchForARetry) {
    // A second server on a port of its own: the same machine, yet another address, since the port
    // counts too.
    BatchServer elsewhere;
    const std::string moved = "Location: /v2/batch/\r\n";
    struct Case {
        const char* name;
        std::vector<BatchReply> replies;
        std::vector<std::string> paths;  // of the requests the server sees, in order
        const char* warning;             // of the batch left waiting; nullptr: delivered at once
    };
    // 307 and 308 oblige the sender to repeat the method and the body, while 301 does not, so 301
    // is treated as a failed try. The loop needs six replies: the first request and five followed
    // redirects use them all, and the sixth 307 is one too many, which gives six requests to
    // /batch/.
    const Case cases[] = {
        {"307 here", {Answer(307, moved)}, {"/batch/", "/v2/batch/"}, nullptr},
        {"308 here", {Answer(308, moved), Answer(308, "Location: /v3/batch/\r\n")}, {"/batch/", "/v2/batch/", "/v3/batch/"}, nullptr},
        {"307 elsewhere", {Answer(307, "Location: " + elsewhere.Host() + "/batch/\r\n")}, {"/batch/"}, "redirected to http://127.0.0.1:"},
        {"307 to another port of this machine's name", {Answer(307, "Location: http://localhost:1/batch/\r\n")}, {"/batch/"}, "redirected to http://localhost:1, another address than analytics.host; nothing is sent there"},
        {"a loop", std::vector<BatchReply>(6, Answer(307, "Location: /batch/\r\n")), std::vector<std::string>(6, "/batch/"),
         "(HTTP 307 (more than 5 redirects))"},
        {"307 without an address", {Answer(307)}, {"/batch/"}, "(HTTP 307 (a redirect without an address))"},
        {"301", {Answer(301, moved)}, {"/batch/"}, "(HTTP 301)"},
    };
    // Each case gets 20 uuids of its own, so the acknowledgements, which add up over the cases,
    // can be told apart.
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::size_t before = server.Requests().size();
        server.Script(c.replies);
        Start(Target());
        Enqueue(next, 20);
        const auto requests = server.Requests();
        ASSERT_THAT(requests, SizeIs(before + c.paths.size()));
        // Every hop must carry the full batch again, not just reach the right path.
        for (std::size_t i = 0; i < c.paths.size(); ++i) {
            EXPECT_EQ(requests[before + i].path, c.paths[i]);
            EXPECT_THAT(requests[before + i].uuids, ElementsAreArray(Uuids(next, 20)));
        }
        if (c.warning) {
            EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(next, 20)));  // never counted as delivered
            EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAreArray({HasSubstr(c.warning)}));
            Advance(1);  // the next try goes to analytics.host again, which takes it
            EXPECT_THAT(server.Requests(), SizeIs(before + c.paths.size() + 1));
        }
        // count() on the map only says whether the uuid was ever accepted, not how often. The
        // first uuid stands for its batch.
        EXPECT_EQ(server.Acknowledged().count("uuid-" + std::to_string(next)), 1u);
        EXPECT_THAT(OutboxUuids(), IsEmpty());
        next += 20;
    }
    EXPECT_THAT(elsewhere.Requests(), IsEmpty());  // the key never went to another address
}

TEST_F(AnalyticsDeliveryTest, ACaptureAnswerThatIsCutOffOrNotTheServicesKeepsTheWholeBatchForARetry) {
    std::string error;
    const DeliveryTarget capture{*AnalyticsEndpoint::BatchUrl(server.Host(), error, AnalyticsEndpointKind::Capture), Key,
                                 AnalyticsEndpointKind::Capture, false};
    int next = 0;
    // All of these come with status 200, so only the body can show that something is wrong: JSON
    // cut off in the middle, a page of HTML, and JSON of the wrong shape. The first one already
    // lists uuid-0 as ok, yet that event stays too, because nothing is taken from an answer that
    // cannot be read as a whole.
    for (const std::string& body : {std::string(R"({"results": {"uuid-0": {"result": "ok"}, "uuid-1": {"res)"),
                                    std::string("<html>Bad gateway</html>"), std::string(), std::string("[]"),
                                    std::string(R"({"results": ["ok"]})")}) {
        SCOPED_TRACE(body);
        log.Clear();
        server.Script({AnswerWithBody(200, body)});
        Start(capture);
        Enqueue(next, 20);
        EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(next, 20)));
        EXPECT_THAT(log.Texts(LogLevel::Warning),
                    ElementsAreArray({HasSubstr("(HTTP 200 with an answer that cannot be read); next try in 1 s")}));
        Advance(1);  // a well-formed answer ("{}") takes them
        EXPECT_THAT(OutboxUuids(), IsEmpty());
        next += 20;
    }
}

TEST_F(AnalyticsDeliveryTest, FewerEventsGoOutEveryTenSeconds) {
    Start(Target());
    Enqueue(0, 3);
    // Both sides of the limit are tried: at 9.9 s nothing may have gone, at 10 s the batch must be
    // there.
    Advance(9.9);
    EXPECT_THAT(server.Requests(), IsEmpty());
    Advance(0.1);
    ASSERT_THAT(server.Requests(), SizeIs(1));
    EXPECT_THAT(server.Requests()[0].uuids, ElementsAreArray(Uuids(0, 3)));
    EXPECT_FALSE(server.Requests()[0].gzipped);  // under 1 KiB
    Advance(10);                                 // nothing waits, nothing goes
    // On the test's clock the first batch goes at 10 s and nothing at 20 s. Events 3 and 4 are
    // handed over at 20 s and go at 30 s.
    Enqueue(3, 2);
    Advance(9.9);
    EXPECT_THAT(server.Requests(), SizeIs(1));
    Advance(0.1);
    ASSERT_THAT(server.Requests(), SizeIs(2));
    EXPECT_THAT(server.Requests()[1].uuids, ElementsAreArray(Uuids(3, 2)));
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

TEST_F(AnalyticsDeliveryTest, AFailedBatchIsTriedAgainAfterDoublingWaitsAndAcknowledgedOnce) {
    server.Script({Answer(503), Answer(503), Answer(503), Answer(200)});
    Start(Target());
    Enqueue(0, 20);
    // Tries at 0 s, then after 1, 2 and 4 s: each wait shows nothing before its end.
    for (const auto& [before, atEnd, requests] : std::vector<std::tuple<double, double, std::size_t>>{
             {0.9, 0.1, 2}, {1.9, 0.1, 3}, {3.9, 0.1, 4}}) {
        // In the first round 0.9 s still shows one request and the next 0.1 s brings the second.
        // The retries thus fall at 1, 3 and 7 s after the first try.
        Advance(before);
        EXPECT_THAT(server.Requests(), SizeIs(requests - 1));
        // The batch stays in the outbox file through every wait, so a run that ends between two
        // tries loses nothing.
        EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(0, 20)));
        Advance(atEnd);
        EXPECT_THAT(server.Requests(), SizeIs(requests));
    }
    for (const auto& request : server.Requests()) EXPECT_THAT(request.uuids, ElementsAreArray(Uuids(0, 20)));
    const auto acknowledged = server.Acknowledged();
    EXPECT_THAT(acknowledged, SizeIs(20));
    for (const auto& [uuid, times] : acknowledged) EXPECT_EQ(times, 1) << uuid;
    EXPECT_THAT(OutboxUuids(), IsEmpty());
    // One warning for each of the three failed tries; the fourth, which succeeds, adds none.
    EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAreArray(std::vector<::testing::Matcher<std::string>>(
                                                  3, HasSubstr("not delivered to " + server.Host() + "/batch/ (HTTP 503)"))));
    // A delivery resets the wait: the next failure waits 1 s again.
    server.Script({Answer(503), Answer(200)});
    Enqueue(20, 20);
    Advance(1);
    // Four requests came before, and the failed try and its retry make six. Had the wait gone on
    // doubling to 8 s, only five would be seen after this one second.
    EXPECT_THAT(server.Requests(), SizeIs(6));
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

TEST_F(AnalyticsDeliveryTest, RetryAfterIsHonoured) {
    // Two seconds is longer than the plain first wait, so a delivery that ignored the header would
    // try again at 1 s and be caught by the check at 1.9 s.
    server.Script({Answer(429, "Retry-After: 2\r\n"), Answer(200)});
    Start(Target());
    Enqueue(0, 20);
    Advance(1.9);  // the plain wait (1 s) is over, the service's is not
    EXPECT_THAT(server.Requests(), SizeIs(1));
    Advance(0.1);
    EXPECT_THAT(server.Requests(), SizeIs(2));
    EXPECT_THAT(server.Acknowledged(), SizeIs(20));
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

TEST_F(AnalyticsDeliveryTest, ConnectionErrorsAnd408429And5xxAreRetriedOther4xxDropTheBatchWithOneError) {
    struct Case {
        int status;  // 0: no server listens
        bool retried;
    };
    const Case cases[] = {{0, true}, {408, true}, {429, true}, {500, true}, {503, true}, {400, false}, {401, false}, {404, false}};
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        log.Clear();
        const std::size_t before = server.Requests().size();
        // Without a listening server no request arrives to use up a reply. One scripted here would
        // be left over and answer the next case instead.
        if (c.status) server.Script({Answer(c.status)});
        Start(c.status ? Target() : DeliveryTarget{"http://127.0.0.1:1/batch/", Key});
        Enqueue(next, 20);
        if (c.retried) {
            EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(next, 20)));
            EXPECT_THAT(log.Texts(LogLevel::Warning), SizeIs(1));
            EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
            if (c.status) {
                Advance(1);
            } else {
                // Waiting would only try the dead address again. A new delivery with the real
                // target finds the 20 events in the outbox, enough to send them without moving the
                // clock.
                Start(Target());  // the service is back at the next start
                delivery->WaitUntilIdle();
            }
            EXPECT_EQ(server.Acknowledged().count("uuid-" + std::to_string(next)), 1u);
        } else {
            EXPECT_THAT(log.Texts(LogLevel::Error),
                        ElementsAreArray({HasSubstr("refused by " + server.Host() + "/batch/ with HTTP " +
                                                    std::to_string(c.status) + "; the batch is dropped")}));
            EXPECT_THAT(server.Requests(), SizeIs(before + 1));
            // These need uuids of their own as well. A refused batch must not leave a wait behind,
            // so they go out with the clock standing still.
            Enqueue(next + 20, 20);  // the next batch is not held back
            EXPECT_THAT(server.Requests(), SizeIs(before + 2));
            // This branch has used 40 uuids, so it moves on by 20 in addition to the step at the
            // end of the loop.
            next += 20;
        }
        EXPECT_THAT(OutboxUuids(), IsEmpty());
        EXPECT_FALSE(KeyLogged());
        next += 20;
    }
}

// A call that never ends otherwise gives up after HttpBatchTransport::RequestLimit (30 s): a Stop
// that ends well before that was ended by its own bound. The ceiling is generous for a loaded machine.
constexpr auto WellBeforeTheCallsOwnLimit = std::chrono::seconds(20);

TEST_F(AnalyticsDeliveryTest, AServerThatNeverAnswersHoldsQuittingForTheBoundOnlyAndTheEventsGoFirstAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartWithABatchHanging());

    // The bound is measured on the test's clock, which has to run on while Stop waits. Two times
    // come back: the one on that clock shows the batch was given its full 3 s, the real one that
    // Stop did not sit out the call's own limit.
    const StopTimes stop = StopWhileTheClockRuns();
    EXPECT_GE(stop.onTheClock, 3.0);  // the batch had the whole bound
    EXPECT_LT(stop.real, WellBeforeTheCallsOwnLimit);
    // The unanswered batch counts as not delivered, so 0-19 are still in the file, ahead of 20-24.
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(0, 25)));
    EXPECT_TRUE(log.Contains("Analytics: 25 events wait in the outbox for the next start"));

    Start(Target());  // 25 wait: more than 20, they go out at once
    delivery->WaitUntilIdle();
    ASSERT_THAT(server.Requests(), SizeIs(2));
    // All 25 go in one request: 20 is the number that sets off a batch, not the most it can hold.
    EXPECT_THAT(server.Requests()[1].uuids, ElementsAreArray(Uuids(0, 25)));
    Enqueue(25, 20);
    ASSERT_THAT(server.Requests(), SizeIs(3));
    EXPECT_THAT(server.Requests()[2].uuids, ElementsAreArray(Uuids(25, 20)));
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

TEST_F(AnalyticsDeliveryTest, AnAbandonedDeliveryEndsOnItsOwnDeletesItsOutboxAndLetsTheNextOneClaimIt) {
    ASSERT_NO_FATAL_FAILURE(StartWithABatchHanging());

    // Abandon takes the delivery over, so the member must not be used until Start sets a new one.
    // The thread ends on its own time; without WaitForAbandoned the check for the file below would
    // race with its deletion.
    AnalyticsDelivery::Abandon(std::move(delivery));
    AnalyticsDelivery::WaitForAbandoned();
    EXPECT_FALSE(std::filesystem::exists(File()));  // stored, then deleted by the ending thread
    // Events 20-24 were still waiting and must not be sent by the ending thread.
    EXPECT_THAT(server.Requests(), SizeIs(1));

    Start(Target());  // the outbox is free again: no side outbox, nothing old to send
    Enqueue(25, 20);
    ASSERT_THAT(server.Requests(), SizeIs(2));
    // The batch holds 25-44 only, so none of the abandoned events 0-24 has come back.
    EXPECT_THAT(server.Requests()[1].uuids, ElementsAreArray(Uuids(25, 20)));
    EXPECT_FALSE(log.Contains("this run keeps its events in"));
}

// Unlike the test with a hanging batch, nothing is under way when Stop is called: Stop itself sets
// off the request, which must take its time limit from what remains of the 300 ms.
TEST_F(AnalyticsDeliveryTest, ABatchSentWhileQuittingHasOnlyWhatIsLeftOfTheBound) {
    server.Script({NoAnswer()});
    Start(Target());
    Enqueue(0, 3);  // under 20: they go out when quitting
    // The clock stands still, so only the call's own limit, taken from the bound, can end it.
    const auto started = std::chrono::steady_clock::now();
    delivery->Stop(std::chrono::milliseconds(300));
    EXPECT_LT(std::chrono::steady_clock::now() - started, WellBeforeTheCallsOwnLimit);
    ASSERT_THAT(server.Requests(), SizeIs(1));
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(0, 3)));
}

// Three events are below the threshold and the clock does not move, so only Stop can have sent
// them.
TEST_F(AnalyticsDeliveryTest, QuittingSendsWhatWaitsWithinTheBound) {
    Start(Target());
    Enqueue(0, 3);
    delivery->Stop();
    ASSERT_THAT(server.Requests(), SizeIs(1));
    EXPECT_THAT(server.Requests()[0].uuids, ElementsAreArray(Uuids(0, 3)));
    EXPECT_THAT(OutboxUuids(), IsEmpty());
}

TEST_F(AnalyticsDeliveryTest, PastTheBoundTheOldestEventsAreDroppedWithOneWarning) {
    Start(std::nullopt, 5);  // without a target: the outbox only
    Enqueue(0, 8);
    // Eight events against a bound of 5 drop 0-2 and leave 3-7. Two more push out 3 and 4, leaving
    // 5-9.
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(3, 5)));
    Enqueue(8, 2);
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(5, 5)));
    // The bound was passed twice, but one delivery warns only once. This is checked before the
    // next Start, which cuts the outbox again.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAreArray({HasSubstr("holds more than 5 events; the oldest are dropped")}));
    Start(std::nullopt, 3);  // an outbox over the bound at start
    delivery->WaitUntilIdle();
    // The smaller bound applies to stored events too: of 5-9 the newest three, 7-9, stay.
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(7, 3)));
    EXPECT_THAT(server.Requests(), IsEmpty());
}

}  // namespace
}  // namespace engine
