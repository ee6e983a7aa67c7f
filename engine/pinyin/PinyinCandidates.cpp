#include "engine/pinyin/PinyinCandidates.h"

#include <algorithm>
#include <optional>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/pinyin/Gb2312.h"
#include "engine/text/Trim.h"

namespace engine {
namespace {

// A reading other than a character's first ranks as if the character stood this many times further
// down the frequency list. Use falls roughly as one over the rank, so this takes such a reading to be
// used about a thirtieth as often as the character: the few very common characters stay on the first
// page for their other readings, the rest come after the characters that mainly read so.
constexpr int OtherReadingRankFactor = 30;

// "hao3" -> letters "hao", tone 3.
bool SplitReading(std::string_view reading, std::string& letters, int& tone) {
    if (reading.size() < 2) return false;
    const char digit = reading.back();
    if (digit < '1' || digit > '5') return false;
    letters.assign(reading.substr(0, reading.size() - 1));
    tone = digit - '0';
    return std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// "字=hao3,hao4" as the game's dictionary reads it: the character is the first one on the line (what
// stands between it and "=" is ignored), the first line for a character wins, empty readings are
// skipped. False for a line that is not of that form.
bool PinyinCandidates::AddLine(std::string_view line) {
    const std::size_t eq = line.find('=');
    const std::u32string head = Utf8ToUtf32(line.substr(0, eq == std::string_view::npos ? 0 : eq));
    if (head.empty()) return false;
    const std::string character = Utf32ToUtf8(head.substr(0, 1));
    std::vector<std::pair<std::string, int>> readings;
    for (std::string_view rest = line.substr(eq + 1);;) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = Trim(rest.substr(0, comma));
        std::string letters;
        int tone = 0;
        if (!piece.empty() && !SplitReading(piece, letters, tone)) return false;
        if (!piece.empty()) readings.emplace_back(std::move(letters), tone);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    if (readings.empty()) return false;
    if (!characters_.insert(character).second) return true;
    const int level = Gb2312::Level(character);
    const int place = static_cast<int>(characters_.size());
    for (auto& [letters, tone] : readings) {
        const int rank = letters == readings.front().first ? place : place * OtherReadingRankFactor;
        bySyllable_[letters].push_back({character, tone, level, rank});
    }
    return true;
}

PinyinCandidates PinyinCandidates::Parse(std::string_view text, std::string_view sourceName) {
    PinyinCandidates result;
    int lineNumber = 0, bad = 0, firstBad = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        if (!result.AddLine(line) && bad++ == 0) firstBad = lineNumber;
    }
    if (bad > 0) Log::Warning("{}: skipped {} malformed line(s), the first at line {}", sourceName, bad, firstBad);
    for (auto& [letters, entries] : result.bySyllable_) {
        for (std::size_t n = 1; n <= letters.size(); ++n) result.prefixes_.insert(letters.substr(0, n));
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.level != b.level) return a.level < b.level;
            return a.rank < b.rank;
        });
    }
    return result;
}

namespace {
std::string& SharedSource() {
    static std::string path;
    return path;
}
}  // namespace

void PinyinCandidates::SetSharedSource(std::string resourcePath) { SharedSource() = std::move(resourcePath); }

const PinyinCandidates& PinyinCandidates::Shared() {
    static std::optional<std::pair<std::string, std::string>> loadedFrom;
    static PinyinCandidates shared;
    const std::string& path = SharedSource();
    if (loadedFrom != std::pair{BuiltinResources::Root(), path}) {
        loadedFrom = {BuiltinResources::Root(), path};
        const auto text = path.empty() ? std::nullopt : BuiltinResources::LoadText(path);
        if (!text) Log::Error("pinyin keyboard: the dictionary {} is missing; no candidates", path.empty() ? "(none named)" : path);
        shared = text ? Parse(*text, path) : PinyinCandidates{};
    }
    return shared;
}

std::vector<std::string> PinyinCandidates::For(std::string_view letters, int tone) const {
    std::vector<std::string> out;
    const auto it = bySyllable_.find(std::string(letters));
    if (it == bySyllable_.end()) return out;
    for (const Entry& e : it->second)
        if ((tone == 0 || e.tone == tone) && std::find(out.begin(), out.end(), e.character) == out.end())
            out.push_back(e.character);
    return out;
}

}  // namespace engine
