// What the pinyin keyboard learns from picks: bounded, kept per file of the save store, and a damaged
// file or line costs only what was learned there.
#include <gtest/gtest.h>

#include <string>

#include "SaveTestFolder.h"
#include "engine/core/Log.h"
#include "engine/pinyin/PinyinLearning.h"

using engine::PinyinLearning;

TEST(PinyinLearning, KeepsTheLastPickPerLettersAndOnlyTheMostRecent) {
    PinyinLearning learning;
    learning.Learn("fangan", "反感");
    learning.Learn("fangan", "方案");
    learning.Learn("xi'an", "西安");
    EXPECT_EQ(learning.Preferred("fangan"), "方案");
    EXPECT_EQ(learning.Preferred("xi'an"), "西安");
    EXPECT_EQ(learning.Preferred("fang"), std::nullopt);
    EXPECT_EQ(learning.Size(), 2u);
    // Refused: no letters, other keys, too long, a tab in the text.
    for (const auto& [letters, text] : std::vector<std::pair<std::string, std::string>>{
             {"", "空"}, {"ni hao", "你好"}, {std::string(41, 'a'), "啊"}, {"a", std::string(65, 'x')}, {"a", "啊\t啊"}})
        learning.Learn(letters, text);
    EXPECT_EQ(learning.Size(), 2u);
    // Every round gives a new key: "z" for 0, "zb" for 1, "zab" for 26. All are lower-case letters
    // well under the 41 refused above, so none is turned away and the 20 surplus entries must push
    // out older ones, "fangan" first.
    for (std::size_t i = 0; i < PinyinLearning::MaxEntries + 20; ++i) {
        std::string letters = "z";  // i in base 26, written in letters
        for (std::size_t n = i; n > 0; n /= 26) letters += static_cast<char>('a' + n % 26);
        learning.Learn(letters, "啊");
    }
    EXPECT_EQ(learning.Size(), PinyinLearning::MaxEntries);
    EXPECT_EQ(learning.Preferred("fangan"), std::nullopt);  // the oldest went first
}

TEST(PinyinLearning, ReadsItsTextBackAndSkipsDamagedLines) {
    PinyinLearning learning;
    learning.Learn("dangao", "蛋糕");
    learning.Learn("hjbj", "好久不见");
    // The texts are compared because Text() shows both the entries and their order, so a parse
    // that reordered the picks would fail here too.
    EXPECT_EQ(PinyinLearning::Parse(learning.Text()).Text(), learning.Text());
    // Four lines are dropped: one without a tab, one with capitals, one with no letters, and a
    // second "hjbj", since the first line for the same letters wins. The last line counts although
    // no newline ends it.
    const auto damaged = PinyinLearning::Parse("hjbj\t好久不见\nno tab here\nHJBJ\t坏\n\t空\nhjbj\t重复\ndangao\t蛋糕");
    EXPECT_EQ(damaged.Text(), "hjbj\t好久不见\ndangao\t蛋糕\n");
}

TEST(PinyinLearning, EachSaveFileHasItsOwnAndADamagedFileStartsAfresh) {
    SaveTestFolder folder;
    PinyinLearning::SetSharedFile("pinyin_slot_0.es3");
    PinyinLearning::Shared().Learn("fangan", "反感");
    PinyinLearning::SetSharedFile("pinyin_slot_1.es3");
    EXPECT_EQ(PinyinLearning::Shared().Preferred("fangan"), std::nullopt);
    PinyinLearning::SetSharedFile("pinyin_slot_0.es3");
    // The pick made before the switch to slot 1 is found again, so changing files must not lose
    // what the earlier one had learned.
    EXPECT_EQ(PinyinLearning::Shared().Preferred("fangan"), "反感");

    engine::LogCapture capture;
    // The closing brace is left out, so the file fails as JSON before the wrong kind of value can
    // matter.
    folder.Write("pinyin_slot_2.es3", "{\"PinyinLearned\": 7");
    PinyinLearning::SetSharedFile("pinyin_slot_2.es3");
    EXPECT_EQ(PinyinLearning::Shared().Size(), 0u);
    PinyinLearning::Shared().Learn("dangao", "蛋糕");
    // Naming the same file again checks that the new pick outlived the damaged start.
    PinyinLearning::SetSharedFile("pinyin_slot_2.es3");
    EXPECT_EQ(PinyinLearning::Shared().Preferred("dangao"), "蛋糕");
    EXPECT_EQ(folder.NamesStartingWith("pinyin_slot_2.es3.damaged").size(), 1u);
    // The shared file is chosen by a static call and would otherwise still name slot 2 in the
    // tests that follow.
    PinyinLearning::SetSharedFile("");
}
