// The progress record: a new record's values, the bitmaps' bit layout and bounds, the time stamp.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/DataTypes/GameProgress.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Runs the body with the local time zone set to `zone`, then restores the old one.
class LocalZone {
public:
    // setenv alone isn't enough: tzset makes the C library take up the new zone. The old value is
    // copied into a string because the pointer from getenv may not outlive the setenv call.
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // With no old value kept, TZ is removed instead of being set to an empty string, which the C
    // library may read as UTC.
    ~LocalZone() {
        if (old_.empty()) ::unsetenv("TZ");
        else ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

TEST(GameProgressTest, NewRecordHasTheInitialValues) {
    const GameProgress progress;
    EXPECT_EQ(progress.PlayerName, "");
    EXPECT_TRUE(progress.IsBGMEnabled);
    EXPECT_TRUE(progress.IsSFXEnabled);
    EXPECT_FALSE(progress.IsGuideCompleted);
    EXPECT_EQ(progress.PlayedLevelBitmap, std::vector<std::uint8_t>(10000, 0));
    EXPECT_EQ(progress.UnlockedHintBitmap, std::vector<std::uint8_t>(10000, 0));
    EXPECT_TRUE(progress.LastPlayedLevelPerCategory.empty());
    // The record is stamped when it is constructed, so two seconds are allowed between that and
    // this call to time.
    EXPECT_NEAR(static_cast<double>(progress.LastPlayedTimestamp), static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_EQ(progress.LastPlayedTime, GameProgress::FormatLocalTime(progress.LastPlayedTimestamp));
}

TEST(GameProgressTest, StampCutsTheSecondsAndUsesLocalTime) {
    // The 59 seconds show that the stamp is cut, not rounded, which would give 14:06.
    const std::time_t moment = 1772892359;  // 2026-03-07 14:05:59 UTC
    GameProgress progress;
    {
        // The inner block ends this zone before the next one starts, so each object restores the
        // value it found.
        LocalZone utc("UTC");
        progress.UpdatePlayedTime(moment);
        EXPECT_EQ(progress.LastPlayedTime, "2026-03-07 14:05");
    }
    EXPECT_EQ(progress.LastPlayedTimestamp, 1772892359);
    // POSIX offsets count westward, so CST-8 is eight hours ahead of UTC and 14:05 becomes 22:05.
    LocalZone beijing("CST-8");  // POSIX form: needs no zone database
    EXPECT_EQ(GameProgress::FormatLocalTime(moment), "2026-03-07 22:05");
    // The metadata carries the text stored under UTC; it isn't formatted again for the zone now in
    // force.
    EXPECT_EQ(progress.ToMetaData(), (SaveMetaData{"", "2026-03-07 14:05"}));
}

TEST(GameProgressTest, BitLayoutIsByteIdDivEightBitIdModEight) {
    const struct {
        int levelId;
        std::size_t byte;
        std::uint8_t value;
    } cases[] = {{0, 0, 1}, {9, 1, 2}, {7, 0, 128}, {8 * 10000 - 1, 9999, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelId);
        GameProgress progress;
        progress.MarkLevelAsPlayed(c.levelId);
        EXPECT_EQ(progress.PlayedLevelBitmap[c.byte], c.value);
        EXPECT_TRUE(progress.HasPlayedLevel(c.levelId));
        EXPECT_FALSE(progress.HasUnlockedHint(c.levelId));
        progress.MarkLevelAsPlayed(c.levelId);  // idempotent
        EXPECT_EQ(progress.PlayedLevelBitmap[c.byte], c.value);
        progress.UnmarkLevelAsPlayed(c.levelId);
        EXPECT_EQ(progress.PlayedLevelBitmap, std::vector<std::uint8_t>(10000, 0));
    }
}

TEST(GameProgressTest, IdsOutsideTheBitmapAreNeverRecorded) {
    GameProgress progress;
    const GameProgress untouched = progress;
    // Id 80000 would need byte 10000, the first past the end. Negative ids need their own check,
    // since -1 / 8 is 0 in C++ and would otherwise land in a valid byte.
    for (const int levelId : {8 * 10000, 8 * 10000 + 7, 1 << 30, -1, -8}) {
        SCOPED_TRACE(levelId);
        progress.MarkLevelAsPlayed(levelId);
        progress.MarkHintAsUnlocked(levelId);
        EXPECT_FALSE(progress.HasPlayedLevel(levelId));
        EXPECT_FALSE(progress.HasUnlockedHint(levelId));
    }
    EXPECT_EQ(progress, untouched);

    // The bound follows the bitmap's actual size: id 80003 falls in byte 10000, which exists once
    // there are 10008 bytes.
    progress.PlayedLevelBitmap.resize(10008);  // a record read back keeps a longer stored length
    progress.MarkLevelAsPlayed(80003);
    EXPECT_TRUE(progress.HasPlayedLevel(80003));
    EXPECT_EQ(progress.PlayedLevelBitmap.size(), 10008u);
}

// A bitmap stored too short (empty, cut by hand) grows to the standard length when a level within it is
// marked, with a warning, instead of dropping the mark; unmarking and ids past the standard length do not grow it.
TEST(GameProgressTest, ShortBitmapsGrowToTheStandardLengthToHoldAMark) {
    engine::LogCapture capture;
    GameProgress progress;
    // Two bytes cover ids 0 to 15, with level 0 marked.
    progress.PlayedLevelBitmap = {0x01, 0x00};
    progress.UnlockedHintBitmap.clear();
    // Id 100 lies in byte 12, past the stored end, so it already counts as unmarked and there is
    // nothing to grow for.
    progress.UnmarkLevelAsPlayed(100);
    progress.MarkHintAsUnlocked(8 * 10000);
    EXPECT_EQ(progress.PlayedLevelBitmap.size(), 2u);
    EXPECT_TRUE(progress.UnlockedHintBitmap.empty());
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Warning).empty());

    // Id 16 is the first that two bytes can't hold, as it needs byte 2.
    progress.MarkLevelAsPlayed(16);
    progress.MarkHintAsUnlocked(1);
    EXPECT_EQ(progress.PlayedLevelBitmap.size(), GameProgress::BitmapBytes);
    EXPECT_EQ(progress.UnlockedHintBitmap.size(), GameProgress::BitmapBytes);
    EXPECT_TRUE(progress.HasPlayedLevel(0));  // what was stored stays
    EXPECT_TRUE(progress.HasPlayedLevel(16));
    EXPECT_TRUE(progress.HasUnlockedHint(1));
    // One warning for each bitmap that grew.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 2u);
}

TEST(GameProgressTest, HintMarksAreIndependentOfPlayedMarks) {
    GameProgress progress;
    progress.MarkHintAsUnlocked(5);
    EXPECT_TRUE(progress.HasUnlockedHint(5));
    EXPECT_FALSE(progress.HasPlayedLevel(5));
    progress.UnmarkHintAsUnlocked(6);  // never marked: nothing changes
    // Comparing the whole byte with 32 shows that unmarking clears a bit and doesn't flip it; a
    // flip of bit 6 would give 96.
    EXPECT_EQ(progress.UnlockedHintBitmap[0], 1u << 5);
}

TEST(GameProgressTest, LastPlayedLevelKeepsTheLatestIdPerCategory) {
    GameProgress progress;
    progress.SetLastPlayedLevel("main", 3);
    progress.SetLastPlayedLevel("main", 8);
    progress.SetLastPlayedLevel("test", 1);
    EXPECT_EQ(progress.LastPlayedLevelPerCategory, (std::map<std::string, std::int32_t>{{"main", 8}, {"test", 1}}));
}

TEST(GameProgressTest, SetBitsListsTheMarkedIds) {
    GameProgress progress;
    // Marked out of order, with the lowest and highest standard ids among them, while the list
    // comes back ascending.
    for (const int id : {79999, 0, 9, 4242}) progress.MarkLevelAsPlayed(id);
    EXPECT_EQ(GameProgress::SetBits(progress.PlayedLevelBitmap), (std::vector<int>{0, 9, 4242, 79999}));
}

}  // namespace

}  // namespace game
