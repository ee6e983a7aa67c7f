// The local analytics outbox: whole lines appended, damaged lines skipped with one warning, delivered
// events removed from the front; and the outbox client's id, timestamps and registered properties.
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "save/SaveTestFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

OutboxEvent Event(const std::string& name, std::int64_t level) {
    return {"uuid-" + name + std::to_string(level), name, {{"level_id", level}, {"log", std::string("submit:好久不见")}},
            "2026-03-07T14:05:09.120Z"};
}

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    AnalyticsOutboxTest() { Log::SetStderrEnabled(false); }
    ~AnalyticsOutboxTest() override { Log::SetStderrEnabled(true); }

    std::string FileText() const {
        std::ifstream in(outbox.File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void AppendRaw(const std::string& bytes) const { std::ofstream(outbox.File(), std::ios::binary | std::ios::app) << bytes; }

    SaveTestFolder folder;
    AnalyticsOutbox outbox{folder.Path() / "analytics" / "outbox.jsonl"};
    LogCapture log;
};

TEST_F(AnalyticsOutboxTest, EventsComeBackInOrderAsTheyWereWritten) {
    EXPECT_TRUE(outbox.ReadAll().empty());   // no file yet
    ASSERT_TRUE(outbox.Append(Event("EventEnterLevel", 0)));
    ASSERT_TRUE(outbox.Append(Event("EventCompleteLevel", 0)));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("EventEnterLevel", 0), Event("EventCompleteLevel", 0)));
    EXPECT_EQ(FileText(),
              "{\"uuid\":\"uuid-EventEnterLevel0\",\"event\":\"EventEnterLevel\",\"properties\":{\"level_id\":0,"
              "\"log\":\"submit:好久不见\"},\"timestamp\":\"2026-03-07T14:05:09.120Z\"}\n"
              "{\"uuid\":\"uuid-EventCompleteLevel0\",\"event\":\"EventCompleteLevel\",\"properties\":{\"level_id\":0,"
              "\"log\":\"submit:好久不见\"},\"timestamp\":\"2026-03-07T14:05:09.120Z\"}\n");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsOutboxTest, DamagedLinesAreSkippedWithOneWarningAndTheNextEventStartsALineOfItsOwn) {
    ASSERT_TRUE(outbox.Append(Event("A", 1)));
    AppendRaw("not json at all\n");
    AppendRaw("{\"uuid\":\"u\",\"event\":\"B\",\"properties\":{\"flag\":true},\"timestamp\":\"t\"}\n");   // a value of no kind we write
    ASSERT_TRUE(outbox.Append(Event("C", 3)));
    AppendRaw(AnalyticsOutbox::ToLine(Event("D", 4)).substr(0, 40));   // a crash in the middle of a line
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("A", 1), Event("C", 3)));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("Analytics outbox " + outbox.File().string() + ": skipped 3 damaged line(s): 2, 3, 5"));

    ASSERT_TRUE(outbox.Append(Event("E", 5)));   // not glued to the cut line
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("A", 1), Event("C", 3), Event("E", 5)));
}

TEST_F(AnalyticsOutboxTest, RemovingTheFirstEventsKeepsTheRestInOrder) {
    for (std::int64_t level = 0; level < 4; ++level) ASSERT_TRUE(outbox.Append(Event("E", level)));
    AppendRaw("garbage\n");
    ASSERT_TRUE(outbox.RemoveFirst(2));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("E", 2), Event("E", 3)));
    ASSERT_TRUE(outbox.RemoveFirst(5));
    EXPECT_TRUE(outbox.ReadAll().empty());
    ASSERT_TRUE(outbox.Append(Event("E", 9)));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("E", 9)));
}

TEST_F(AnalyticsOutboxTest, TheClientStampsEachEventAndKeepsOneIdAcrossRuns) {
    const auto moment = std::chrono::sys_days{std::chrono::year{2026} / 3 / 7} + std::chrono::hours{14} +
                        std::chrono::minutes{5} + std::chrono::milliseconds{9120};
    std::string firstId;
    for (int run = 0; run < 2; ++run) {
        OutboxAnalyticsClient client(folder.Path() / "analytics", [moment] { return moment; });
        client.Start({});
        client.Register("app_name", std::string("TandleMobile"));
        client.Register("version", std::string("0.0.1"));
        client.Register("version", std::string("0.1.0"));   // a later value replaces the first
        client.Capture("EventStartAd", {{"level_id", std::string("20")}, {"type", std::string("Hint")}});
        if (run == 0) firstId = client.DistinctId();
        EXPECT_EQ(client.DistinctId(), firstId);
    }
    EXPECT_THAT(firstId, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    const auto events = outbox.ReadAll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].uuid, events[1].uuid);
    EXPECT_EQ(events[0].timestamp, "2026-03-07T14:05:09.120Z");
    const AnalyticsProperties expected = {{"level_id", std::string("20")}, {"type", std::string("Hint")},
                                          {"app_name", std::string("TandleMobile")}, {"version", std::string("0.1.0")},
                                          {"distinct_id", firstId}};
    EXPECT_EQ(events[1].properties, expected);
}

TEST_F(AnalyticsOutboxTest, AnUnreadableIdIsMadeAnew) {
    std::filesystem::create_directories(folder.Path() / "analytics");
    std::ofstream(folder.Path() / "analytics" / OutboxAnalyticsClient::DistinctIdFileName) << "\n";
    OutboxAnalyticsClient client(folder.Path() / "analytics");
    client.Start({});
    EXPECT_FALSE(client.DistinctId().empty());
    EXPECT_TRUE(log.Contains("is not readable; a new one is made"));
    OutboxAnalyticsClient again(folder.Path() / "analytics");
    again.Start({});
    EXPECT_EQ(again.DistinctId(), client.DistinctId());
}

}  // namespace
}  // namespace engine
