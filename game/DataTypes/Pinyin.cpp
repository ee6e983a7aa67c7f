/*
 * Holds one parsed syllable and derives its display forms. The constructor leaves parsing to
 * PinyinReading; Value, Marked and HasToneOffset then all rely on GetToneIndex for the letter that
 * carries the mark.
 */
#include "game/DataTypes/Pinyin.h"

#include <map>
#include <utility>
#include <stdexcept>

#include "engine/pinyin/PinyinReading.h"
#include "engine/text/Utf.h"

namespace game {

namespace {
constexpr char16_t DotlessI = u'\u0131';
constexpr char16_t UWithDiaeresis = u'\u00FC';
// The order matters: Marked uses a vowel's position here as its row in MarkedVowels. The final v
// has no row there, so it must stay last.
constexpr std::u16string_view Vowels = u"aeiou\u00FCv";

const std::map<int, std::u16string>& ToneMap() {
    static const std::map<int, std::u16string> map{
        {1, u"\u02C9"}, {2, u"\u02CA"}, {3, u"\u02C7"}, {4, u"\u02CB"}, {5, u""}};
    return map;
}

}  // namespace

Pinyin::Pinyin(std::u16string_view pinYinStr) {
    engine::PinyinReading reading = engine::PinyinReading::Parse(pinYinStr);
    _pinyin_ = std::move(reading.letters);
    _tone_ = reading.tone;
}

// An a or e takes the mark, then the o of "ou", otherwise the last vowel: "hao" gives 1, "gui"
// gives 2 (the i) and "liu" gives 2 (the u).
int Pinyin::GetToneIndex() const {
    if (_pinyin_.empty()) return -1;
    for (std::u16string_view first : {u"a", u"e", u"ou"}) {
        if (auto at = _pinyin_.find(first); at != std::u16string::npos) return static_cast<int>(at);
    }
    if (auto at = _pinyin_.find_last_of(Vowels); at != std::u16string::npos) return static_cast<int>(at);
    throw std::domain_error(engine::Utf16ToUtf8(_pinyin_) + " has no vowel.");
}

// Replaces one code unit with one, so an index found in _pinyin_ also fits the result.
std::u16string Pinyin::LettersWithUmlaut() const {
    std::u16string letters = _pinyin_;
    for (char16_t& c : letters)
        if (c == u'v') c = UWithDiaeresis;
    return letters;
}

std::u16string Pinyin::Value() const {
    // Empty letters must leave here, because GetToneIndex would return -1, which is no usable
    // index.
    if (_pinyin_.empty()) return {};
    std::u16string letters = LettersWithUmlaut();
    const auto toneIndex = static_cast<std::size_t>(GetToneIndex());
    if (letters[toneIndex] == u'i') letters[toneIndex] = DotlessI;
    return letters;
}

std::u16string Pinyin::Marked() const {
    std::u16string letters = LettersWithUmlaut();
    // The neutral tone returns before GetToneIndex is called, so letters without a vowel throw
    // only for tones 1 to 4.
    if (_tone_ < 1 || _tone_ > 4 || letters.empty()) return letters;
    static constexpr std::u16string_view MarkedVowels[] = {u"āáǎà", u"ēéěè", u"īíǐì", u"ōóǒò", u"ūúǔù", u"ǖǘǚǜ"};
    const auto at = static_cast<std::size_t>(GetToneIndex());
    const std::size_t vowel = Vowels.find(letters[at]);  // not v: shown as ü already
    // Letters "lv" with tone 4: the ü at index 1 is vowel 5, and entry 3 of that row is ǜ.
    if (vowel != std::u16string_view::npos) letters[at] = MarkedVowels[vowel][static_cast<std::size_t>(_tone_ - 1)];
    return letters;
}

// at() throws std::out_of_range for a tone outside 1 to 5.
const std::u16string& Pinyin::Tone() const { return ToneMap().at(_tone_); }

// True for "lv", but false for "lve", where the e carries the mark.
bool Pinyin::HasToneOffset() const {
    if (_pinyin_.empty()) return false;
    const char16_t marked = _pinyin_[static_cast<std::size_t>(GetToneIndex())];
    return marked == u'v' || marked == UWithDiaeresis;
}

void Pinyin::CompareTo(const Pinyin* other, bool& isPinyinCorrect, bool& isToneCorrect) const {
    if (!other || _pinyin_.empty() || other->_pinyin_.empty()) {
        isPinyinCorrect = false;
        isToneCorrect = false;
        return;
    }
    isPinyinCorrect = _pinyin_ == other->_pinyin_;
    isToneCorrect = _tone_ == other->_tone_;
}

std::u16string Pinyin::ToString() const { return Value() + Tone(); }

std::u16string Pinyin::Written() const {
    if (_pinyin_.empty()) return u"";
    return _pinyin_ + static_cast<char16_t>(u'0' + _tone_);
}

}  // namespace game
