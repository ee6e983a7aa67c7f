#pragma once
// SideOutboxes: where a delivery keeps its events while another program holds the outbox's lock (a
// second game on the same data folder, `tandle-cli analytics flush`), so that it neither appends to
// nor rewrites a file another program rewrites: a side outbox of its own beside the outbox,
// "outbox-<pid>-<n>.jsonl", with a lock of its own like the outbox's. A later delivery that holds the
// outbox moves into it the events of each side outbox whose program has ended (its lock is free) and
// deletes that side outbox.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/services/analytics/OutboxLock.h"

namespace engine {

class SideOutboxes {
public:
    struct Claim {
        std::filesystem::path file;
        std::unique_ptr<OutboxLock> lock;  // held, unless the side outbox cannot be made
    };

    // A side outbox for this program (one left by an ended program of the same pid is taken over).
    static Claim ClaimOne(const std::filesystem::path& outboxFile);
    // The side outboxes of ended programs beside `outboxFile`, each claimed (its lock held).
    static std::vector<Claim> Ended(const std::filesystem::path& outboxFile);
    // Deletes a claimed side outbox and its lock file; false, logged, when it is still there.
    static bool Remove(const Claim& claim);
};

}  // namespace engine
