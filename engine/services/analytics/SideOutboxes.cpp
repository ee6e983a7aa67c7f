/*
 * Names, claims, finds and deletes the side outboxes that lie beside an outbox. The file name
 * tells which files qualify, and the lock tells whether the owner still runs: a lock that can be
 * taken means it has ended. A Claim carries the lock with the path, so the file stays claimed for
 * as long as the Claim lives.
 */
#include "engine/services/analytics/SideOutboxes.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool AllDigits(const std::string& text) {
    // all_of is true for an empty text, hence the separate check.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "outbox-<pid>-<n>.jsonl" for the outbox "outbox.jsonl".
bool IsSideName(const std::string& name, const std::filesystem::path& outboxFile) {
    const std::string head = outboxFile.stem().string() + "-";
    const std::string tail = outboxFile.extension().string();
    // The size check keeps head and tail from overlapping and leaves at least one character
    // between them. Lock files end in ".lock" and so fail the tail comparison.
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    // For "outbox-812-3.jsonl" the middle is "812-3", split into "812" and "3". A further dash, as
    // in "812-3-4", fails the digit check.
    return dash != std::string::npos && AllDigits(middle.substr(0, dash)) && AllDigits(middle.substr(dash + 1));
}

}  // namespace

SideOutboxes::Claim SideOutboxes::ClaimOne(const std::filesystem::path& outboxFile) {
    Claim claim;
    // Each name held elsewhere is held by a live delivery, of which there are few: the loop ends.
    for (int n = 1;; ++n) {
        claim.file = outboxFile.parent_path() /
                     (outboxFile.stem().string() + "-" + std::to_string(::getpid()) + "-" + std::to_string(n) +
                      outboxFile.extension().string());
        // The lock belongs to the opened file, not the process, so a second delivery in this same
        // program also finds number 1 taken and goes on to 2.
        claim.lock = std::make_unique<OutboxLock>(claim.file);
        if (!claim.lock->HeldElsewhere()) break;  // held, or it cannot be made (which writing will say)
    }
    return claim;
}

std::vector<SideOutboxes::Claim> SideOutboxes::Ended(const std::filesystem::path& outboxFile) {
    std::vector<Claim> ended;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outboxFile.parent_path(), error)) {
        // is_regular_file follows links, so links are ruled out separately. A folder that cannot
        // be listed gives an empty result.
        if (!IsSideName(entry.path().filename().string(), outboxFile) || !entry.is_regular_file(error) ||
            entry.is_symlink(error))
            continue;
        Claim claim{entry.path(), std::make_unique<OutboxLock>(entry.path())};
        // A claim that is not held is dropped here, which closes its lock file again.
        if (claim.lock->Held()) ended.push_back(std::move(claim));
    }
    return ended;
}

bool SideOutboxes::Remove(const Claim& claim) {
    std::error_code error;
    // The outbox goes before its lock file: with the lock file gone first, another program could
    // make and lock a new one while the events are still there.
    std::filesystem::remove(claim.file, error);
    if (error) {
        Log::Error("Analytics side outbox {0} cannot be deleted: {1}", claim.file.string(), error.message());
        return false;
    }
    std::filesystem::remove(OutboxLock::FileOf(claim.file), error);  // a lock file left is only untidy
    return true;
}

}  // namespace engine
