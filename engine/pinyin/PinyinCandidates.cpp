#include "engine/pinyin/PinyinCandidates.h"

#include <algorithm>
#include <mutex>
#include <memory>

#include "engine/core/Log.h"
#include "engine/pinyin/Gb2312.h"
#include "engine/pinyin/PinyinDictionary.h"
#include "engine/pinyin/PinyinReading.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

// A reading other than a character's first ranks as if the character stood this many times further
// down the frequency list. Use falls roughly as one over the rank, so this takes such a reading to be
// used about a thirtieth as often as the character: the few very common characters stay on the first
// page for their other readings, the rest come after the characters that mainly read so.
constexpr int OtherReadingRankFactor = 30;

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The letters as typed on the keyboard: ü is typed v.
std::string TypedLetters(std::u16string letters) {
    std::replace(letters.begin(), letters.end(), u'\u00FC', u'v');
    return Utf16ToUtf8(letters);
}

std::string& SharedSource() {
    static std::string path;
    return path;
}

}  // namespace

PinyinCandidates PinyinCandidates::From(const PinyinDictionary& dictionary, std::string_view sourceName) {
    PinyinCandidates result;
    int place = 0, bad = 0;
    std::string firstBad;
    for (const PinyinDictionary::Entry& entry : dictionary.Entries()) {
        if (IsSurrogate(entry.character)) continue;
        const std::string character = Utf16ToUtf8(std::u16string(1, entry.character));
        std::vector<PinyinReading> readings;
        for (std::u16string_view written : dictionary.Readings(entry.character)) {
            if (written.empty()) continue;
            if (PinyinReading::IsWellFormed(written)) readings.push_back(PinyinReading::Parse(written));
            else if (bad++ == 0) firstBad = character;
        }
        if (readings.empty()) continue;
        const int level = Gb2312::Level(character);
        ++place;
        for (const PinyinReading& reading : readings) {
            const int rank = reading.letters == readings.front().letters ? place : place * OtherReadingRankFactor;
            result.bySyllable_[TypedLetters(reading.letters)].push_back({character, reading.tone, level, rank});
        }
    }
    if (bad > 0) Log::Warning("{}: left out {} reading(s) that are not letters and a tone digit, the first of {}", sourceName, bad, firstBad);
    for (auto& [letters, entries] : result.bySyllable_) {
        for (std::size_t n = 1; n <= letters.size(); ++n) result.prefixes_.insert(letters.substr(0, n));
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.level != b.level) return a.level < b.level;
            return a.rank < b.rank;
        });
    }
    return result;
}

void PinyinCandidates::SetSharedSource(std::string resourcePath) { SharedSource() = std::move(resourcePath); }

const PinyinCandidates& PinyinCandidates::Shared() {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);  // a loading thread may be building it (KeyboardPreload)
    static bool built = false;
    static std::shared_ptr<const PinyinDictionary> builtFrom;
    static PinyinCandidates shared;
    const std::string& path = SharedSource();
    auto dictionary = path.empty() ? nullptr : PinyinDictionary::Shared(path);
    if (!built || dictionary != builtFrom) {
        built = true;
        builtFrom = dictionary;
        if (!dictionary) Log::Error("pinyin keyboard: the dictionary {} is missing; no candidates", path.empty() ? "(none named)" : path);
        shared = dictionary ? From(*dictionary, path) : PinyinCandidates{};
    }
    return shared;
}

std::string PinyinCandidates::Canonical(std::string letters) {
    if (letters == "lue" || letters == "nue") letters[1] = 'v';
    return letters;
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
