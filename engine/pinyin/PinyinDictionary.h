#pragma once
// PinyinDictionary: the pinyin dictionary text, one character a line ("好=hao3,hao4", the first
// reading being the default one), read by one set of rules for the game's scorer, the on-screen
// keyboard and the content cooker. Lines end with LF, CR LF or CR; a leading byte-order mark is not
// part of the first line. A line shorter than three code units, without "=" or starting with it is
// skipped; the key is the line's first UTF-16 code unit (what stands between it and "=" is ignored);
// the first line of a character wins. Readings are kept as written after the "=", untrimmed.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class PinyinDictionary {
public:
    struct Entry {
        char16_t character;
        std::u16string readings;  // as written after "=", not yet split
    };

    static PinyinDictionary Parse(std::u16string_view text);
    // The built-in text resource at `resourcePath`, read and parsed once per resource folder and
    // path, so the scorer and the keyboard share one load; nullptr when there is no such resource.
    static std::shared_ptr<const PinyinDictionary> Shared(const std::string& resourcePath);

    const std::vector<Entry>& Entries() const { return entries_; }  // in file order
    std::size_t Size() const { return entries_.size(); }
    // The readings of `c` split at every ","; empty pieces stay ("a1,,b2" gives three). Empty when unknown.
    std::vector<std::u16string_view> Readings(char16_t c) const;
    // The first reading of `c`; empty when unknown or when the first reading is empty.
    std::u16string_view DefaultReading(char16_t c) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<char16_t, std::size_t> index_;
};

}  // namespace engine
