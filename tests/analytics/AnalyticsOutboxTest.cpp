// The local analytics outbox: whole lines appended, damaged lines skipped with one warning, delivered
// events removed from the front; and the outbox client's id, timestamps and registered properties.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "save/SaveTestFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The uuid follows from the name and level ("A", 1 gives "uuid-A1"), so two calls with the same
// arguments give equal events and tests can compare whole events with what was read back. The
// Chinese text puts multi-byte characters into every stored line.
OutboxEvent Event(const std::string& name, std::int64_t level) {
    return {"uuid-" + name + std::to_string(level), name, {{"level_id", level}, {"log", std::string("submit:好久不见")}}, "2026-03-07T14:05:09.120Z"};
}

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    // The tests provoke warnings and errors on purpose. Stderr output is off meanwhile and comes
    // back in the destructor, so later tests in the same process are not silenced.
    AnalyticsOutboxTest() { Log::SetStderrEnabled(false); }
    ~AnalyticsOutboxTest() override { Log::SetStderrEnabled(true); }

    std::string FileText() const {
        std::ifstream in(outbox.File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Goes past the outbox to plant bytes it would not write itself. No line break is added, so a
    // cut line can be made, and the temporary stream is closed by the end of the statement, before
    // anything reads the file. The stream makes no folders, so tests call Append first.
    void AppendRaw(const std::string& bytes) const { std::ofstream(outbox.File(), std::ios::binary | std::ios::app) << bytes; }

    // Must stay above outbox: members are initialised in the order they are declared, and the
    // outbox path is built from this folder.
    SaveTestFolder folder;
    AnalyticsOutbox outbox{folder.Path() / "analytics" / "outbox.jsonl"};
    LogCapture log;
};

TEST_F(AnalyticsOutboxTest, EventsComeBackInOrderAsTheyWereWritten) {
    // A file that does not exist yet counts as an empty outbox. The check of the log at the end
    // shows that this is not even worth a warning.
    EXPECT_TRUE(outbox.ReadAll().empty());  // no file yet
    ASSERT_TRUE(outbox.Append(Event("EventEnterLevel", 0)));
    ASSERT_TRUE(outbox.Append(Event("EventCompleteLevel", 0)));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("EventEnterLevel", 0), Event("EventCompleteLevel", 0)));
    // The exact bytes are pinned down: the order of the fields, one line per event with its
    // closing line break, and text outside ASCII written as it is rather than escaped.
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
    AppendRaw("{\"uuid\":\"u\",\"event\":\"B\",\"properties\":{\"flag\":true},\"timestamp\":\"t\"}\n");  // a value of no kind we write
    ASSERT_TRUE(outbox.Append(Event("C", 3)));
    AppendRaw(AnalyticsOutbox::ToLine(Event("D", 4)).substr(0, 40));  // a crash in the middle of a line
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("A", 1), Event("C", 3)));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("Analytics outbox " + outbox.File().string() + ": skipped 3 damaged line(s): 2, 3, 5"));

    // The file ends without a line break here. Append has to start a new line first, or E would
    // become part of the cut line and be skipped along with it.
    ASSERT_TRUE(outbox.Append(Event("E", 5)));  // not glued to the cut line
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("A", 1), Event("C", 3), Event("E", 5)));
}

// An outbox damaged throughout names only its first damaged lines, not thousands of numbers.
TEST_F(AnalyticsOutboxTest, TheWarningNamesTheFirstDamagedLinesAndCountsTheRest) {
    ASSERT_TRUE(outbox.Append(Event("A", 1)));
    for (int line = 0; line < 5000; ++line) AppendRaw("garbage\n");
    ASSERT_TRUE(outbox.Append(Event("B", 2)));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("A", 1), Event("B", 2)));
    // The damaged lines are 2 to 5001. The first ten are named, 2 to 11, and the other 4990 only
    // counted.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("Analytics outbox " + outbox.File().string() +
                            ": skipped 5000 damaged line(s): 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 4990 more"));
}

TEST_F(AnalyticsOutboxTest, RemovingTheFirstEventsKeepsTheRestInOrder) {
    for (std::int64_t level = 0; level < 4; ++level) ASSERT_TRUE(outbox.Append(Event("E", level)));
    // A damaged line at the end must neither get in the way of the removal nor show up as an event
    // afterwards.
    AppendRaw("garbage\n");
    ASSERT_TRUE(outbox.RemoveFirst(2));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("E", 2), Event("E", 3)));
    // Only two events are left. Asking for more than there are empties the outbox and still
    // succeeds, and the next Append works as usual.
    ASSERT_TRUE(outbox.RemoveFirst(5));
    EXPECT_TRUE(outbox.ReadAll().empty());
    ASSERT_TRUE(outbox.Append(Event("E", 9)));
    EXPECT_THAT(outbox.ReadAll(), ElementsAre(Event("E", 9)));
}

TEST_F(AnalyticsOutboxTest, TheClientStampsEachEventAndKeepsOneIdAcrossRuns) {
    // 9120 ms are 9 s and 120 ms, so the moment is 14:05:09.120 UTC, the timestamp expected below.
    const auto moment = std::chrono::sys_days{std::chrono::year{2026} / 3 / 7} + std::chrono::hours{14} +
                        std::chrono::minutes{5} + std::chrono::milliseconds{9120};
    std::string firstId;
    for (int run = 0; run < 2; ++run) {
        // Each round destroys its client before the next one is made, so the second run can know
        // the id only from the folder. The fixed clock makes the timestamps predictable.
        OutboxAnalyticsClient client(folder.Path() / "analytics", [moment] { return moment; });
        client.Start({});
        client.Register("app_name", std::string("TandleMobile"));
        client.Register("version", std::string("0.0.1"));
        client.Register("version", std::string("0.1.0"));  // a later value replaces the first
        client.Capture("EventStartAd", {{"level_id", std::string("20")}, {"type", std::string("Hint")}});
        if (run == 0) firstId = client.DistinctId();
        EXPECT_EQ(client.DistinctId(), firstId);
    }
    // The form of a random (version 4) UUID: the third group starts with 4, the fourth with 8, 9,
    // a or b.
    EXPECT_THAT(firstId, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    const auto events = outbox.ReadAll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].uuid, events[1].uuid);
    EXPECT_EQ(events[0].timestamp, "2026-03-07T14:05:09.120Z");
    // The second run's event holds the properties of the call itself, the registered ones with the
    // later version, and the id made in the first run.
    const AnalyticsProperties expected = {{"level_id", std::string("20")}, {"type", std::string("Hint")}, {"app_name", std::string("TandleMobile")}, {"version", std::string("0.1.0")}, {"distinct_id", firstId}};
    EXPECT_EQ(events[1].properties, expected);
}

TEST_F(AnalyticsOutboxTest, AnUnreadableIdIsMadeAnew) {
    std::filesystem::create_directories(folder.Path() / "analytics");
    // The file is there but holds only a line break, so it has no id to offer.
    std::ofstream(folder.Path() / "analytics" / OutboxAnalyticsClient::DistinctIdFileName) << "\n";
    OutboxAnalyticsClient client(folder.Path() / "analytics");
    client.Start({});
    EXPECT_FALSE(client.DistinctId().empty());
    EXPECT_TRUE(log.Contains("is not readable; a new one is made"));
    // The first client is still alive here, so its new id must already be on disk and not wait for
    // the client's end.
    OutboxAnalyticsClient again(folder.Path() / "analytics");
    again.Start({});
    EXPECT_EQ(again.DistinctId(), client.DistinctId());
}

// A data folder the analytics folder cannot be made in: the cause (which folder, why) is said once,
// not taken for a missing file, and not again for each event; the events wait in memory.
TEST_F(AnalyticsOutboxTest, AnAnalyticsFolderThatCannotBeMadeIsReportedOnceWithItsCause) {
    const std::filesystem::path parent = folder.Path() / "data";
    // Both cases block the same path in turn. The cause is the system's own error text, which
    // differs: the parent is no folder at all, or it is one that may not be written to.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* cause;
    } cases[] = {
        {"a file in the data folder's place", [&] { std::ofstream(parent) << "x"; }, "Not a directory"},
        {"a read-only data folder", [&] {
             std::filesystem::create_directories(parent);
             std::filesystem::permissions(parent, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (::geteuid() == 0 && std::string(c.what) == "a read-only data folder") continue;  // root writes into it anyway
        c.make();
        // A capture of its own for each round, so the count of errors below starts from zero.
        LogCapture captured;
        {
            // The client ends with this block, before the log is read, so whatever it reports
            // while closing is counted too. WaitUntilStored has to return although none of the 20
            // events can be written.
            OutboxAnalyticsClient client(parent / "analytics");
            client.Start({});
            for (std::int64_t level = 0; level < 20; ++level) client.Capture("EventEnterLevel", {{"level_id", level}});
            client.WaitUntilStored();
        }
        const std::string outboxFile = (parent / "analytics" / OutboxAnalyticsClient::OutboxFileName).string();
        std::size_t outboxErrors = 0;
        // Other parts of the client may report the folder as well, but every error must name the
        // folder and the true cause. Only lines that start with the outbox's own file are counted:
        // one for all 20 events.
        for (const std::string& line : captured.Texts(LogLevel::Error)) {
            EXPECT_THAT(line, ::testing::HasSubstr("cannot make the folder " + (parent / "analytics").string() + ": " + c.cause));
            outboxErrors += line.starts_with("Analytics outbox " + outboxFile + " ");
        }
        EXPECT_EQ(outboxErrors, 1u);
        EXPECT_FALSE(captured.Contains("No such file or directory"));
        // Write permission is given back first, so that the clean-up works and the next case can
        // make its own entry in the same place.
        std::filesystem::permissions(parent, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(parent);
    }
}

// Whatever stands in the outbox's place is refused at once with what it is: never read through (a
// FIFO would hang, /dev/zero grow without end) nor written through (a link's target stays as it was).
TEST_F(AnalyticsOutboxTest, AnythingButARegularFileInTheOutboxsPlaceIsRefusedWithWhatItIs) {
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere.jsonl";
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* expected;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO (named pipe)"},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a symbolic link"},
        {"a link to a file", [&elsewhere](const std::filesystem::path& p) { std::filesystem::create_symlink(elsewhere, p); }, "is a symbolic link"},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the last round put in the outbox's place. remove_all deletes a link
        // itself, not the file it points to.
        std::filesystem::remove_all(folder.Path() / "analytics");
        std::filesystem::create_directories(folder.Path() / "analytics");
        // Opening the stream empties the file, so each round starts with exactly one event in the
        // possible link target.
        std::ofstream(elsewhere) << AnalyticsOutbox::ToLine(Event("Target", 1)) << "\n";
        c.make(outbox.File());
        log.Clear();
        std::vector<OutboxEvent> events;
        std::string error;
        EXPECT_FALSE(outbox.Read(events, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(outbox.ReadAll().empty());
        EXPECT_FALSE(outbox.Append(Event("E", 2)));
        EXPECT_FALSE(outbox.Replace(AnalyticsOutbox::ToLine(Event("E", 3)) + "\n"));
        // Four calls fail but only three errors are logged: Read hands its reason back in error,
        // while ReadAll, Append and Replace each log theirs.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
        // Read through its real path, the link's target still holds its one event: E was neither
        // added to it nor written over it.
        EXPECT_THAT(AnalyticsOutbox(elsewhere).ReadAll(), ElementsAre(Event("Target", 1)));
    }
}

// An outbox grown past what a delivery keeps is read from its end: the newest events, no more.
TEST_F(AnalyticsOutboxTest, AHugeOutboxIsReadFromItsEndUpToTheEventCap) {
    std::string lines;
    const std::string padding(3000, 'x');
    const int total = 12000;  // some 36 MiB: past the bytes read too
    for (int i = 0; i < total; ++i)
        lines += AnalyticsOutbox::ToLine({"uuid-" + std::to_string(i), "E", {{"level_id", std::int64_t{i}}, {"pad", padding}}, "2026-03-07T14:05:09.120Z"}) + "\n";
    // Guards the test's own premise: if the limit were raised above the size of these lines, the
    // checks below would no longer test reading from the end.
    ASSERT_GT(lines.size(), AnalyticsOutbox::MaxReadBytes);
    ASSERT_TRUE(outbox.AppendLines(lines));
    const auto events = outbox.ReadAll();
    ASSERT_FALSE(events.empty());
    EXPECT_LE(events.size(), AnalyticsOutbox::MaxEvents);
    EXPECT_EQ(events.back().uuid, "uuid-" + std::to_string(total - 1));
    // The first uuid is worked out from the number of events read: with 10000 read, 12000 - 10000
    // makes it uuid-2000. Together with the last one this shows an unbroken run up to the newest
    // event.
    EXPECT_EQ(events.front().uuid, "uuid-" + std::to_string(total - static_cast<int>(events.size())));  // in order, none skipped
    EXPECT_TRUE(log.Contains("only its last 32 MiB (the newest events) are read"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    // Empties the file for the second part. These events are short, so 10050 of them stay far
    // below the byte limit and only the cap on the number of events can act.
    outbox.Replace("");
    lines.clear();
    for (int i = 0; i < 10050; ++i) lines += AnalyticsOutbox::ToLine(Event("E", i)) + "\n";
    ASSERT_TRUE(outbox.AppendLines(lines));
    const auto capped = outbox.ReadAll();
    ASSERT_EQ(capped.size(), AnalyticsOutbox::MaxEvents);
    // 10050 events less the cap of 10000 leaves out the oldest 50, numbers 0 to 49.
    EXPECT_EQ(capped.front(), Event("E", 50));
    EXPECT_EQ(capped.back(), Event("E", 10049));
}

TEST_F(AnalyticsOutboxTest, AnIdFileThatIsNoRegularFileIsReplacedByANewIdWithoutBeingRead) {
    for (const char* what : {"fifo", "zero"}) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(folder.Path() / "analytics");
        std::filesystem::create_directories(folder.Path() / "analytics");
        const auto file = folder.Path() / "analytics" / OutboxAnalyticsClient::DistinctIdFileName;
        if (std::string(what) == "fifo") ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", file);
        log.Clear();
        OutboxAnalyticsClient client(folder.Path() / "analytics");
        client.Start({});
        // 32 hex digits and 4 hyphens: a whole new UUID.
        EXPECT_EQ(client.DistinctId().size(), 36u);
        EXPECT_TRUE(log.Contains("not a regular file; a new one is made"));
        // symlink_status looks at the entry itself and does not follow a link, so the pipe or link
        // must really have given way to a plain file holding the new id.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    }
}

}  // namespace
}  // namespace engine
