/*
 * Checks how dictionary text becomes the readings of a character, first on small fixtures and
 * texts written on the spot, then on the dictionary in the built asset folder. Tests mostly go
 * through LoadDictionary, which sets the resource root before it initialises the tagger, and
 * compare what Readings writes out. The messages of a load are checked too, and for that a
 * LogCapture has to exist before the load starts. One test each covers the parser alone and the
 * sharing of a loaded dictionary with the keyboard.
 */
#include "game/Utils/PinyinTagger.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "DictionaryFixture.h"
#include "engine/core/Log.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinDictionary.h"

namespace game {

namespace {
// Writes the readings in the tagger's order, such as "hao3"; an unknown character gives an empty
// list, while an empty reading gives an "" within the list.
std::vector<std::string> Readings(const PinyinTagger& tagger, char16_t c) {
    std::vector<std::string> written;
    for (const auto& reading : tagger.GetPinyin(c)) written.push_back(Written(*reading));
    return written;
}

using Strings = std::vector<std::string>;

class PinyinTaggerTest : public DictionaryFixture {};

TEST_F(PinyinTaggerTest, ParsesEntriesInFileOrderAndSkipsMalformedLines) {
    engine::LogCapture capture;
    const auto& tagger = LoadDictionary(FixtureRoot("malformed"));
    EXPECT_TRUE(tagger.IsReady());
    EXPECT_EQ(Readings(tagger, u'好'), (Strings{"hao3", "hao4"}));  // a later line for 好 changes nothing
    EXPECT_EQ(Readings(tagger, u'长'), (Strings{"chang2"}));        // stored under the first code unit
    EXPECT_EQ(Readings(tagger, u'江'), Strings{});
    // The empty reading keeps its place in the list, so the one after it stays third.
    EXPECT_EQ(Readings(tagger, u'双'), (Strings{"shuang1", "", "shuang4"}));
    EXPECT_EQ(Readings(tagger, u'了'), (Strings{"le5"}));  // last line without a line end
    EXPECT_EQ(Readings(tagger, u'字'), Strings{});         // "字=" is too short
    EXPECT_EQ(Readings(tagger, u'='), Strings{});          // "=" first
    EXPECT_EQ(Readings(tagger, u'没'), Strings{});         // no "="
    // The count is of characters stored, not of lines: 好, 长, 双 and 了. The repeated 好 and the
    // skipped lines add nothing.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Info), Strings{"拼音库加载完成，共收录 4 个汉字"});
}

TEST_F(PinyinTaggerTest, EachLookupMakesNewReadings) {
    const auto& tagger = LoadDictionary(FixtureRoot("malformed"));
    // This compares pointers, not text: both calls read hao3. Both results are alive during the
    // comparison, so the two addresses cannot be one reused address.
    EXPECT_NE(tagger.GetPinyin(u'好').front(), tagger.GetPinyin(u'好').front());
}

TEST_F(PinyinTaggerTest, UnloadedOrMissingDictionaryKnowsNoCharacter) {
    EXPECT_TRUE(PinyinTagger::Instance()->GetPinyin(u'好').empty());  // before Init

    engine::LogCapture capture;
    const auto& tagger = LoadDictionary(FixtureRoot("no-such-folder"));
    // A failed load throws nothing; it shows in IsReady, in empty lookups and in one logged error.
    EXPECT_FALSE(tagger.IsReady());
    EXPECT_TRUE(tagger.GetPinyin(u'好').empty());
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              Strings{"拼音库加载失败，请检查 Resources 目录下是否有 Pinyin/pinyin.txt"});
}

TEST_F(PinyinTaggerTest, AByteOrderMarkAndAnyLineEndLeaveEveryEntryReadable) {
    // The text uses \r\n, a lone \r and a lone \n, and its last entry has no line end. A size of 4
    // shows that each of them separates entries.
    const auto dictionary = engine::PinyinDictionary::Parse(u"\uFEFF好=hao3,hao4\r\n了=le5\r长=chang2\n行=xing2");
    ASSERT_EQ(dictionary.Size(), 4u);
    EXPECT_EQ(dictionary.Readings(u'好'), (std::vector<std::u16string_view>{u"hao3", u"hao4"}));
    EXPECT_EQ(dictionary.DefaultReading(u'了'), u"le5");
    EXPECT_EQ(dictionary.DefaultReading(u'长'), u"chang2");
    EXPECT_EQ(dictionary.DefaultReading(u'行'), u"xing2");
    // A mark left in place would be the first code unit of the first line, so that entry would be
    // filed under the mark and 好 would not be found.
    EXPECT_TRUE(dictionary.Readings(u'\uFEFF').empty());
}

// The scorer and the on-screen keyboard read the one dictionary load, by the same rules.
TEST_F(PinyinTaggerTest, TheKeyboardSharesTheScorersDictionary) {
    const auto& tagger = LoadDictionary(FixtureRoot("malformed"));
    const auto loaded = engine::PinyinDictionary::Shared(PinyinTagger::PinyinDataPath);
    // Without this check two failed loads, both null, would pass as equal on the next line.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(engine::PinyinDictionary::Shared(PinyinTagger::PinyinDataPath), loaded);  // not read again
    // The keyboard's candidates are given the same path as the scorer, and this comes before the
    // first use of PinyinCandidates::Shared below.
    engine::PinyinCandidates::SetSharedSource(PinyinTagger::PinyinDataPath);
    EXPECT_EQ(Readings(tagger, u'长'), (Strings{"chang2"}));
    EXPECT_EQ(engine::PinyinCandidates::Shared().For("chang"), (Strings{"长"}));
    // Tone 4 of 双 is its third reading, after shuang1 and the empty one, so the search may not end
    // at the empty one.
    EXPECT_EQ(engine::PinyinCandidates::Shared().For("shuang", 4), (Strings{"双"}));  // past the empty reading
}

// Files that load but hold nothing to score with get one warning beside the completion message.
TEST_F(PinyinTaggerTest, ADictionaryWithoutUsableEntriesIsWarnedAbout) {
    // Well-formed lines do not suffice: "latin" has two, but for letters instead of hanzi, and is
    // warned about. One usable entry beside a malformed line is enough to avoid the warning.
    const struct {
        const char* name;
        std::string text;
        std::size_t warnings;
    } cases[] = {
        {"empty", "", 1},
        {"garbage", "\x89PNG\r\n\x1a\nIHDR=\x01\x02\nabc=def\n=x\n", 1},
        {"latin", "a=a1\nb=bi4\n", 1},
        {"one_entry", "xx\n好=hao3\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = std::string(TANDLE_BINARY_DIR) + "/test-dictionaries/" + c.name;
        std::filesystem::create_directories(root + "/Pinyin");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Binary mode keeps the bytes of "garbage" as they are written here.
        std::ofstream(root + "/Pinyin/pinyin.txt", std::ios::binary) << c.text;
        // A new capture for each case keeps the messages of earlier cases out of the counts.
        engine::LogCapture capture;
        LoadDictionary(root);
        ASSERT_EQ(capture.Texts(engine::LogLevel::Info).size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the count after it open.
        EXPECT_EQ(capture.Texts(engine::LogLevel::Info)[0].rfind("拼音库加载完成，共收录 ", 0), 0u);
        EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), c.warnings);
    }
}

// The dictionary the game ships, as the build copies it into the asset folder.
class ShippedDictionaryTest : public DictionaryFixture {
protected:
    const PinyinTagger& Load() { return LoadDictionary(std::string(TANDLE_BINARY_DIR) + "/assets/Resources"); }
};

TEST_F(ShippedDictionaryTest, CoversTheCommonCharactersWithDisplayableReadings) {
    engine::LogCapture capture;
    const auto& tagger = Load();
    ASSERT_TRUE(tagger.IsReady());

    // The lines come from the source tree while the tagger reads the build's copy, so a stale or
    // incomplete copy fails here too.
    std::ifstream file(std::string(TANDLE_SOURCE_DIR) + "/content/dictionary/pinyin.txt", std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(file, line)) {
        ++lines;
        const std::u16string text = engine::Utf8ToUtf16(line);
        // The shortest entry is a character, "=" and one letter. A character outside the BMP would
        // take two code units and push "=" to index 2, which the next check refuses.
        ASSERT_GE(text.size(), 3u) << line;
        ASSERT_EQ(text[1], u'=') << line;
        const auto readings = tagger.GetPinyin(text[0]);
        ASSERT_FALSE(readings.empty()) << line;
        for (const auto& reading : readings) {
            EXPECT_FALSE(reading->Letters().empty()) << line;
            // ToneIndex throws for letters without a vowel, such as ng, so a reading that could
            // not be displayed is caught here.
            EXPECT_NO_THROW((void)reading->ToneIndex()) << line;
        }
    }
    // If the source file did not open, the loop would check nothing; this bound makes that case
    // fail.
    EXPECT_GE(lines, 20000u);
    // Equal counts mean that no line was skipped and no character is listed twice, since a
    // repeated one is not counted again.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Info),
              Strings{"拼音库加载完成，共收录 " + std::to_string(lines) + " 个汉字"});
}

TEST_F(ShippedDictionaryTest, ListsTheMostCommonReadingFirst) {
    const auto& tagger = Load();
    struct Order {
        char16_t character;
        Strings leading;  // the first readings, in this order
    };
    const Order orders[] = {
        {u'好', {"hao3", "hao4"}},
        {u'了', {"le5", "liao3"}},
        {u'行', {"xing2", "hang2"}},
        {u'长', {"chang2", "zhang3"}},
        {u'重', {"zhong4", "chong2"}},
        {u'得', {"de2"}},
        {u'的', {"de5"}},
        {u'还', {"hai2"}},
        {u'乐', {"le4"}},
        {u'女', {"nv3"}},
        {u'绿', {"lv4"}},
    };
    for (const auto& order : orders) {
        const auto readings = Readings(tagger, order.character);
        // Guards the iterator range below, which would run past the end if there were fewer
        // readings than expected. Further readings after the leading ones are allowed.
        ASSERT_GE(readings.size(), order.leading.size()) << order.leading.front();
        EXPECT_EQ(Strings(readings.begin(), readings.begin() + static_cast<std::ptrdiff_t>(order.leading.size())), order.leading);
    }
}
}  // namespace

// The readings set by hand in the generator: the everyday reading first where the source lists a
// rarer one first, and readings the source lacks.
TEST_F(ShippedDictionaryTest, HandSetReadingsSurviveRegeneration) {
    const auto& tagger = Load();
    // Only the first reading is fixed here. It matters beyond display order: the score command
    // takes it for an answer given without readings.
    const std::pair<char16_t, const char*> firsts[] = {
        {u'只', "zhi3"},
        {u'量', "liang4"},
        {u'供', "gong1"},
        {u'钻', "zuan1"},
        {u'卷', "juan3"},
        {u'夹', "jia1"},
        {u'嗨', "hai1"},
        {u'粘', "zhan1"},
        {u'喇', "la3"},
        {u'簸', "bo3"},
        {u'咀', "ju3"},
        {u'仡', "ge1"},
        {u'伧', "cang1"},
        {u'偻', "lou2"},
        {u'僣', "jian4"},
        {u'弹', "dan4"},
        {u'谁', "shei2"},
        // neutral particles
        {u'啦', "la5"},
        {u'哩', "li5"},
        {u'呗', "bei5"},
        {u'吗', "ma5"},
        {u'呢', "ne5"},
        {u'吧', "ba5"},
        {u'啊', "a5"},
        {u'么', "me5"},
        {u'们', "men5"},
        {u'着', "zhe5"},
        // everyday polyphones the source already orders right
        {u'为', "wei4"},
        {u'和', "he2"},
        {u'都', "dou1"},
        {u'中', "zhong1"},
        {u'要', "yao4"},
        {u'会', "hui4"},
        {u'觉', "jue2"},
        {u'地', "di4"},
        {u'没', "mei2"},
        {u'大', "da4"},
        {u'子', "zi3"},
        {u'谢', "xie4"},
    };
    for (const auto& [character, first] : firsts) {
        const auto readings = Readings(tagger, character);
        ASSERT_FALSE(readings.empty()) << first;
        EXPECT_EQ(readings.front(), first);
    }
    // These need only be somewhere in the list. 弹, for example, must start with dan4 above and
    // still offer tan2.
    const std::pair<char16_t, const char*> present[] = {
        {u'子', "zi5"},
        {u'谢', "xie5"},
        {u'喂', "wei2"},
        {u'嘀', "di1"},
        {u'谁', "shui2"},
        {u'只', "zhi1"},
        {u'弹', "tan2"},
    };
    for (const auto& [character, reading] : present)
        EXPECT_THAT(Readings(tagger, character), ::testing::Contains(std::string(reading)));
}
}  // namespace game
