/*
 * Replays the rotation of the test pool and reports the days whose levels are too much alike.
 * Check resolves the category's level ids to loaded levels, works out how many days pass before
 * the starts repeat, and hands the slots of each such day to CheckDay. The slots point into the
 * content set, which must outlive the check.
 */
#include "DailyPoolReview.h"

#include <algorithm>
#include <map>
#include <numeric>

#include <fmt/format.h>

#include "game/Config/GlobalConfig.h"

namespace {

struct Slot {
    std::size_t position;  // in the pool's level list
    const LevelSource* level;
};

void CheckDay(std::size_t day, const std::vector<Slot>& slots, const CategorySource& pool, CookDiagnostics& diagnostics) {
    const auto error = [&](const std::string& problem) {
        diagnostics.Error(pool.source.path, pool.source.LineOf("levels"),
                          fmt::format("day {} of the rotation (levels[{}] on, {} levels): {}", day + 1, slots.front().position,
                                      slots.size(), problem));
    };
    std::map<std::string, const Slot*> refWords;
    std::map<std::string, std::size_t> types;
    for (const Slot& slot : slots) {
        // The first slot with a word stays in the map, so a third use is again reported against
        // the first one.
        const auto [first, added] = refWords.emplace(slot.level->refWord, &slot);
        if (!added)
            error(fmt::format("ref_word {} twice, in levels {} and {}", slot.level->refWord, first->second->level->id, slot.level->id));
        ++types[slot.level->type];
    }
    for (const auto& [type, count] : types)
        if (count > DailyPoolReview::MostOfOneType)
            error(fmt::format("{} levels of type {}, at most {}", count, type, DailyPoolReview::MostOfOneType));
}

}  // namespace

void DailyPoolReview::Check(const ContentSet& content, CookDiagnostics& diagnostics) {
    if (!content.test) return;
    std::map<std::int64_t, const LevelSource*> levels;
    for (const auto& level : content.levels) levels.emplace(level.id, &level);
    std::vector<Slot> pool;
    // Ids without a loaded level are dropped, but i is kept, so messages still give the position
    // in the file's own list.
    for (std::size_t i = 0; i < content.test->levels.size(); ++i)
        if (const auto level = levels.find(content.test->levels[i]); level != levels.end()) pool.push_back({i, level->second});
    if (pool.empty()) return;
    const std::size_t size = pool.size();
    // Capped at the pool size, so a day never holds the same pool entry twice.
    const std::size_t count = std::min<std::size_t>(game::GlobalConfig::DailyTestLevelCount, size);
    // Day d starts at (d * count) % size: the starts repeat after size / gcd(count, size) days.
    const std::size_t days = size / std::gcd(count, size);
    for (std::size_t day = 0; day < days; ++day) {
        std::vector<Slot> slots;
        // With 10 levels and 4 a day there are 10 / 2 = 5 days, starting at 0, 4, 8, 2 and 6; the
        // third takes 8, 9, 0 and 1.
        for (std::size_t i = 0; i < count; ++i) slots.push_back(pool[(day * count + i) % size]);
        CheckDay(day, slots, *content.test, diagnostics);
    }
}
