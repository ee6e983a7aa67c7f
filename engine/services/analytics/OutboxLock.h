#pragma once
// OutboxLock: the claim of one program on an outbox (an advisory lock on "<outbox>.lock"), so that
// `tandle-cli analytics flush` does not rewrite the outbox under a running game, which would lose the
// events the game appends meanwhile. Released when destroyed or when the program ends.
#include <filesystem>

namespace engine {

class OutboxLock {
public:
    explicit OutboxLock(const std::filesystem::path& outboxFile);   // tries once, never waits
    ~OutboxLock();
    OutboxLock(const OutboxLock&) = delete;
    OutboxLock& operator=(const OutboxLock&) = delete;

    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine
