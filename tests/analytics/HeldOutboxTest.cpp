// A game started while another program (a child process here) holds the outbox's lock: it neither
// appends to nor rewrites that outbox, keeps its events in a side outbox of its own, delivers from
// there, and what is left reaches the outbox at the next start that holds it; analytics switched off
// deletes such leftovers too.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "analytics/DeliveryFixture.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "engine/services/analytics/OutboxLock.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Another program's claim on a file's lock: a child process takes it and keeps it until Release.
class OtherProgramsLock {
public:
    explicit OtherProgramsLock(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        const std::string lockFile = OutboxLock::FileOf(file).string();
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
            const char taken = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(ready[1], &taken, 1) == 1)
                for (char byte; ::read(release[0], &byte, 1) > 0;) {
                }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char taken = 'n';
        held_ = ::read(ready[0], &taken, 1) == 1 && taken == 'y';
        ::close(ready[0]);
    }
    ~OtherProgramsLock() { Release(); }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;

    bool Held() const { return held_; }
    void Release() {
        if (release_ < 0) return;
        ::close(release_);
        release_ = -1;
        ::waitpid(child_, nullptr, 0);
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

class HeldOutboxTest : public DeliveryFixture {
protected:
    // The side outboxes beside the outbox ("outbox-<pid>-<n>.jsonl"), and whether any lock file of one is left.
    std::vector<std::filesystem::path> SideFiles() const {
        std::vector<std::filesystem::path> sides;
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("outbox-", 0) == 0 && entry.path().extension() == ".jsonl") sides.push_back(entry.path());
        }
        return sides;
    }
    bool SideLockFileLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
            if (entry.path().filename().string().rfind("outbox-", 0) == 0) return true;
        return false;
    }
    static std::vector<std::string> UuidsIn(const std::filesystem::path& file) {
        std::vector<std::string> uuids;
        for (const auto& event : AnalyticsOutbox(file).ReadAll()) uuids.push_back(event.uuid);
        return uuids;
    }
    void SeedOutbox(int from, int count) const {
        AnalyticsOutbox outbox(File());
        for (int i = from; i < from + count; ++i) outbox.Append(Event(i));
    }
};

TEST_F(HeldOutboxTest, TheHeldOutboxIsLeftAsItIsAndTheEventsReachItAtTheNextStart) {
    SeedOutbox(0, 3);
    const std::string before = folder.Read("analytics/outbox.jsonl");
    OtherProgramsLock other(File());
    ASSERT_TRUE(other.Held());

    Start(std::nullopt);  // without a target: the events are only kept
    Enqueue(3, 5);
    delivery->Stop();
    EXPECT_EQ(folder.Read("analytics/outbox.jsonl"), before);  // neither appended to nor rewritten
    const auto sides = SideFiles();
    ASSERT_THAT(sides, SizeIs(1));
    EXPECT_THAT(UuidsIn(sides[0]), ElementsAreArray(Uuids(3, 5)));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAreArray({HasSubstr("outbox.jsonl is in use by another program; this run keeps its events in " +
                                            sides[0].string() + ", moved into the outbox at a later start")}));

    // A second run while it is still held (here, of the same process id) takes the side outbox over.
    Start(std::nullopt);
    Enqueue(8, 2);
    delivery.reset();
    EXPECT_EQ(folder.Read("analytics/outbox.jsonl"), before);
    ASSERT_THAT(SideFiles(), ElementsAreArray(sides));
    EXPECT_THAT(UuidsIn(sides[0]), ElementsAreArray(Uuids(3, 7)));

    other.Release();
    Start(std::nullopt);
    delivery->WaitUntilIdle();
    EXPECT_THAT(OutboxUuids(), ElementsAreArray(Uuids(0, 10)));
    EXPECT_THAT(SideFiles(), IsEmpty());
    EXPECT_FALSE(SideLockFileLeft());
    Enqueue(10, 1);  // and the outbox is this run's again
    EXPECT_THAT(OutboxUuids(), SizeIs(11));
}

TEST_F(HeldOutboxTest, WhileTheOutboxIsHeldTheEventsAreDeliveredFromTheSideOutboxWhichGoesWhenEmpty) {
    SeedOutbox(0, 3);
    const std::string before = folder.Read("analytics/outbox.jsonl");
    OtherProgramsLock other(File());
    ASSERT_TRUE(other.Held());
    Start(Target());
    Enqueue(3, 20);
    ASSERT_THAT(server.Requests(), SizeIs(1));
    EXPECT_THAT(server.Requests()[0].uuids, ElementsAreArray(Uuids(3, 20)));  // the held outbox's are the other's to send
    delivery->Stop();
    EXPECT_EQ(folder.Read("analytics/outbox.jsonl"), before);
    EXPECT_THAT(SideFiles(), IsEmpty());
    EXPECT_FALSE(SideLockFileLeft());
}

TEST_F(HeldOutboxTest, ASideOutboxOfARunningProgramIsNotTakenAndSwitchingAnalyticsOffDeletesEndedOnes) {
    const std::filesystem::path running = File().parent_path() / "outbox-999999-1.jsonl";
    const std::filesystem::path ended = File().parent_path() / "outbox-999998-1.jsonl";
    AnalyticsOutbox(running).Append(Event(0));
    AnalyticsOutbox(ended).Append(Event(1));
    OtherProgramsLock other(running);
    ASSERT_TRUE(other.Held());

    Start(std::nullopt);
    delivery->WaitUntilIdle();
    EXPECT_THAT(OutboxUuids(), ElementsAreArray({"uuid-1"}));
    EXPECT_THAT(UuidsIn(running), ElementsAreArray({"uuid-0"}));
    EXPECT_FALSE(std::filesystem::exists(ended));

    delivery.reset();
    AnalyticsOutbox(ended).Append(Event(2));
    EXPECT_TRUE(OutboxAnalyticsClient::DeleteOutbox(File().parent_path()));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(running));  // its program still runs
}

}  // namespace
}  // namespace engine
