/*
 * Reports breaches of the authoring rules as diagnostics, each at the file and line of the field
 * concerned. ContentReview::Check first runs the reviews that need no per-level state, then builds
 * one LevelReview per level, which checks that level alone and afterwards serves its puns and
 * reference emoji to the checks across levels. The category pass comes last because it reads the
 * pictures that LevelReview::Check has parsed. A breach does not stop the run, so one pass lists
 * the problems of the whole content.
 */
#include "ContentReview.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "ContentValidator.h"
#include "DailyPoolReview.h"
#include "PictureComposition.h"
#include "PictureCompositionError.h"
#include "engine/text/Utf.h"

namespace {

using cook::PictureComposition;
using cook::PictureCompositionLayer;
using Pun = std::pair<char16_t, char16_t>;  // reference character -> answer character

std::string Utf8(char16_t character) { return engine::Utf16ToUtf8(std::u16string(1, character)); }
std::string Utf8(const Pun& pun) { return Utf8(pun.first) + "→" + Utf8(pun.second); }

// Gives the form in which answers, reference words and captions are compared and counted. Only the
// ASCII space is removed; a full-width space stays and counts as a character.
std::u16string WithoutSpaces(const std::string& text) {
    std::u16string characters = engine::Utf8ToUtf16(text);
    std::erase(characters, u' ');
    return characters;
}

// Covers the main block of Chinese characters and Extension A. Rarer ones beyond U+FFFF arrive as
// two surrogate units, and neither unit passes.
bool IsIdeograph(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

// The letters of a reading without its tone, ü written v: "lü3" -> "lv".
std::string Letters(std::string_view reading) {
    std::string letters(reading);
    while (!letters.empty() && letters.back() >= '0' && letters.back() <= '9') letters.pop_back();
    // The loop ends because the replacement contains no ü, so each round leaves one fewer.
    for (std::size_t at; (at = letters.find("ü")) != std::string::npos;) letters.replace(at, std::string("ü").size(), "v");
    return letters;
}

// Letters with the distinctions many speakers blur folded away: zh/ch/sh as z/c/s, n- as l-, and a
// final -n or -ng dropped.
std::string Blurred(std::string letters) {
    // "shang" becomes "sang" here and "sa" below; "san" also ends as "sa", so the two count as
    // alike. At most one of the three prefixes can match, since the erased h leaves none of them
    // behind.
    for (const char* retroflex : {"zh", "ch", "sh"})
        if (letters.starts_with(retroflex)) letters.erase(1, 1);
    if (letters.starts_with('n') && letters.size() > 1) letters[0] = 'l';
    // "ng" has to be tried before "n" in this chain, and the size test keeps a lone "n" from
    // becoming empty.
    if (letters.ends_with("ng")) letters.resize(letters.size() - 2);
    else if (letters.ends_with('n') && letters.size() > 1) letters.pop_back();
    return letters;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Parenthesised readings such as （yú） left out, so “年年有鱼（yú）” compares as 年年有鱼.
std::u16string WithoutGlosses(std::u16string_view text) {
    // Text counts only at depth 0, so nested parentheses vanish with their contents. A closing
    // parenthesis without an opening one is kept as ordinary text, while an unclosed opening one
    // drops everything after it.
    std::u16string plain;
    int depth = 0;
    for (char16_t c : text) {
        if (c == u'（' || c == u'(') ++depth;
        else if ((c == u'）' || c == u')') && depth > 0) --depth;
        else if (depth == 0) plain.push_back(c);
    }
    return plain;
}

// The puns an explanation names: each “A”谐音“B” whose two sides are equally long gives the
// characters where they differ.
std::set<Pun> ExplainedPuns(const std::string& explanation) {
    const std::u16string text = engine::Utf8ToUtf16(explanation);
    const std::u16string_view marker = u"”谐音“";
    std::set<Pun> puns;
    // In “鸡不可失”谐音“机不可失” the marker is found at 5, the opening quote at 0 and the closing quote at
    // 13. That leaves 鸡不可失 and 机不可失, which differ only at index 0 and give the pun 鸡→机. In a chain
    // “A”谐音“B”谐音“C” the closing quote of B starts the next marker, so both pairs are found.
    for (std::size_t at = text.find(marker); at != std::u16string::npos; at = text.find(marker, at + 1)) {
        const std::size_t open = text.rfind(u'“', at);
        const std::size_t close = text.find(u'”', at + marker.size());
        if (open == std::u16string::npos || close == std::u16string::npos) continue;
        const std::u16string said = WithoutGlosses(std::u16string_view(text).substr(open + 1, at - open - 1));
        const std::size_t meantFrom = at + marker.size();
        const std::u16string meant = WithoutGlosses(std::u16string_view(text).substr(meantFrom, close - meantFrom));
        // Characters are paired by position, which means nothing when the sides differ in length,
        // so such a pair is passed over without an error.
        if (said.size() != meant.size()) continue;
        for (std::size_t i = 0; i < said.size(); ++i)
            if (said[i] != meant[i]) puns.emplace(said[i], meant[i]);
    }
    return puns;
}

// Reviews one level and keeps what later checks ask of it. It holds references to the level,
// dictionary, emoji names and diagnostics, so these must outlive it. Puns needs only what the
// constructor sets up and may be called without Check; ReferenceEmoji returns nothing until Check
// has parsed the reference picture.
class LevelReview {
public:
    LevelReview(const LevelSource& level, const ReadingDictionary& dictionary, const EmojiNames& emojiNames,
                CookDiagnostics& diagnostics)
        : level_(level), file_(level.source), dictionary_(dictionary), emojiNames_(emojiNames), diagnostics_(diagnostics), answer_(WithoutSpaces(level.answer)), refWord_(WithoutSpaces(level.refWord)) {
        for (std::size_t i = 0; i < answer_.size(); ++i) {
            // A missing reading is filled from the dictionary so that the sound checks can still
            // run; CheckReadings reports the gap itself. A character with neither source adds no
            // entry, which is why Puns bounds its loop by both sizes.
            const auto& known = dictionary.ReadingsOf(answer_[i]);
            if (i < level.readings.size()) readings_.push_back(level.readings[i]);
            else if (!known.empty()) readings_.push_back(known.front());
        }
    }

    void Check() {
        CheckAnswer();
        CheckReadings();
        CheckType();
        CheckReferenceWord();
        CheckPictures();
    }

    // The puns of the reference word (a character read like an answer character it is not) and of
    // the explanation.
    std::set<Pun> Puns() const {
        // Both sources go into one set, so a pun named in the explanation and also found in the
        // reference word counts once for the level.
        std::set<Pun> puns = ExplainedPuns(level_.explanation);
        for (char16_t ref : refWord_)
            for (std::size_t i = 0; i < answer_.size() && i < readings_.size(); ++i)
                if (ref != answer_[i] && std::ranges::any_of(dictionary_.ReadingsOf(ref), [&](const std::string& r) {
                        return Letters(r) == Letters(readings_[i]);
                    }))
                    puns.emplace(ref, answer_[i]);
        return puns;
    }

    // The emoji of the reference picture, variation selectors left out.
    std::vector<std::string> ReferenceEmoji() const {
        std::vector<std::string> emoji;
        if (ref_)
            for (const auto& layer : ref_->layers)
                if (layer.kind == PictureCompositionLayer::Kind::Emoji) {
                    std::u32string sequence = engine::Utf8ToUtf32(layer.content);
                    // The same emoji may be written with or without U+FE0F; removing it lets
                    // CheckCategoryEmoji treat both spellings as one key.
                    std::erase(sequence, U'\uFE0F');
                    emoji.push_back(engine::Utf32ToUtf8(sequence));
                }
        return emoji;
    }

private:
    void Error(const char* field, const std::string& message) { diagnostics_.Error(file_.path, file_.LineOf(field), message); }

    void CheckAnswer() {
        if (answer_.size() < ContentReview::ShortestAnswer || answer_.size() > ContentReview::LongestAnswer)
            Error("answer", fmt::format("answer {} is {} character(s) long; an answer is {} to {}", level_.answer, answer_.size(),
                                        ContentReview::ShortestAnswer, ContentReview::LongestAnswer));
        for (std::size_t i = 0; i < answer_.size(); ++i)
            if (!IsIdeograph(answer_[i]))
                Error("answer", fmt::format("answer character {} '{}' is not a Chinese character; the player cannot type it", i,
                                            Utf8(answer_[i])));
    }

    void CheckReadings() {
        if (level_.readings.size() != answer_.size())
            Error("readings", fmt::format("{} readings for an answer of {} characters: give the reading of every character",
                                          level_.readings.size(), answer_.size()));
        for (std::size_t i = 0; i < answer_.size() && i < level_.readings.size(); ++i) {
            if (!ContentValidator::IsValidReading(level_.readings[i])) continue;  // the cook's checks report it
            const auto& known = dictionary_.ReadingsOf(answer_[i]);
            // Rebuilds the reading in a normal spelling before the lookup: "lü3" becomes "lv" plus
            // its last character "3", so "lv3". Taking the last character needs a non-empty
            // string, so this has to stay behind the validity test.
            const std::string given = Letters(level_.readings[i]) + level_.readings[i].substr(level_.readings[i].size() - 1);
            // A character the dictionary has no readings for is accepted with any valid reading,
            // as there is nothing to compare it with.
            if (!known.empty() && std::ranges::find(known, given) == known.end())
                Error("readings", fmt::format("readings[{}] \"{}\" of {} is none of the dictionary's readings ({})", i,
                                              level_.readings[i], Utf8(answer_[i]), Joined(known)));
        }
    }

    void CheckType() {
        if (std::ranges::find(ContentReview::TypeLabels, level_.type) == ContentReview::TypeLabels.end()) {
            std::vector<std::string> labels(ContentReview::TypeLabels.begin(), ContentReview::TypeLabels.end());
            Error("type", fmt::format("type \"{}\" is none of the known labels ({})", level_.type, Joined(labels)));
        }
    }

    void CheckReferenceWord() {
        if (refWord_.empty()) return Error("ref_word", "ref_word is empty");
        // Collects all readings of all reference characters, since the word alone does not tell
        // which one is meant. A single pair that sounds alike is enough to pass.
        std::vector<std::string> refSyllables;
        for (char16_t ref : refWord_)
            for (const auto& reading : dictionary_.ReadingsOf(ref)) refSyllables.push_back(reading);
        const auto alike = [&](const std::string& answerReading) {
            return std::ranges::any_of(refSyllables, [&](const std::string& r) { return ContentReview::SoundsAlike(r, answerReading); });
        };
        if (!std::ranges::any_of(readings_, alike))
            Error("ref_word", fmt::format("ref_word {} ({}) sounds like no syllable of the answer ({})", level_.refWord,
                                          Joined(refSyllables), Joined(readings_)));
        CheckPunIsWrittenOtherwise();
    }

    // The answer written with the reference word's very characters, none of them standing for
    // another (面条 for 面面俱到, 相机 for 相机行事), is the same word read in another sense, not a
    // pun that sounds like the answer.
    void CheckPunIsWrittenOtherwise() {
        // For 面条 and 面面俱到, shared is 面, listed once although the answer has it twice. 面 makes no
        // pun with itself and 条 sounds like none of the answer's characters, so unless the
        // explanation names a swap Puns is empty and the level is reported. A word that shares a
        // character but also swaps another passes.
        std::u16string shared;
        for (char16_t c : refWord_)
            if (answer_.find(c) != std::u16string::npos && shared.find(c) == std::u16string::npos) shared.push_back(c);
        if (refWord_ == answer_)
            Error("ref_word", fmt::format("ref_word {} is the answer itself: the pun must write the answer with other characters",
                                          level_.refWord));
        else if (!shared.empty() && Puns().empty())
            Error("ref_word", fmt::format("ref_word {} writes {} of the answer {} with its very characters and stands for no "
                                          "other: the pun must write the answer's sound with other characters (name the swap "
                                          "in the explanation as “A”谐音“B”)",
                                          level_.refWord, engine::Utf16ToUtf8(shared), level_.answer));
    }

    std::optional<PictureComposition> Composition(const nlohmann::json& json, const char* field) {
        // Turns the exception into a diagnostic at the picture's field, so a malformed picture
        // costs only its own checks and the review goes on with the other picture and the
        // remaining levels.
        try {
            return PictureComposition::FromJson(json, file_.path, field);
        } catch (const cook::PictureCompositionError& error) {
            Error(field, error.Field() + ": " + error.Problem());
            return std::nullopt;
        }
    }

    void CheckPictures() {
        // Both pictures are parsed into members before any layer is looked at. Each check below
        // skips a picture that failed to parse, so its one error is not followed by others, such
        // as a missing caption.
        ref_ = Composition(level_.refPicture, "ref_picture");
        puzzle_ = Composition(level_.puzzlePicture, "puzzle_picture");
        if (ref_ && std::ranges::none_of(ref_->layers, [&](const PictureCompositionLayer& layer) {
                return layer.kind == PictureCompositionLayer::Kind::Text && WithoutSpaces(layer.content) == refWord_;
            }))
            Error("ref_picture", fmt::format("ref_picture has no caption {}", level_.refWord));
        if (puzzle_)
            for (const auto& layer : puzzle_->layers)
                if (layer.kind == PictureCompositionLayer::Kind::Text) CheckPuzzleCaption(layer);
        // Goes over pointers to the two optionals, which avoids copying the compositions. A layer
        // that is not text is handled as an emoji.
        for (const auto* picture : {&ref_, &puzzle_})
            if (*picture)
                for (const auto& layer : (*picture)->layers) {
                    if (layer.kind == PictureCompositionLayer::Kind::Text) CheckCaptionFits(layer);
                    else CheckEmojiName(layer);
                }
    }

    // An emoji whose Chinese name writes out the answer, two answer characters in a row of which one
    // is punned, or is a punned character itself (🍀 named 幸运 in a level of 幸运 punned by 星; 😎 named
    // 酷 in 太酷啦 punned by 裤), gives away what the pun should lead to.
    void CheckEmojiName(const PictureCompositionLayer& layer) {
        // For 太酷啦 with the pun 裤→酷, punned is 酷 and the giveaways become 太酷啦, 酷, 太酷 and 酷啦.
        // Without any pun only the whole answer is left to look for.
        std::u16string punned;
        for (const Pun& pun : Puns()) punned.push_back(pun.second);
        std::vector<std::u16string> giveaways{answer_};
        for (char16_t c : punned) giveaways.emplace_back(1, c);
        for (std::size_t i = 0; i + 1 < answer_.size(); ++i)
            if (punned.find(answer_[i]) != std::u16string::npos || punned.find(answer_[i + 1]) != std::u16string::npos)
                giveaways.push_back(answer_.substr(i, 2));
        // A single character must be the entire name, because one character inside a longer name
        // is often chance; longer giveaways may stand anywhere in it. The first hit ends the
        // check, so a layer yields at most one error. The part of layer.field before the first dot
        // names the field whose line is reported.
        for (const auto& name : emojiNames_.NamesOf(layer.content)) {
            const std::u16string text = engine::Utf8ToUtf16(name);
            for (const auto& giveaway : giveaways)
                if (giveaway.size() == 1 ? text == giveaway : text.find(giveaway) != std::u16string::npos)
                    return Error(layer.field.substr(0, layer.field.find('.')).c_str(),
                                 fmt::format("{}: {} is named {}, which writes out {} of the answer", layer.field, layer.content,
                                             name, engine::Utf16ToUtf8(giveaway)));
        }
    }

    void CheckPuzzleCaption(const PictureCompositionLayer& layer) {
        const std::u16string caption = WithoutSpaces(layer.content);
        // Counts the positions of the answer whose character occurs in the caption, in any order
        // and not necessarily side by side. One is allowed as a hint.
        const auto shown = std::ranges::count_if(answer_, [&](char16_t c) { return caption.find(c) != std::u16string::npos; });
        if (shown > 1)
            Error("puzzle_picture", fmt::format("{}: caption \"{}\" writes out {} characters of the answer", layer.field,
                                                layer.content, shown));
    }

    // A caption's width estimated from its characters: a Chinese character is about as wide as the
    // line is high, a Latin letter or digit about half that.
    void CheckCaptionFits(const PictureCompositionLayer& layer) {
        // The size is a share of the picture's height and x, the caption's centre, a share of its
        // width. Four Chinese characters at size 0.1 make 4 ems, so 0.4 of the height, half of it
        // on either side of the centre. Spaces count too, at 0.55 em.
        double ems = 0;
        for (char16_t c : engine::Utf8ToUtf16(layer.content)) ems += c < 0x2E80 ? 0.55 : 1.0;
        const double width = ems * layer.size * PictureComposition::Height;
        const double centre = layer.x * PictureComposition::Width;
        if (centre - width / 2 < 0 || centre + width / 2 > PictureComposition::Width)
            Error(layer.field.substr(0, layer.field.find('.')).c_str(),
                  fmt::format("{}: caption \"{}\" is about {:.0f} px wide and runs past the edge of the picture", layer.field,
                              layer.content, width));
    }

    const LevelSource& level_;
    const SourceFile& file_;
    const ReadingDictionary& dictionary_;
    const EmojiNames& emojiNames_;
    CookDiagnostics& diagnostics_;
    std::u16string answer_;
    std::u16string refWord_;
    std::vector<std::string> readings_;  // of each answer character: the level's own, else the dictionary's first
    // Empty until CheckPictures runs, and still empty afterwards when the picture could not be
    // parsed.
    std::optional<PictureComposition> ref_;
    std::optional<PictureComposition> puzzle_;
};

void CheckCategoryEmoji(const CategorySource& category, const std::map<std::int64_t, const LevelReview*>& reviews,
                        const std::map<std::int64_t, const LevelSource*>& levels, CookDiagnostics& diagnostics) {
    // Maps each emoji to the first level of this category that shows it. Later levels are compared
    // with that one and the error goes to the later level. The map is local, so the same emoji may
    // stand for different words in two categories. Repeats within a level compare equal and pass.
    std::map<std::string, const LevelSource*> firstUse;
    for (const auto id : category.levels) {
        const auto review = reviews.find(id);
        // A category may list an id that no level has; it is skipped here. The levels.at call
        // below cannot fail, since Check fills both maps with the same ids.
        if (review == reviews.end()) continue;
        const LevelSource& level = *levels.at(id);
        for (const auto& emoji : review->second->ReferenceEmoji()) {
            const auto [first, added] = firstUse.emplace(emoji, &level);
            if (!added && WithoutSpaces(first->second->refWord) != WithoutSpaces(level.refWord))
                diagnostics.Error(level.source.path, level.source.LineOf("ref_picture"),
                                  fmt::format("{} stands for {} here and for {} in {} (category {})", emoji, level.refWord,
                                              first->second->refWord, first->second->source.path, category.name));
        }
    }
}

}  // namespace

bool ContentReview::SoundsAlike(std::string_view reading, std::string_view other) {
    const std::string a = Letters(reading), b = Letters(other);
    // Without letters nothing sounds alike, so two empty readings do not match each other. For
    // "guan1" and "gua1" the exact comparison fails, but both blur to "gua".
    return !a.empty() && (a == b || Blurred(a) == Blurred(b));
}

std::map<std::pair<char16_t, char16_t>, std::int64_t> ContentReview::PunsInUse(const ContentSet& content) {
    std::map<Pun, std::int64_t> use;
    // The constructor asks for diagnostics and emoji names, but Puns uses neither, so empty ones
    // do. Both are declared outside the loop because each LevelReview refers to them.
    CookDiagnostics ignored;
    const EmojiNames none;
    // Emplace leaves an existing entry alone, so the first level in content order keeps the pun.
    for (const auto& level : content.levels)
        for (const Pun& pun : LevelReview(level, content.dictionary, none, ignored).Puns()) use.emplace(pun, level.id);
    return use;
}

void ContentReview::CheckRefWordUse(const ContentSet& content, CookDiagnostics& diagnostics) {
    std::map<std::u16string, std::vector<const LevelSource*>> use;
    for (const auto& level : content.levels) {
        auto& users = use[WithoutSpaces(level.refWord)];
        // The first two levels pass and every further one is reported, since it is added to the
        // list even after an error. The message names users[0] and users[1], so the limit must not
        // drop below 2.
        if (users.size() >= MostLevelsPerRefWord)
            diagnostics.Error(level.source.path, level.source.LineOf("ref_word"),
                              fmt::format("ref_word {} is also used by {} and {}: a reference word stands in at most {} levels",
                                          level.refWord, users[0]->source.path, users[1]->source.path, MostLevelsPerRefWord));
        users.push_back(&level);
    }
}

void ContentReview::Check(const ContentSet& content, const EmojiNames& emojiNames, CookDiagnostics& diagnostics) {
    CheckRefWordUse(content, diagnostics);
    DailyPoolReview::Check(content, diagnostics);
    std::vector<LevelReview> reviews;
    // reviewById points into this vector. Reserving room for all levels keeps it from
    // reallocating, which would leave those pointers dangling.
    reviews.reserve(content.levels.size());
    std::map<std::int64_t, const LevelReview*> reviewById;
    std::map<std::int64_t, const LevelSource*> levelById;
    std::map<Pun, std::vector<const LevelSource*>> punUse;
    std::map<std::u16string, const LevelSource*> answerUse;
    for (const auto& level : content.levels) {
        LevelReview& review = reviews.emplace_back(level, content.dictionary, emojiNames, diagnostics);
        review.Check();
        reviewById.emplace(level.id, &review);
        levelById.emplace(level.id, &level);
        const auto& file = level.source;
        for (const Pun& pun : review.Puns()) {
            auto& users = punUse[pun];
            // Puns returns a set, so a level enters the list of a pun only once. As with reference
            // words, the message needs two earlier users and the limit must stay at 2 or more.
            if (users.size() >= MostLevelsPerPun)
                diagnostics.Error(file.path, file.LineOf("explanation"),
                                  fmt::format("the pun {} is also used by {} and {}: a pun stands in at most {} levels", Utf8(pun),
                                              users[0]->source.path, users[1]->source.path, MostLevelsPerPun));
            users.push_back(&level);
        }
        // Answers are compared without spaces. The first level keeps the entry, and each later one
        // with the same answer is reported against it.
        const auto [first, added] = answerUse.emplace(WithoutSpaces(level.answer), &level);
        if (!added)
            diagnostics.Error(file.path, file.LineOf("answer"),
                              fmt::format("answer {} is also the answer of {}", level.answer, first->second->source.path));
    }
    std::set<std::int64_t> listed;
    // Runs only after the loop above, when all reviews have their reference pictures. Either
    // category may be absent; being listed in one of them is enough for a level.
    for (const auto* category : {&content.main, &content.test})
        if (*category) {
            CheckCategoryEmoji(**category, reviewById, levelById, diagnostics);
            listed.insert((*category)->levels.begin(), (*category)->levels.end());
        }
    for (const auto& level : content.levels)
        if (!listed.count(level.id)) diagnostics.Error(level.source.path, level.source.LineOf("id"), fmt::format("level {} is in no category", level.id));
}
