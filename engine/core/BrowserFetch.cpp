#include "engine/core/BrowserFetch.h"

#include <emscripten.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine::BrowserFetch {
namespace {

constexpr std::chrono::milliseconds StopLookEvery{5};

// A request under way. It stays in the table until the page answers, even when its worker stopped
// waiting: the page reads the request's strings when it gets round to it.
struct Pending {
    Request request;
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    Answer answer;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<int, std::shared_ptr<Pending>> pending;
    int nextId = 1;
};

Table& Requests() {
    static Table table;
    return table;
}

std::shared_ptr<Pending> Take(int id) {
    Table& table = Requests();
    std::lock_guard lock(table.mutex);
    auto found = table.pending.find(id);
    if (found == table.pending.end()) return nullptr;
    auto pending = std::move(found->second);
    table.pending.erase(found);
    return pending;
}

}  // namespace

Answer Run(const Request& request, const std::atomic<bool>& stop) {
    auto pending = std::make_shared<Pending>();
    pending->request = request;
    int id = 0;
    {
        Table& table = Requests();
        std::lock_guard lock(table.mutex);
        id = table.nextId++;
        table.pending.emplace(id, pending);
    }
    const Request& r = pending->request;
    // JavaScript inside, which the C++ formatter would break:
    // clang-format off
    MAIN_THREAD_ASYNC_EM_ASM({
        Module.tandleFetch($0, UTF8ToString($1), UTF8ToString($2), $4 ? HEAPU8.slice($3, $3 + $4) : null,
                           UTF8ToString($5), UTF8ToString($8), $6, $7);
    }, id, r.method.c_str(), r.url.c_str(), r.body.data(), r.body.size(), r.contentType.c_str(),
       static_cast<double>(r.limit.count()), static_cast<double>(r.maxBytes), r.headerLines.c_str());
    // clang-format on
    // A little past the limit: the page's own abort answers first, with its reason.
    const auto deadline = std::chrono::steady_clock::now() + r.limit + std::chrono::milliseconds(500);
    std::unique_lock lock(pending->mutex);
    while (!pending->done) {
        if (stop) return {0, "stopped", {}, false, {}};
        if (std::chrono::steady_clock::now() > deadline)
            return {0, "no answer within " + std::to_string(r.limit.count()) + " ms", {}, false, {}};
        pending->answered.wait_for(lock, StopLookEvery);
    }
    return std::move(pending->answer);
}

}  // namespace engine::BrowserFetch

// The page's answer to request `id` (Module.tandleFetch): the body in a buffer of malloc's, which
// this takes over; retryAfter and error texts of malloc's, or null.
extern "C" EMSCRIPTEN_KEEPALIVE void tandle_fetch_done(int id, int status, char* body, int size, int tooLarge,
                                                       char* retryAfter, char* error) {
    auto pending = engine::BrowserFetch::Take(id);
    if (pending) {
        std::lock_guard lock(pending->mutex);
        engine::BrowserFetch::Answer& answer = pending->answer;
        answer.status = status;
        if (body) answer.body.assign(body, static_cast<std::size_t>(size));
        answer.tooLarge = tooLarge != 0;
        if (retryAfter) answer.retryAfter = retryAfter;
        if (error) answer.error = error;
        pending->done = true;
        pending->answered.notify_all();
    }
    std::free(body);
    std::free(retryAfter);
    std::free(error);
}
