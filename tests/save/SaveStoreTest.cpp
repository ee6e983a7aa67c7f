// The save-file library: typed keys in named files and the default store, file name checks, the
// on-disk form, and damaged files kept aside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/DataTypes/GameProgress.h"
#include "SaveTestFolder.h"
#include "engine/core/Log.h"
#include "engine/save/AtomicFile.h"
#include "engine/save/SaveStore.h"

namespace game {

using engine::SaveStore;

namespace {

// Holds one field of each kind the record tests store: text, number, switch, bytes and map. The
// defaulted comparison covers all of them, so a field lost on the way to disk and back makes the
// round trip unequal.
struct Sample {
    std::string Name;
    std::int32_t Count = 0;
    bool Flag = false;
    engine::SaveBytes Bytes;
    engine::SaveIntMap Map;

    // Self can be deduced as const or not, so one list of fields can serve both writing a const
    // record and filling one that is read. The names given here become the JSON keys that the
    // on-disk test looks up.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("Name", self.Name);
        visit("Count", self.Count);
        visit("Flag", self.Flag);
        visit("Bytes", self.Bytes);
        visit("Map", self.Map);
    }
    bool operator==(const Sample&) const = default;
};

// Googletest builds a new fixture for each test, so files and captured log lines do not carry
// over. The folder is declared before the capture and therefore outlives it.
class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() { engine::Log::SetStderrEnabled(false); }
    SaveTestFolder folder;
    engine::LogCapture capture;
};

TEST_F(SaveStoreTest, StoresEachKindAndKeepsOtherKeysWhenOneIsReplaced) {
    // The values sit at awkward places: text outside ASCII, negative numbers, and bytes 0x00 and
    // 0xff, which would be lost or altered if the bytes were handled as plain text.
    const Sample sample{"名字", -7, true, {0x00, 0xab, 0xff}, {{"main", 12}, {"test", -1}}};
    ASSERT_TRUE(SaveStore::Save<Sample>("record", sample, "a.es3"));
    ASSERT_TRUE(SaveStore::Save<std::string>("text", "第一", "a.es3"));
    // 2147483647 is the largest 32-bit signed value, so it must come back without rounding or
    // narrowing. The first value past it is tested as damage further down.
    ASSERT_TRUE(SaveStore::Save<std::int32_t>("number", 2147483647, "a.es3"));
    // Replacing one key must leave "record" and "number" in the file as they were, which the loads
    // below check.
    ASSERT_TRUE(SaveStore::Save<std::string>("text", "第二", "a.es3"));

    EXPECT_EQ(SaveStore::Load<Sample>("record", "a.es3"), sample);
    EXPECT_EQ(SaveStore::Load<std::string>("text", "a.es3"), "第二");
    EXPECT_EQ(SaveStore::Load<std::int32_t>("number", "a.es3"), 2147483647);
    EXPECT_TRUE(SaveStore::FileExists("a.es3"));
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

// The store keeps what it last read or wrote of a file; a file changed meanwhile by another program is
// read anew, whether it is loaded or a key is written into it.
TEST_F(SaveStoreTest, AFileChangedByAnotherProgramIsReadAnewAfterTheStoresOwnWrite) {
    ASSERT_TRUE(SaveStore::Save<std::string>("text", "ours", "a.es3"));
    ASSERT_EQ(SaveStore::Load<std::string>("text", "a.es3"), "ours");
    // The stream is a temporary, so it is closed and flushed at the end of this statement and the
    // store finds the whole new text on its next call.
    std::ofstream(folder.Path() / "a.es3") << R"({"SaveFormatVersion": 1, "text": "theirs", "other": 5})";
    EXPECT_EQ(SaveStore::Load<std::string>("text", "a.es3"), "theirs");
    std::ofstream(folder.Path() / "a.es3") << R"({"SaveFormatVersion": 1, "text": "again", "other": 6})";
    // This save comes straight after the outside change, with no load between. If it built on the
    // remembered contents, "theirs" and 5 would be written back over "again" and 6.
    ASSERT_TRUE(SaveStore::Save<std::int32_t>("number", 3, "a.es3"));
    EXPECT_EQ(SaveStore::Load<std::string>("text", "a.es3"), "again");
    EXPECT_EQ(SaveStore::Load<std::int32_t>("other", "a.es3"), 6);
    EXPECT_EQ(SaveStore::Load<std::int32_t>("number", "a.es3"), 3);
}

TEST_F(SaveStoreTest, DefaultStoreIsAFileOfItsOwnAndLoadOrFallsBack) {
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", 0), 0);
    ASSERT_TRUE(SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 3));
    // The same key goes to a named file with another value. The default store must still answer 3,
    // so the two files may not share keys.
    SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 5, "other.es3");
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", 0), 3);
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("Unknown", 9), 9);
    EXPECT_TRUE(SaveStore::FileExists(std::string(SaveStore::DefaultStoreFile)));
}

TEST_F(SaveStoreTest, OnDiskFormIsReadableJsonWithHexBytes) {
    SaveStore::Save<Sample>("record", Sample{"x", 1, false, {0x01, 0x80}, {{"main", 3}}}, "a.es3");
    const auto json = nlohmann::json::parse(folder.Read("a.es3"));
    // Each byte takes two hex digits in order, with the leading zero kept: 0x01 and 0x80 become
    // "0180". Dropping the zero would leave three digits that cannot be split back into bytes.
    EXPECT_EQ(json["record"]["Bytes"], "0180");
    EXPECT_EQ(json["record"]["Map"]["main"], 3);
    EXPECT_EQ(json["record"]["Name"], "x");
    EXPECT_EQ(json[std::string(SaveStore::FormatVersionKey)], SaveStore::FormatVersion);
}

TEST_F(SaveStoreTest, DeleteRemovesTheFileAndAnswersWhetherThereWasOne) {
    SaveStore::Save<std::int32_t>("k", 1, "a.es3");
    EXPECT_TRUE(SaveStore::DeleteFile("a.es3"));
    EXPECT_FALSE(SaveStore::FileExists("a.es3"));
    EXPECT_FALSE(SaveStore::DeleteFile("a.es3"));
    // The store keeps what it last wrote of a file, so this also checks that a deleted file is not
    // answered from memory.
    EXPECT_FALSE(SaveStore::Load<std::int32_t>("k", "a.es3"));
}

TEST_F(SaveStoreTest, WritesLeaveNoTemporaryFilesBehind) {
    for (int i = 0; i < 5; ++i) SaveStore::Save<std::int32_t>("k", i, "a.es3");
    // The whole listing is compared, so any file left beside the save fails the test whatever its
    // name is.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.es3"});
}

TEST_F(SaveStoreTest, TemporaryFilesLeftByAKilledRunWithTheSameProcessIdDoNotBlockWrites) {
    // The name of the temporary file a write picks, read from the error of a write that cannot create it.
    const std::string error = engine::WriteFileAtomically(folder.Path() / "missing" / "a.es3", "{}", false);
    // The process id is part of the name, so a later process that happens to get the same id could
    // meet files left by a killed one.
    const std::string prefix = fmt::format(".a.es3.tmp-{}-", ::getpid());
    const std::size_t at = error.find(prefix);
    ASSERT_NE(at, std::string::npos) << error;
    // stoi stops at the first character that is no digit, which leaves just the number of the
    // temporary file. If it was 12, the loop below occupies 13 to 20, so trying only the next
    // number would not be enough for the save to succeed.
    const int used = std::stoi(error.substr(at + prefix.size()));
    for (int n = used + 1; n <= used + 8; ++n) folder.Write(prefix + std::to_string(n), "{\"k\": ");  // cut off
    EXPECT_TRUE(SaveStore::Save<std::int32_t>("k", 7, "a.es3"));
    EXPECT_EQ(SaveStore::Load<std::int32_t>("k", "a.es3"), 7);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // This folder does not exist yet. The last check of the test relies on that: a refused name
    // must not even cause the save folder to be made.
    SaveStore::SetFolder(folder.Path() / "inner");
    // The last name passes its length of 5 because a string built from the literal alone would end
    // at the zero byte and become the ordinary name "nul".
    for (const std::string& name : std::vector<std::string>{"", "..", ".", "../escape.es3", "/tmp/abs.es3", "a/b.es3", "a\\b.es3",
                                                            ".hidden", std::string("nul\0x", 5)}) {
        SCOPED_TRACE(name);
        capture.Clear();
        EXPECT_FALSE(SaveStore::Save<std::int32_t>("k", 1, name));
        EXPECT_FALSE(SaveStore::FileExists(name));
        EXPECT_FALSE(SaveStore::Load<std::int32_t>("k", name));
        EXPECT_FALSE(SaveStore::DeleteFile(name));
        const auto errors = capture.Texts(engine::LogLevel::Error);
        // Save, FileExists, Load and DeleteFile each log their own refusal, which makes four lines
        // per name. The capture is cleared every round so that lines of the name before do not
        // count.
        ASSERT_EQ(errors.size(), 4u);
        EXPECT_NE(errors[0].find("Save file name refused"), std::string::npos);
    }
    // Seen from "inner", "../escape.es3" would land exactly here, one level above the save folder.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape.es3"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "inner"));
}

struct DamagedCase {
    // Also used as the suffix of the test's name, where googletest accepts only letters, digits
    // and underscores and wants each one unique.
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // puts the damaged thing at the path
    const char* where;                                       // a piece of the error line saying what is wrong
};

// Googletest finds this overload by argument lookup and prints the case's name in its messages.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// The returned function keeps only the pointer, so the name must outlive it; the callers pass
// string literals. copy_file fails if something already stands at the path, so a case needs a free
// name.
std::function<void(const std::filesystem::path&)> Fixture(const char* name) {
    return [name](const std::filesystem::path& at) {
        std::filesystem::copy_file(std::filesystem::path(TANDLE_FIXTURE_DIR) / "save" / name, at);
    };
}

// The bytes are copied into the returned function, because it runs long after the list of cases
// was built. Binary mode keeps them exactly as given on every platform.
std::function<void(const std::filesystem::path&)> Bytes(std::string bytes) {
    return [bytes](const std::filesystem::path& at) { std::ofstream(at, std::ios::binary) << bytes; };
}

// The object around the arrays counts as a level too: depth 3 gives {"X":[[[]]]}, which is 4
// levels. So depth 64 is one past a cap of 64, and depth 63 just reaches it.
std::string Nested(int depth) { return "{\"X\":" + std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']') + "}"; }

class DamagedFileTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// Queries see a damaged file and leave it be; opening it moves it aside unchanged, says so once, and
// treats the name as free; a later save then writes a fresh file and the damaged one stays beside it.
TEST_P(DamagedFileTest, IsMovedAsideOnceAndNeverOverwritten) {
    GetParam().make(folder.Path() / "save_slot_0.es3");
    // symlink_status looks at the entry without opening it. Only a regular file is read, since
    // reading a folder fails and opening a FIFO would wait for a writer. For those, and for the
    // empty file, damagedBytes stays empty and the byte comparisons below are skipped.
    const auto type = std::filesystem::symlink_status(folder.Path() / "save_slot_0.es3").type();
    const std::string damagedBytes = type == std::filesystem::file_type::regular ? folder.Read("save_slot_0.es3") : "";

    EXPECT_TRUE(SaveStore::FileExists("save_slot_0.es3"));
    EXPECT_FALSE(SaveStore::Peek<std::string>("PlayerName", "save_slot_0.es3"));
    EXPECT_TRUE(folder.NamesStartingWith("save_slot_0.es3.damaged-").empty());
    // The queries above may have logged lines of their own. Clearing here makes the count below
    // cover the Load alone.
    capture.Clear();

    EXPECT_FALSE(SaveStore::Load<std::string>("PlayerName", "save_slot_0.es3"));
    const auto errors = capture.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Save file damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("save_slot_0.es3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().where), std::string::npos) << errors[0];

    const auto aside = folder.NamesStartingWith("save_slot_0.es3.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // The stamp depends on the clock, so only the length is compared; the date written here just
    // shows the shape. A name with an extra counter at its end would be longer and fail.
    EXPECT_EQ(aside[0].size(), std::string("save_slot_0.es3.damaged-20261223-141500").size());
    // What was moved must still be the same kind of thing: a folder stays a folder and a FIFO
    // stays a FIFO, rather than being replaced by a file copied from it.
    EXPECT_EQ(std::filesystem::symlink_status(folder.Path() / aside[0]).type(), type);
    if (!damagedBytes.empty()) {
        EXPECT_EQ(folder.Read(aside[0]), damagedBytes);
    }

    ASSERT_TRUE(SaveStore::Save<std::string>("PlayerName", "新", "save_slot_0.es3"));
    EXPECT_EQ(SaveStore::Load<std::string>("PlayerName", "save_slot_0.es3"), "新");
    // Compared a second time because the save in between wrote to the original name and must not
    // have touched the copy set aside.
    if (!damagedBytes.empty()) {
        EXPECT_EQ(folder.Read(aside[0]), damagedBytes);
    }
}

// The cases reach damage by different ways: text that does not parse, valid JSON of the wrong
// shape, values past a cap, and things that are no regular file. The size case wraps exactly
// MaxFileBytes letters in 8 more bytes of JSON, so it is just 8 bytes too long. The closing lambda
// names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"truncated", Fixture("truncated.es3"), "parse error"},
        DamagedCase{"garbage", Fixture("garbage.es3"), "parse error"},
        DamagedCase{"empty", Fixture("empty.es3"), "parse error"},
        DamagedCase{"not_an_object", Fixture("not_an_object.es3"), "JSON object"},
        DamagedCase{"number_overflow", Fixture("number_overflow.es3"), "number overflow"},
        DamagedCase{"nested_past_the_cap", Bytes(Nested(SaveStore::MaxNestingDepth)), "nested more than 64 levels"},
        DamagedCase{"nested_100000_deep", Bytes(Nested(100000)), "nested more than 64 levels"},
        DamagedCase{"larger_than_the_cap", Bytes("{\"X\":\"" + std::string(SaveStore::MaxFileBytes, 'a') + "\"}"),
                    "more than the 1 MiB"},
        DamagedCase{"bad_version", Bytes(R"({"SaveFormatVersion": "two"})"), "not a format version"},
        DamagedCase{"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
                    "is a folder, not a file"},
        DamagedCase{"fifo", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); },
                    "is a FIFO (named pipe), not a regular file"}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return std::string(param.param.name); });

TEST_F(SaveStoreTest, NestingUpToTheCapIsKeptAndWrittenWithoutGrowth) {
    // MaxNestingDepth - 1 arrays and the object around them make exactly the permitted number of
    // levels, so this is the deepest file that must still be accepted.
    const std::string kept = Nested(SaveStore::MaxNestingDepth - 1);
    folder.Write("a.es3", kept);
    ASSERT_TRUE(SaveStore::Save<std::string>("PlayerName", "名", "a.es3"));
    const std::string written = folder.Read("a.es3");
    // The 64 spare bytes have to hold the new key, 18 bytes when written compactly, and the format
    // version. Indenting would add spaces for every level and go far past that, so a deep file
    // could grow at each save until it met the size cap.
    EXPECT_LT(written.size(), kept.size() + 64) << written;
    EXPECT_EQ(nlohmann::json::parse(written)["X"], nlohmann::json::parse(kept)["X"]);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, AValueOfTheWrongKindMovesTheFileAside) {
    // These files parse as JSON; the fault shows only when the record is read field by field. The
    // error line must therefore name both the key and the field, together with the kind that was
    // expected.
    const struct {
        const char* fixture;
        const char* where;
    } cases[] = {{"wrong_types.es3", "field 'IsBGMEnabled': expected true or false"},
                 {"wrong_bitmap_type.es3", "field 'PlayedLevelBitmap': expected a string of hex digits"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        capture.Clear();
        folder.CopyFixture(c.fixture, c.fixture);
        EXPECT_FALSE(SaveStore::Load<GameProgress>("GameProgress", c.fixture));
        const auto errors = capture.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("key 'GameProgress': ") + c.where), std::string::npos) << errors[0];
        EXPECT_FALSE(SaveStore::FileExists(c.fixture));
        EXPECT_EQ(folder.NamesStartingWith(std::string(c.fixture) + ".damaged-").size(), 1u);
    }
    // The counterpart: a sound record loads through the same call, so the refusals above come from
    // the fields and not from the record type.
    folder.CopyFixture("valid_slot.es3", "valid.es3");
    EXPECT_TRUE(SaveStore::Load<GameProgress>("GameProgress", "valid.es3"));
}

// Files of older builds lack keys and fields that came later: they read as absent or as the default.
TEST_F(SaveStoreTest, AMissingKeyOrFieldIsNoDamage) {
    SaveStore::Save<std::int32_t>("present", 1, "a.es3");
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("absent", 4, "a.es3"), 4);
    EXPECT_FALSE(SaveStore::Load<std::int32_t>("absent", "a.es3"));

    folder.CopyFixture("missing_field.es3", "b.es3");
    const auto progress = SaveStore::Load<GameProgress>("GameProgress", "b.es3");
    ASSERT_TRUE(progress);
    // Compared with a newly made record instead of a literal, so the test still holds if the
    // default changes.
    EXPECT_EQ(progress->IsGuideCompleted, GameProgress().IsGuideCompleted);
    EXPECT_TRUE(progress->HasPlayedLevel(9));

    folder.Write("c.es3", R"({"GameProgress": {"PlayerName": "旧"}})");
    const auto sparse = SaveStore::Load<GameProgress>("GameProgress", "c.es3");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->PlayerName, "旧");
    // A bitmap that is absent takes the full default length. One that is stored, even if shorter,
    // keeps its own length, as the start-up test for the slots shows.
    EXPECT_EQ(sparse->PlayedLevelBitmap.size(), GameProgress::BitmapBytes);
    EXPECT_TRUE(sparse->IsBGMEnabled);

    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
    // The exact listing proves that none of the three files was moved aside or copied on the way.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.es3", "b.es3", "c.es3"}));
}

// A save written by an earlier build, byte for byte: it must always load as it was.
TEST_F(SaveStoreTest, ASaveOfAnEarlierBuildLoadsUnchanged) {
    folder.CopyFixture("earlier_build/save_slot_2.es3", "save_slot_2.es3");
    folder.CopyFixture("earlier_build/default_store.es3", "default_store.es3");
    const auto progress = SaveStore::Load<GameProgress>("GameProgress", "save_slot_2.es3");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->PlayerName, "小明");
    EXPECT_EQ(progress->LastPlayedTimestamp, 1798050000);
    EXPECT_FALSE(progress->IsBGMEnabled);
    EXPECT_TRUE(progress->IsSFXEnabled);
    EXPECT_TRUE(progress->IsGuideCompleted);
    // The bit numbers cover the edges: 7 and 8 lie on either side of the first byte boundary, and
    // 79999 falls in byte 9999 (79999 / 8), so a bitmap cut short or read in another bit order
    // would show.
    EXPECT_EQ(GameProgress::SetBits(progress->PlayedLevelBitmap), (std::vector<int>{0, 1, 2, 7, 8, 63, 79999}));
    EXPECT_EQ(GameProgress::SetBits(progress->UnlockedHintBitmap), (std::vector<int>{3, 20}));
    EXPECT_EQ(progress->LastPlayedLevelPerCategory, (engine::SaveIntMap{{"main", 12}, {"test", 40001}}));
    // The name and the time also stand as top-level keys beside the record, so they can be read
    // without it. Both copies have to agree.
    EXPECT_EQ(SaveStore::Load<std::string>("PlayerName", "save_slot_2.es3"), "小明");
    EXPECT_EQ(SaveStore::Load<std::string>("LastPlayedTime", "save_slot_2.es3"), progress->LastPlayedTime);
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", 0), 2);

    // Written back by this build, it reads the same and carries the format version.
    ASSERT_TRUE(SaveStore::Save<GameProgress>("GameProgress", *progress, "save_slot_2.es3"));
    EXPECT_EQ(SaveStore::Load<GameProgress>("GameProgress", "save_slot_2.es3"), progress);
    EXPECT_EQ(nlohmann::json::parse(folder.Read("save_slot_2.es3"))["SaveFormatVersion"], SaveStore::FormatVersion);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

// A newer build's progress record, with fields this build does not know at the record's level (one a
// value, one a nested object): saved again by this build, they are all still there, while the fields
// it knows take its values whole (a map is not merged with what it held).
TEST_F(SaveStoreTest, FieldsOfANewerBuildInsideARecordSurviveThisBuildsSave) {
    folder.Write("save_slot_0.es3", R"({"SaveFormatVersion": 1, "Later": 3, "GameProgress": {"PlayerName": "新",
        "LastPlayedLevelPerCategory": {"main": 1, "old": 2}, "StatsLevelsWon": 4,
        "LaterCoins": 120, "LaterPuzzles": {"seen": [1, 2], "mode": "hard"}}})");
    auto progress = SaveStore::Load<GameProgress>("GameProgress", "save_slot_0.es3");
    ASSERT_TRUE(progress);
    // The statistics are a struct of their own in memory, but their fields lie flat in the record
    // under names such as "StatsLevelsWon".
    EXPECT_EQ(progress->Statistics.LevelsWon, 4);
    progress->Statistics.LevelsWon = 5;
    progress->LastPlayedLevelPerCategory = {{"main", 7}};
    // Saved twice because the second save starts from a file this build wrote itself. Fields
    // carried over only once would be gone after it.
    for (int save = 0; save < 2; ++save) ASSERT_TRUE(SaveStore::Save<GameProgress>("GameProgress", *progress, "save_slot_0.es3"));
    const auto file = nlohmann::json::parse(folder.Read("save_slot_0.es3"));
    const auto& record = file["GameProgress"];
    EXPECT_EQ(record["LaterCoins"], 120);
    EXPECT_EQ(record["LaterPuzzles"], nlohmann::json::parse(R"({"seen": [1, 2], "mode": "hard"})"));
    EXPECT_EQ(record["StatsLevelsWon"], 5);
    // The key "old" must be gone. Merging the map would bring back entries that the game had
    // removed.
    EXPECT_EQ(record["LastPlayedLevelPerCategory"], nlohmann::json::parse(R"({"main": 7})"));
    EXPECT_EQ(file["Later"], 3);
    EXPECT_EQ(SaveStore::Load<GameProgress>("GameProgress", "save_slot_0.es3"), progress);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, AFileOfANewerFormatIsReadWithAWarning) {
    folder.Write("a.es3", R"({"SaveFormatVersion": 9, "PlayerName": "新", "Later": {"x": 1}})");
    EXPECT_EQ(SaveStore::Load<std::string>("PlayerName", "a.es3"), "新");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

// A newer build's file is never downgraded unseen: the first rewrite keeps a copy of it, later ones
// (of this build's own format) keep none.
TEST_F(SaveStoreTest, AFileOfANewerFormatIsKeptAsideBeforeItIsRewritten) {
    const std::string newer = R"({"SaveFormatVersion": 9, "PlayerName": "新", "Later": {"x": 1}})";
    folder.Write("a.es3", newer);
    ASSERT_TRUE(SaveStore::Save<std::string>("PlayerName", "旧", "a.es3"));
    // After the first save the file carries this build's own version, so this one has nothing to
    // protect and must not add a second copy.
    ASSERT_TRUE(SaveStore::Save<std::string>("PlayerName", "再", "a.es3"));
    const auto kept = folder.NamesStartingWith("a.es3.newer-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder.Read(kept[0]), newer);
    EXPECT_EQ(SaveStore::KeptCopies("a.es3"), kept);
    const auto now = nlohmann::json::parse(folder.Read("a.es3"));
    EXPECT_EQ(now["PlayerName"], "再");
    EXPECT_EQ(now["Later"]["x"], 1);  // what this build does not know is carried over
}

// Nothing is written that reading would refuse: a write past the size cap fails and the last good
// contents stay, so the file still loads.
TEST_F(SaveStoreTest, AWritePastTheSizeCapIsRefusedAndTheLastGoodFileStays) {
    // The 64 bytes left free are enough for the braces, the key and the format version, so this
    // save fits. The 100 letters added next cannot fit into them, whatever the rest of the file
    // takes.
    const std::string nearlyFull(SaveStore::MaxFileBytes - 64, 'a');
    ASSERT_TRUE(SaveStore::Save<std::string>("pad", nearlyFull, "a.es3"));
    const std::string before = folder.Read("a.es3");
    EXPECT_FALSE(SaveStore::Save<std::string>("more", std::string(100, 'b'), "a.es3"));
    EXPECT_EQ(folder.Read("a.es3"), before);
    EXPECT_EQ(SaveStore::Load<std::string>("pad", "a.es3"), nearlyFull);
    // A refused write is no damage: the file on disk is still good and must keep its name.
    EXPECT_TRUE(folder.NamesStartingWith("a.es3.damaged-").empty());
    const auto errors = capture.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("more than the 1 MiB"), std::string::npos);
}

// A save linked elsewhere stays linked: the write goes to the link's target. A link to nowhere is refused.
TEST_F(SaveStoreTest, ASymlinkedSaveIsWrittenThroughToItsTarget) {
    const auto elsewhere = folder.Path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere / "real.es3") << R"({"n": 1})";
    std::filesystem::create_symlink(elsewhere / "real.es3", folder.Path() / "a.es3");
    // Writing by a temporary file and a rename would put a regular file where the link stood if
    // the link were not resolved first. The checks below look at both ends for that reason.
    ASSERT_TRUE(SaveStore::Save<std::int32_t>("n", 2, "a.es3"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "a.es3"));
    EXPECT_EQ(SaveStore::Load<std::int32_t>("n", "a.es3"), 2);
    std::ifstream real(elsewhere / "real.es3");
    EXPECT_EQ(nlohmann::json::parse(real)["n"], 2);

    std::filesystem::create_symlink(elsewhere / "gone.es3", folder.Path() / "b.es3");
    EXPECT_FALSE(SaveStore::Save<std::int32_t>("n", 2, "b.es3"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "b.es3"));
    // The refused write must not create the target the dangling link points to, nor replace the
    // link itself.
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "gone.es3"));
}

// A kept copy goes back in place of the file, which is kept aside in turn; what is no kept copy, or does
// not read as a save, is refused and nothing moves.
TEST_F(SaveStoreTest, RestorePutsAKeptCopyBackAndKeepsTheCurrentFileAside) {
    folder.Write("a.es3", R"({"n": 1})");
    folder.Write("a.es3.damaged-20260101-000000", R"({"n": 7})");
    folder.Write("a.es3.damaged-20260102-000000", "{broken");
    // Shares the first letter but belongs to "ab.es3". It must neither be listed among the copies
    // of "a.es3" nor be accepted as one.
    folder.Write("ab.es3.damaged-20260101-000000", R"({"n": 9})");
    // Copies are listed by name and in order, and their contents are not judged: the one holding
    // broken JSON is included and is refused only when a restore is tried.
    EXPECT_EQ(SaveStore::KeptCopies("a.es3"),
              (std::vector<std::string>{"a.es3.damaged-20260101-000000", "a.es3.damaged-20260102-000000"}));

    // Each name fails for a different reason: it does not parse, it is a copy of another file, it
    // does not exist, or it is a path out of the folder. Restore answers with the reason as text,
    // and with empty text on success.
    for (const char* refused : {"a.es3.damaged-20260102-000000", "ab.es3.damaged-20260101-000000", "a.es3.damaged-gone", "../a.es3"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(SaveStore::Restore("a.es3", refused), "");
        EXPECT_EQ(folder.Read("a.es3"), R"({"n": 1})");
    }
    EXPECT_EQ(SaveStore::Restore("a.es3", "a.es3.damaged-20260101-000000"), "");
    EXPECT_EQ(SaveStore::Load<std::int32_t>("n", "a.es3"), 7);
    const auto replaced = folder.NamesStartingWith("a.es3.replaced-");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(folder.Read(replaced[0]), R"({"n": 1})");
    // The restored copy is no longer listed, since it was moved back and not duplicated. The file
    // it replaced has become a kept copy itself, so a restore can be undone by another one.
    EXPECT_EQ(SaveStore::KeptCopies("a.es3"), (std::vector<std::string>{"a.es3.damaged-20260102-000000", replaced[0]}));
}

TEST_F(SaveStoreTest, IntegersOutsideThirtyTwoBitsAreDamage) {
    // 2147483648 is one more than a 32-bit signed integer can hold.
    folder.Write("a.es3", R"({"big": 2147483648, "text": 5})");
    EXPECT_FALSE(SaveStore::Load<std::int32_t>("big", "a.es3"));
    // A second file is needed because the failed load above moved "a.es3" aside, and its "text"
    // key went with it.
    folder.Write("b.es3", R"({"text": 5})");
    EXPECT_FALSE(SaveStore::Load<std::string>("text", "b.es3"));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(SaveStoreTest, TwoDamagedCopiesInOneSecondGetDistinctNames) {
    folder.CopyFixture("garbage.es3", "a.es3");
    EXPECT_FALSE(SaveStore::Load<std::string>("x", "a.es3"));
    // The first load freed the name, so the next damaged file can take it. The names are stamped
    // to the second and both moves usually fall in the same one; the later must not overwrite the
    // earlier.
    folder.CopyFixture("truncated.es3", "a.es3");
    EXPECT_FALSE(SaveStore::Load<std::string>("x", "a.es3"));
    EXPECT_EQ(folder.NamesStartingWith("a.es3.damaged-").size(), 2u);
}

// The web host copies the save folder to the browser's storage after each change: every change the
// store makes to its folder must run the hook once, and a refused or read-only write none.
TEST_F(SaveStoreTest, AfterChangeRunsOncePerChangeToTheFolderAndNeverForRefusedWrites) {
    int changes = 0;
    SaveStore::SetAfterChange([&] { ++changes; });
    // The steps run in this order and build on each other: the deletion needs the file made by the
    // first save, and the repeated deletion needs it gone. The read-only step turns the mode off
    // again itself, so later steps can write.
    const struct {
        const char* what;
        std::function<void()> act;
        int expected;
    } steps[] = {
        {"a save", [] { SaveStore::Save<std::int32_t>("n", 1, "a.es3"); }, 1},
        {"a second key", [] { SaveStore::Save<std::string>("t", "字", "a.es3"); }, 1},
        {"a refused name", [] { SaveStore::Save<std::int32_t>("n", 1, "../a.es3"); }, 0},
        {"a load", [] { SaveStore::Load<std::int32_t>("n", "a.es3"); }, 0},
        {"a deletion", [] { SaveStore::DeleteFile("a.es3"); }, 1},
        {"deleting what is gone", [] { SaveStore::DeleteFile("a.es3"); }, 0},
        {"a read-only save", [] { SaveStore::SetReadOnly(true); SaveStore::Save<std::int32_t>("n", 1, "b.es3"); SaveStore::SetReadOnly(false); }, 0},
    };
    for (const auto& step : steps) {
        // Reset for each step, so expected is the count of that step alone and one wrong step does
        // not make the following ones fail.
        changes = 0;
        step.act();
        EXPECT_EQ(changes, step.expected) << step.what;
    }
    // A damaged file moved aside, then the new file written: two changes.
    folder.Write("c.es3", "{not json");
    changes = 0;
    SaveStore::Save<std::int32_t>("n", 1, "c.es3");
    EXPECT_EQ(changes, 2);
    // The hook refers to the local counter, so it has to be removed before the test returns; a
    // later change to the folder would otherwise write to a variable that no longer exists.
    SaveStore::SetAfterChange(nullptr);
}

}  // namespace

}  // namespace game
