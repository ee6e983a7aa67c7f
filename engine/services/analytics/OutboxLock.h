#pragma once
// OutboxLock: the claim of one program on an outbox (an advisory lock on "<outbox>.lock"), so that
// `tandle-cli analytics flush` does not rewrite the outbox under a running game, which would lose the
// events the game appends meanwhile. Released when destroyed or when the program ends. A lock file
// deleted while this waited for it (a side outbox being merged, see SideOutboxes) is not held.
#include <filesystem>
#include <string>

namespace engine {

class OutboxLock {
public:
    explicit OutboxLock(const std::filesystem::path& outboxFile);  // tries once, never waits
    ~OutboxLock();
    OutboxLock(const OutboxLock&) = delete;
    OutboxLock& operator=(const OutboxLock&) = delete;

    static std::filesystem::path FileOf(const std::filesystem::path& outboxFile);  // "<outbox>.lock"

    bool Held() const { return held_; }
    // Not held because another program holds it (rather than because the lock file cannot be made).
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Why it is not held: "in use by another program", or what kept the lock file from being made.
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool heldElsewhere_ = false;
    std::string problem_;
};

}  // namespace engine
