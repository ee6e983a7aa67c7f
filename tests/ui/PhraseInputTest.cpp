// Whole-phrase input on the shipped pinyin dictionary and phrase table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/pinyin/PinyinDictionary.h"
#include "engine/pinyin/PinyinLearning.h"
#include "engine/text/Utf.h"

using namespace engine;

namespace {

// A text of the content folder, under the cap the game puts on its text resources.
std::string ReadSource(const std::string& path) {
    RegularFileRead read = ReadRegularFile(std::filesystem::path(TANDLE_SOURCE_DIR) / "content" / path, BuiltinResources::MaxTextBytes);
    EXPECT_TRUE(read.Ok()) << path << " " << read.error;
    return std::move(read.bytes);
}

struct Shipped {
    PinyinCandidates dictionary =
        PinyinCandidates::From(PinyinDictionary::Parse(Utf8ToUtf16(ReadSource("dictionary/pinyin.txt"))), "pinyin.txt");
    PhraseTable phrases = PhraseTable::Parse(ReadSource("phrases/phrases.txt"), "phrases.txt");
};

const Shipped& Data() {
    static const Shipped data;
    return data;
}

// The composer with `keys` typed, six candidates a page.
PinyinComposer Typed(const std::string& keys) {
    PinyinComposer composer(Data().dictionary, 6, &Data().phrases);
    for (char k : keys) EXPECT_TRUE(composer.AddKey(k)) << keys << " refused " << k;
    return composer;
}

std::ptrdiff_t PlaceOf(const std::vector<std::string>& list, const std::string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

TEST(PhraseInput, TheShippedTableLoadsWhole) {
    LogCapture capture;
    EXPECT_GT(Data().phrases.WordCount(), 140000u);
    EXPECT_TRUE(capture.Texts(LogLevel::Warning).empty());
}

// Where a candidate comes on the first page (-1: not on it).
TEST(PhraseInput, CandidatesComeBestFirst) {
    struct Case {
        std::string keys, candidate;
        std::ptrdiff_t place;  // on the first page: exactly here, or -1 for anywhere on it
    };
    for (const Case& c : std::vector<Case>{
             {"haojiubujian", "好久不见", 0},
             {"nihao", "你好", 0},
             {"hjbj", "好久不见", -1},
             {"haojbj", "好久不见", 0},
             {"xian", "先", -1},
             {"xi'an", "西安", 0},
             {"dangao", "蛋糕", 0},
             {"jtle", "焦头烂额", 0},
             {"danding", "淡定", 0},
             {"fangan", "反感", -1},
             {"yijianzhongqing", "一见钟情", 0},
             {"ri", "日", 0},
             {"shui", "水", 0},
             {"ma3", "马", 0},
             {"lv", "绿", -1},
             {"jing", "京", -1},
             {"liu", "刘", -1},
             {"wu", "五", -1},
             {"luo", "罗", -1},
             {"chuan", "川", -1},
             {"hao3", "好", 0},
         }) {
        const auto page = Typed(c.keys).PageCandidates();
        const auto place = PlaceOf(page, c.candidate);
        if (c.place < 0) EXPECT_GE(place, 0) << c.keys << ": " << c.candidate << " not on the first page";
        else EXPECT_EQ(place, c.place) << c.keys << ": " << c.candidate;
    }
}

// Rare characters, bare radicals and forms not used in Chinese stay off the first page (or away).
TEST(PhraseInput, RareFormsStayOffTheFirstPageAndForeignFormsAway) {
    struct Case {
        std::string keys, character;
        bool offeredAtAll;
    };
    for (const Case& c : std::vector<Case>{{"ri", "囸", false}, {"ri", "衵", true}, {"ri", "釰", false}, {"shui", "氵", true}, {"fan", "仮", false}, {"yun", "伝", false}, {"si", "価", false}, {"dong", "働", false}}) {
        PinyinComposer composer = Typed(c.keys);
        EXPECT_EQ(PlaceOf(composer.PageCandidates(), c.character), -1) << c.keys << " " << c.character;
        std::vector<std::string> all;
        for (const auto& candidate : composer.Candidates()) all.push_back(candidate.text);
        EXPECT_EQ(PlaceOf(all, c.character) >= 0, c.offeredAtAll) << c.keys << " " << c.character << " at " << PlaceOf(all, c.character);
    }
    // UTF-8 read as GBK left words such as 銆 (from 。) and 锛 (from ，) in the word list, counted thousands
    // of times: they must not rise above the characters players mean.
    for (const auto& [keys, garbled] : std::vector<std::pair<std::string, std::string>>{
             {"mo", "銆"}, {"ben", "锛"}, {"fei", "鐨"}, {"juan", "涓"}, {"ren", "紝"}, {"bang", "浜"}})
        EXPECT_EQ(PlaceOf(Typed(keys).PageCandidates(), garbled), -1) << keys << " " << garbled;
    // 吗 reads ma3 only in 吗啡: 马 comes first, and so do 码 and 玛.
    const auto ma3 = Typed("ma3").PageCandidates();
    EXPECT_LT(PlaceOf(ma3, "马"), PlaceOf(ma3, "吗") < 0 ? 99 : PlaceOf(ma3, "吗"));
    // 律 is used about twice as often as 绿 (法律, 规律): both come on the first page.
    const auto lv = Typed("lv").PageCandidates();
    EXPECT_GE(PlaceOf(lv, "绿"), 0);
    EXPECT_GE(PlaceOf(lv, "律"), 0);
}

TEST(PhraseInput, ApartSyllablesAndTheApostrophe) {
    struct Case {
        std::string keys, display;
        std::size_t syllables;
    };
    for (const Case& c : std::vector<Case>{{"xian", "xian", 1}, {"xi'an", "xi'an", 2}, {"hjbj", "h j b j", 4}, {"haojbj", "hao j b j", 4}, {"ni3hao3", "ni3 hao3", 2}, {"lv", "lü", 1}, {"xi'", "xi'", 1}, {"genu", "ge nu", 2}}) {
        const PinyinComposer composer = Typed(c.keys);
        EXPECT_EQ(composer.Display(), c.display) << c.keys;
        EXPECT_EQ(composer.Syllables().size(), c.syllables) << c.keys;
    }
    // Refused: an apostrophe first or twice, a tone after letters that only begin a syllable.
    for (const std::string& keys : {std::string("'"), std::string("xi''"), std::string("h3"), std::string("i")}) {
        PinyinComposer composer(Data().dictionary, 6, &Data().phrases);
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) ASSERT_TRUE(composer.AddKey(keys[i])) << keys;
        EXPECT_FALSE(composer.AddKey(keys.back())) << keys;
    }
}

// A word that covers only the first syllables leaves the rest composing; picking goes on from there.
TEST(PhraseInput, APartialPickKeepsTheRestComposing) {
    PinyinComposer composer = Typed("haojiubujian");
    const auto& all = composer.Candidates();
    const auto partial = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.text == "好久"; });
    ASSERT_NE(partial, all.end());
    EXPECT_EQ(partial->syllables, 2u);
    while (composer.PageCandidates().end() == std::find(composer.PageCandidates().begin(), composer.PageCandidates().end(), "好久"))
        composer.NextPage();
    const auto page = composer.PageCandidates();
    EXPECT_EQ(composer.Pick(static_cast<std::size_t>(PlaceOf(page, "好久"))), "好久");
    EXPECT_EQ(composer.Display(), "bu jian");
    EXPECT_EQ(composer.PageCandidates().front(), "不见");
    EXPECT_EQ(composer.Pick(0), "不见");
    EXPECT_FALSE(composer.IsComposing());
}

// A tone narrows whole words as it narrows characters.
TEST(PhraseInput, ToneDigitsNarrowWords) {
    EXPECT_EQ(Typed("shi4jie4").PageCandidates().front(), "世界");
    const PinyinComposer wrongTone = Typed("shi2jie4");
    for (const auto& candidate : wrongTone.Candidates()) EXPECT_NE(candidate.text, "世界");
}

// Pages as wide as a bar: each holds what fits, at least one, and they add up to every candidate.
TEST(PhraseInput, PagesFitTheirWidthAndCoverEveryCandidate) {
    PinyinComposer composer = Typed("shi");
    composer.SetPageWidth(500, [](const std::string& text) { return 100.f + 10.f * static_cast<float>(text.size()); });
    std::size_t seen = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        const auto page = composer.PageCandidates();
        ASSERT_FALSE(page.empty());
        float width = 0;
        for (const auto& text : page) width += 100.f + 10.f * static_cast<float>(text.size());
        EXPECT_TRUE(width <= 500 || page.size() == 1);
        seen += page.size();
        if (!composer.HasNextPage()) break;
        composer.NextPage();
    }
    EXPECT_EQ(seen, composer.CandidateCount());
}

// Characters used in Chinese have a line of their own; Korean-only forms have none.
TEST(PhraseInput, OnlyCharactersUsedInChineseHaveALine) {
    for (const std::string& character : {std::string("京"), std::string("罗"), std::string("见")}) {
        EXPECT_TRUE(Data().phrases.HasCharacter(character)) << character;
    }
    EXPECT_FALSE(Data().phrases.HasCharacter("乤"));
    EXPECT_FALSE(Data().phrases.HasCharacter("乧"));
}

// Person names and misspelled idioms of the word list are never on the first page, even by initials;
// the idioms as written are.
TEST(PhraseInput, NamesAndMisspellingsStayOffTheFirstPage) {
    for (const auto& [keys, unwanted] : std::vector<std::pair<std::string, std::string>>{
             {"yyw", "殷野王"}, {"msy", "马士英"}, {"sqs", "宋青书"}, {"whw", "王洪文"}, {"cbd", "陈伯达"}, {"hfhy", "呼风换雨"}, {"yjxr", "养精畜锐"}, {"btrl", "爆跳如雷"}, {"ccml", "初出茅芦"}, {"jbrf", "键步如飞"}, {"cygs", "察颜观色"}, {"yqws", "雅雀无声"}})
        EXPECT_EQ(PlaceOf(Typed(keys).PageCandidates(), unwanted), -1) << keys << " " << unwanted;
    for (const auto& [keys, idiom] : std::vector<std::pair<std::string, std::string>>{
             {"hfhy", "呼风唤雨"}, {"cygs", "察言观色"}, {"hufenghuanyu", "呼风唤雨"}, {"yaquewusheng", "鸦雀无声"}})
        EXPECT_GE(PlaceOf(Typed(keys).PageCandidates(), idiom), 0) << keys << " " << idiom;
}

// Readings as the levels write them, tones included: each typed with its tones comes first.
TEST(PhraseInput, WordReadingsAgreeWithTheLevels) {
    for (const auto& [keys, word] : std::vector<std::pair<std::string, std::string>>{
             {"she3bu4de5", "舍不得"}, {"sheng1yi4xing1long2", "生意兴隆"}, {"bing1lai2jiang4dang3", "兵来将挡"}, {"yi1yan2wei2ding4", "一言为定"}, {"cong1ming5", "聪明"}, {"xie4xie5", "谢谢"}, {"de5", "地"}})
        EXPECT_GE(PlaceOf(Typed(keys).PageCandidates(), word), 0) << keys << " " << word;
}

// Sentences are built over every split: a chain of words for the whole input comes first, and picking
// one of its characters alone leaves the rest composing.
TEST(PhraseInput, AChainOfWordsCoversTheWholeInput) {
    EXPECT_EQ(Typed("woaini").PageCandidates().front(), "我爱你");
    // xian is read as xi + an too: 西安 is offered after the characters of xian.
    const PinyinComposer typed = Typed("xian");
    const auto& xian = typed.Candidates();
    EXPECT_TRUE(std::any_of(xian.begin(), xian.end(), [](const auto& c) { return c.text == "西安" && c.syllables == 2; }));
    EXPECT_EQ(Typed("xi'an").Syllables().size(), 2u);
    PinyinComposer composer = Typed("nianniangaosheng");
    EXPECT_EQ(composer.PageCandidates().front(), "年年高升");
    const auto& all = composer.Candidates();
    const auto nian = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.text == "年"; });
    ASSERT_NE(nian, all.end());
    while (PlaceOf(composer.PageCandidates(), "年") < 0) composer.NextPage();
    EXPECT_EQ(composer.Pick(static_cast<std::size_t>(PlaceOf(composer.PageCandidates(), "年"))), "年");
    EXPECT_EQ(composer.Display(), "nian gao sheng");
    EXPECT_TRUE(composer.IsComposing());
}

// A pick is learned: the same letters offer it first next time; other letters are as before.
TEST(PhraseInput, APickComesFirstForTheSameLettersNextTime) {
    PinyinLearning learning;
    PinyinComposer composer(Data().dictionary, 6, &Data().phrases);
    composer.SetLearning(&learning);
    for (char k : std::string("fangan")) composer.AddKey(k);
    const auto page = composer.PageCandidates();
    ASSERT_NE(page.front(), "反感");
    ASSERT_GE(PlaceOf(page, "反感"), 1);
    EXPECT_EQ(composer.Pick(static_cast<std::size_t>(PlaceOf(page, "反感"))), "反感");
    for (char k : std::string("fangan")) composer.AddKey(k);
    EXPECT_EQ(composer.PageCandidates().front(), "反感");
    composer.Backspace();
    EXPECT_NE(composer.PageCandidates().front(), "反感");
}
