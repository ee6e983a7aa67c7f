// The save-file library: typed keys in named files and the default store, file name checks, the
// on-disk form, and damaged files kept aside.
#include <gtest/gtest.h>

#include "game/DataTypes/GameProgress.h"
#include "SaveTestFolder.h"
#include "engine/core/Log.h"
#include "engine/save/AtomicFile.h"
#include "engine/save/SaveStore.h"

namespace game {

using engine::SaveStore;

namespace {

struct Sample {
    std::string Name;
    std::int32_t Count = 0;
    bool Flag = false;
    engine::SaveBytes Bytes;
    engine::SaveIntMap Map;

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

class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() { engine::Log::SetStderrEnabled(false); }
    SaveTestFolder folder;
    engine::LogCapture capture;
};

TEST_F(SaveStoreTest, StoresEachKindAndKeepsOtherKeysWhenOneIsReplaced) {
    const Sample sample{"名字", -7, true, {0x00, 0xab, 0xff}, {{"main", 12}, {"test", -1}}};
    ASSERT_TRUE(SaveStore::Save<Sample>("record", sample, "a.es3"));
    ASSERT_TRUE(SaveStore::Save<std::string>("text", "第一", "a.es3"));
    ASSERT_TRUE(SaveStore::Save<std::int32_t>("number", 2147483647, "a.es3"));
    ASSERT_TRUE(SaveStore::Save<std::string>("text", "第二", "a.es3"));

    EXPECT_EQ(SaveStore::Load<Sample>("record", "a.es3"), sample);
    EXPECT_EQ(SaveStore::Load<std::string>("text", "a.es3"), "第二");
    EXPECT_EQ(SaveStore::Load<std::int32_t>("number", "a.es3"), 2147483647);
    EXPECT_TRUE(SaveStore::FileExists("a.es3"));
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, DefaultStoreIsAFileOfItsOwnAndLoadOrFallsBack) {
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", 0), 0);
    ASSERT_TRUE(SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 3));
    SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 5, "other.es3");
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", 0), 3);
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("Unknown", 9), 9);
    EXPECT_TRUE(SaveStore::FileExists(std::string(SaveStore::DefaultStoreFile)));
}

TEST_F(SaveStoreTest, OnDiskFormIsReadableJsonWithHexBytes) {
    SaveStore::Save<Sample>("record", Sample{"x", 1, false, {0x01, 0x80}, {{"main", 3}}}, "a.es3");
    const auto json = nlohmann::json::parse(folder.Read("a.es3"));
    EXPECT_EQ(json["record"]["Bytes"], "0180");
    EXPECT_EQ(json["record"]["Map"]["main"], 3);
    EXPECT_EQ(json["record"]["Name"], "x");
    EXPECT_NE(folder.Read("a.es3").find('\n'), std::string::npos);   // indented, one member a line
}

TEST_F(SaveStoreTest, DeleteRemovesTheFileAndAnswersWhetherThereWasOne) {
    SaveStore::Save<std::int32_t>("k", 1, "a.es3");
    EXPECT_TRUE(SaveStore::DeleteFile("a.es3"));
    EXPECT_FALSE(SaveStore::FileExists("a.es3"));
    EXPECT_FALSE(SaveStore::DeleteFile("a.es3"));
    EXPECT_FALSE(SaveStore::Load<std::int32_t>("k", "a.es3"));
}

TEST_F(SaveStoreTest, WritesLeaveNoTemporaryFilesBehind) {
    for (int i = 0; i < 5; ++i) SaveStore::Save<std::int32_t>("k", i, "a.es3");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.es3"});
}

TEST_F(SaveStoreTest, TemporaryFilesLeftByAKilledRunWithTheSameProcessIdDoNotBlockWrites) {
    // The name of the temporary file a write picks, read from the error of a write that cannot create it.
    const std::string error = engine::WriteFileAtomically(folder.Path() / "missing" / "a.es3", "{}", false);
    const std::string prefix = fmt::format(".a.es3.tmp-{}-", ::getpid());
    const std::size_t at = error.find(prefix);
    ASSERT_NE(at, std::string::npos) << error;
    const int used = std::stoi(error.substr(at + prefix.size()));
    for (int n = used + 1; n <= used + 8; ++n) folder.Write(prefix + std::to_string(n), "{\"k\": ");   // cut off
    EXPECT_TRUE(SaveStore::Save<std::int32_t>("k", 7, "a.es3"));
    EXPECT_EQ(SaveStore::Load<std::int32_t>("k", "a.es3"), 7);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, NamesThatWouldLeaveTheFolderAreRefused) {
    SaveStore::SetFolder(folder.Path() / "inner");
    for (const std::string& name : std::vector<std::string>{"", "..", ".", "../escape.es3", "/tmp/abs.es3", "a/b.es3", "a\\b.es3",
                                   ".hidden", std::string("nul\0x", 5)}) {
        SCOPED_TRACE(name);
        capture.Clear();
        EXPECT_FALSE(SaveStore::Save<std::int32_t>("k", 1, name));
        EXPECT_FALSE(SaveStore::FileExists(name));
        EXPECT_FALSE(SaveStore::Load<std::int32_t>("k", name));
        EXPECT_FALSE(SaveStore::DeleteFile(name));
        const auto errors = capture.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 4u);
        EXPECT_NE(errors[0].find("Save file name refused"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape.es3"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "inner"));
}

struct DamagedCase {
    const char* fixture;
    const char* where;   // a piece of the error line saying where it failed
};

class DamagedFileTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// Every access to a damaged file moves it aside unchanged, says so once, and treats the name as free;
// a later save then writes a fresh file and the damaged bytes stay untouched beside it.
TEST_P(DamagedFileTest, IsMovedAsideOnceAndNeverOverwritten) {
    folder.CopyFixture(GetParam().fixture, "save_slot_0.es3");
    const std::string damagedBytes = folder.Read("save_slot_0.es3");

    EXPECT_FALSE(SaveStore::FileExists("save_slot_0.es3"));
    EXPECT_FALSE(SaveStore::Load<std::string>("PlayerName", "save_slot_0.es3"));

    const auto errors = capture.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Save file damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("save_slot_0.es3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().where), std::string::npos) << errors[0];

    const auto aside = folder.NamesStartingWith("save_slot_0.es3.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].size(), std::string("save_slot_0.es3.damaged-20261223-141500").size());
    EXPECT_EQ(folder.Read(aside[0]), damagedBytes);

    ASSERT_TRUE(SaveStore::Save<std::string>("PlayerName", "新", "save_slot_0.es3"));
    EXPECT_EQ(SaveStore::Load<std::string>("PlayerName", "save_slot_0.es3"), "新");
    EXPECT_EQ(folder.Read(aside[0]), damagedBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedCase{"truncated.es3", "parse error"}, DamagedCase{"garbage.es3", "parse error"},
                      DamagedCase{"empty.es3", "parse error"}, DamagedCase{"not_an_object.es3", "JSON object"},
                      DamagedCase{"number_overflow.es3", "number overflow"}));

TEST_F(SaveStoreTest, AValueOfTheWrongKindMovesTheFileAside) {
    const DamagedCase cases[] = {{"wrong_types.es3", "field 'IsBGMEnabled': expected true or false"},
                                 {"wrong_bitmap_type.es3", "field 'PlayedLevelBitmap': expected a string of hex digits"},
                                 {"missing_field.es3", "field 'IsGuideCompleted' is missing"}};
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
    folder.CopyFixture("valid_slot.es3", "valid.es3");
    EXPECT_TRUE(SaveStore::Load<GameProgress>("GameProgress", "valid.es3"));
}

TEST_F(SaveStoreTest, AMissingKeyIsDamageForLoadButNotForLoadOr) {
    SaveStore::Save<std::int32_t>("present", 1, "a.es3");
    EXPECT_EQ(SaveStore::LoadOr<std::int32_t>("absent", 4, "a.es3"), 4);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
    EXPECT_FALSE(SaveStore::Load<std::int32_t>("absent", "a.es3"));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(folder.NamesStartingWith("a.es3.damaged-").size(), 1u);
}

TEST_F(SaveStoreTest, IntegersOutsideThirtyTwoBitsAreDamage) {
    folder.Write("a.es3", R"({"big": 2147483648, "text": 5})");
    EXPECT_FALSE(SaveStore::Load<std::int32_t>("big", "a.es3"));
    folder.Write("b.es3", R"({"text": 5})");
    EXPECT_FALSE(SaveStore::Load<std::string>("text", "b.es3"));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(SaveStoreTest, TwoDamagedCopiesInOneSecondGetDistinctNames) {
    folder.CopyFixture("garbage.es3", "a.es3");
    EXPECT_FALSE(SaveStore::FileExists("a.es3"));
    folder.CopyFixture("truncated.es3", "a.es3");
    EXPECT_FALSE(SaveStore::FileExists("a.es3"));
    EXPECT_EQ(folder.NamesStartingWith("a.es3.damaged-").size(), 2u);
}

}  // namespace

}  // namespace game
