/*
 * Checks loaded content and adds each broken rule to the diagnostics, carrying on after a failure
 * so that one run shows as many problems as it can. Level ids are checked across all levels first,
 * then the readings of each level, then each category that was loaded, and last the two category
 * names against each other. Nothing is returned or changed in the content, so callers learn the
 * outcome from the diagnostics alone.
 */
#include "ContentValidator.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/pinyin/PinyinReading.h"
#include "engine/text/Utf.h"

namespace {

// Drops plain spaces so that indexes line up with the readings: "一 二" gives two code units, and
// readings[1] belongs to 二.
std::u16string AnswerCharacters(const std::string& answer) {
    std::u16string characters;
    for (char16_t c : engine::Utf8ToUtf16(answer))
        if (c != u' ') characters.push_back(c);
    return characters;
}

}  // namespace

bool ContentValidator::IsValidReading(const std::string& reading) {
    return engine::PinyinReading::IsWellFormed(engine::Utf8ToUtf16(reading));
}

void ContentValidator::Check(const ContentSet& content, CookDiagnostics& diagnostics) {
    CheckLevelIds(content, diagnostics);
    for (const auto& level : content.levels) CheckReadings(level, content.dictionary, diagnostics);
    for (const auto* category : {&content.main, &content.test})
        if (*category) CheckCategory(**category, content, diagnostics);
    // Two empty names are left out here because CheckCategory has already reported each of them.
    if (content.main && content.test && !content.main->name.empty() && content.main->name == content.test->name)
        diagnostics.Error(content.test->source.path, content.test->source.LineOf("name"),
                          fmt::format("name \"{}\" is also the main category's name", content.test->name));
}

void ContentValidator::CheckLevelIds(const ContentSet& content, CookDiagnostics& diagnostics) {
    std::map<std::int64_t, const LevelSource*> seen;
    for (const auto& level : content.levels) {
        const auto& file = level.source;
        // The id is held in more than 32 bits, so 2147483648 arrives intact and is caught here.
        // Skipping the rest keeps such an id out of the file name and duplicate checks.
        if (level.id < 0 || level.id > INT_MAX) {
            diagnostics.Error(file.path, file.LineOf("id"), fmt::format("id {} is not a non-negative 32-bit number", level.id));
            continue;
        }
        // Five digits is a minimum width: id 7 belongs in 00007.json, id 123456 in 123456.json.
        const std::string expected = fmt::format("{:05}.json", level.id);
        if (std::filesystem::path(file.path).filename() != expected)
            diagnostics.Error(file.path, file.LineOf("id"), fmt::format("id {} belongs in a file named {}", level.id, expected));
        // emplace keeps the first level with an id, so a third user of it is also reported against
        // the first. The stored pointers rely on content.levels staying unchanged during the
        // check.
        auto [it, added] = seen.emplace(level.id, &level);
        if (!added)
            diagnostics.Error(file.path, file.LineOf("id"), fmt::format("id {} is also used by {}", level.id, it->second->source.path));
    }
}

void ContentValidator::CheckReadings(const LevelSource& level, const ReadingDictionary& dictionary, CookDiagnostics& diagnostics) {
    const auto& file = level.source;
    const std::size_t line = file.LineOf("readings");
    for (std::size_t i = 0; i < level.readings.size(); ++i)
        if (!IsValidReading(level.readings[i]))
            diagnostics.Error(file.path, line,
                              fmt::format("readings[{}] \"{}\" is not letters with a vowel and a tone digit 1-5", i, level.readings[i]));
    const std::u16string characters = AnswerCharacters(level.answer);
    // The check goes on after an empty answer, so two readings given for it are also reported as
    // too many.
    if (characters.empty()) diagnostics.Error(file.path, file.LineOf("answer"), "answer is empty");
    // The rules count UTF-16 code units, one per character of the Basic Multilingual Plane.
    if (std::any_of(characters.begin(), characters.end(), [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; })) {
        diagnostics.Error(file.path, file.LineOf("answer"),
                          "answer holds a character outside the Basic Multilingual Plane (such as an emoji)");
        // A character outside the plane takes two code units, which would throw off the counts and
        // dictionary lookups below.
        return;
    }
    if (level.readings.size() > characters.size())
        diagnostics.Error(file.path, line, fmt::format("{} readings for an answer of {} characters", level.readings.size(), characters.size()));
    // Readings cover the answer from its start: with four characters and one reading, characters 1
    // to 3 need the dictionary. A malformed reading still counts as covering its character, so it
    // gives one error, not two. With surplus readings the loop does not run.
    for (std::size_t i = level.readings.size(); i < characters.size(); ++i)
        if (!dictionary.HasReading(characters[i]))
            diagnostics.Error(file.path, file.LineOf("answer"),
                              fmt::format("answer character {} '{}' has no reading in readings nor in the dictionary", i,
                                          engine::Utf16ToUtf8(std::u16string(1, characters[i]))));
}

void ContentValidator::CheckCategory(const CategorySource& category, const ContentSet& content, CookDiagnostics& diagnostics) {
    const auto& file = category.source;
    if (category.name.empty()) diagnostics.Error(file.path, file.LineOf("name"), "name is empty");
    std::set<std::int64_t> levelIds;
    // A level file that failed to load is absent from this set, so a category listing its id gets
    // an error as well.
    for (const auto& level : content.levels) levelIds.insert(level.id);
    std::map<std::int64_t, std::size_t> firstPosition;
    const std::size_t line = file.LineOf("levels");
    for (std::size_t i = 0; i < category.levels.size(); ++i) {
        const auto id = category.levels[i];
        if (!levelIds.count(id)) diagnostics.Error(file.path, line, fmt::format("levels[{}]: no level has id {}", i, id));
        // For levels [4, 9, 4] the entry at index 2 is reported as already listed at levels[0].
        // Unknown ids are recorded too, so repeating one gives both errors.
        auto [it, added] = firstPosition.emplace(id, i);
        if (!added) diagnostics.Error(file.path, line, fmt::format("levels[{}]: level {} is already listed at levels[{}]", i, id, it->second));
    }
}
