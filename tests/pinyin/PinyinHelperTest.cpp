#include "game/Utils/PinyinHelper.h"

#include "DictionaryFixture.h"
#include "engine/pinyin/PhraseTable.h"

namespace game {

namespace {
using Strings = std::vector<std::string>;

char Letter(GuessResult result) {
    switch (result) {
    case GuessResult::Wrong: return 'W';
    case GuessResult::Exist: return 'E';
    case GuessResult::Correct: return 'C';
    }
    return '?';
}

// "C/E/W jiu3": character / reading / tone verdicts, then the shown reading.
std::string Describe(const CharacterHitResult& result) {
    // The reading is dereferenced for every result, so an unknown character must still carry a
    // reading object, one that is written as nothing.
    return std::string{Letter(result.CharHitResult), '/', Letter(result.PinyinHitResult), '/',
                       Letter(result.ToneHitResult()), ' '} +
           Written(*result.Pinyin);
}

std::vector<CharacterWithPinyin> Answer(const std::u16string& characters, const Strings& readings) {
    std::vector<CharacterWithPinyin> answer;
    for (std::size_t i = 0; i < characters.size(); ++i)
        answer.emplace_back(characters[i], std::make_shared<const Pinyin>(engine::Utf8ToUtf16(readings[i])));
    return answer;
}

Strings Score(const std::u16string& guess, const std::vector<CharacterWithPinyin>& answer) {
    Strings described;
    for (const auto& result : PinyinHelper::GetGuessHitResults(guess, answer)) described.push_back(Describe(result));
    return described;
}

// One guess with its expected verdicts, one text per guessed character. In the case 久久 against 好久,
// the second 久 is in place and takes the answer's only 久 together with its reading, so the first
// one is wrong in all three respects.
struct ScoreCase {
    const char* name;
    std::u16string answer;
    Strings readings;
    std::u16string guess;
    // The reading shown depends on the match: 号 (hao4, hao2) against hao3 has the right letters
    // but no fitting tone and shows hao4, the first listed; against hao2 it shows hao2 and the
    // tone is correct.
    Strings expected;
};

// The example dictionary: 好 hao3,hao4; 久 酒 九 jiu3; 号 hao4,hao2; 不 bu4; 见 jian4,xian4; 哈 ha1,ha3;
// 大 da4,dai4; 事 shi4; 时 shi2.
const ScoreCase Cases[] = {
    {"homophone in place", u"好久不见", {"hao3", "jiu3", "bu4", "jian4"}, u"好酒不见", {"C/C/C hao3", "W/C/C jiu3", "C/C/C bu4", "C/C/C jian4"}},
    {"characters elsewhere", u"好久不见", {"hao3", "jiu3", "bu4", "jian4"}, u"见好不久", {"E/E/E jian4", "E/E/E hao3", "C/C/C bu4", "E/E/E jiu3"}},
    {"readings elsewhere", u"好久不见", {"hao3", "jiu3", "bu4", "jian4"}, u"九号不见", {"W/E/E jiu3", "W/E/W hao4", "C/C/C bu4", "C/C/C jian4"}},
    {"repeated guess character", u"哈哈大笑", {"ha1", "ha1", "da4", "xiao4"}, u"哈大哈哈", {"C/C/C ha1", "E/E/E da4", "E/E/E ha1", "W/W/W ha1"}},
    {"reading taken in place keeps its verdict", u"时事", {"shi2", "shi4"}, u"事时", {"E/C/W shi4", "E/C/W shi2"}},
    {"guess equal to the answer shows the answer's readings", u"好事", {"hao4", "shi4"}, u"好事", {"C/C/C hao4", "C/C/C shi4"}},
    {"same place wins over an earlier guess position", u"好久", {"hao3", "jiu3"}, u"久久", {"W/W/W jiu3", "C/C/C jiu3"}},
    {"extra copies of a character are wrong", u"好久不见", {"hao3", "jiu3", "bu4", "jian4"}, u"好好好好", {"C/C/C hao3", "W/W/W hao3", "W/W/W hao3", "W/W/W hao3"}},
    {"homophone with another tone shows the first listed", u"好久", {"hao3", "jiu3"}, u"号久", {"W/C/W hao4", "C/C/C jiu3"}},
    {"polyphone matching with a later reading", u"豪久", {"hao2", "jiu3"}, u"号久", {"W/C/C hao2", "C/C/C jiu3"}},
    {"unknown character", u"好久", {"hao3", "jiu3"}, u"龘久", {"W/W/W ", "C/C/C jiu3"}},
    {"unknown character found elsewhere", u"龘久", {"da2", "jiu3"}, u"久龘", {"E/E/E jiu3", "E/E/E da2"}},
};

class PinyinHelperTest : public DictionaryFixture {};

TEST_F(PinyinHelperTest, ScoresCharactersReadingsAndTones) {
    LoadDictionary(FixtureRoot("examples"));
    for (const auto& c : Cases) EXPECT_EQ(Score(c.guess, Answer(c.answer, c.readings)), c.expected) << c.name;
}

// Each guess consumes answer positions in a working copy of its own: a guess that consumes every
// position changes nothing for the next one.
TEST_F(PinyinHelperTest, NoGuessConsumesTheAnswerForTheNext) {
    LoadDictionary(FixtureRoot("examples"));
    const auto answer = Answer(u"好久不见", {"hao3", "jiu3", "bu4", "jian4"});
    // All four characters of this guess occur in the answer, so it uses up every position; the
    // same answer object must then score a perfect guess and repeat this result.
    const auto first = Score(u"见好不久", answer);
    EXPECT_EQ(Score(u"好久不见", answer), (Strings{"C/C/C hao3", "C/C/C jiu3", "C/C/C bu4", "C/C/C jian4"}));
    EXPECT_EQ(Score(u"见好不久", answer), first);
}

TEST_F(PinyinHelperTest, WithoutADictionaryOnlyCharactersScore) {
    const auto answer = Answer(u"好久不见", {"hao3", "jiu3", "bu4", "jian4"});
    // 酒 is not in the answer and has no reading to compare. 见 is found at another place and takes
    // the answer's jian4 with it, so its reading and tone verdicts follow the character's.
    EXPECT_EQ(Score(u"好酒见不", answer), (Strings{"C/C/C hao3", "W/W/W ", "E/E/E jian4", "E/E/E bu4"}));
}
}  // namespace

}  // namespace game

namespace game {
namespace {

// A polyphone whose readings match nothing of the answer shows the reading it has in the guessed word,
// as the phrase table (the keyboard's) reads the word; a word the table does not know shows each
// character's first reading. On the cooked dictionary and phrase table; the answer 好久 shares no reading.
TEST_F(PinyinHelperTest, APolyphoneShowsItsReadingInTheGuessedWord) {
    const std::string cooked = std::string(TANDLE_BINARY_DIR) + "/assets/Resources";
    LoadDictionary(cooked);
    engine::PhraseTable::SetSharedSource("Pinyin/phrases");
    const auto answer = Answer(u"好久", {"hao3", "jiu3"});
    struct Case {
        std::u16string guess;
        Strings shown;
    };
    for (const Case& c : {Case{u"音乐", {"yin1", "yue4"}}, Case{u"快乐", {"kuai4", "le4"}}, Case{u"银行", {"yin2", "hang2"}},
                          Case{u"长大", {"zhang3", "da4"}}, Case{u"重新", {"chong2", "xin1"}}, Case{u"行长", {"hang2", "zhang3"}},
                          Case{u"乐长", {"le4", "chang2"}}}) {
        Strings shown;
        for (const auto& result : PinyinHelper::GetGuessHitResults(c.guess, answer)) shown.push_back(Written(*result.Pinyin));
        EXPECT_EQ(shown, c.shown) << engine::Utf16ToUtf8(c.guess);
    }
    engine::PhraseTable::SetSharedSource("");
}

}  // namespace
}  // namespace game
