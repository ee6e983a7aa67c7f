// Table records and tables: type ids, text forms, row reading, lookups and reference resolution.
#include <map>

#include <gtest/gtest.h>

#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/SerializationException.h"
#include "game/DataTables/TableEncoding.h"
#include "game/DataTables/Tables.h"
#include "game/DataTables/Vector2.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives a valid row in the field order id, answer, ref word, explanation, readings, type, author.
// Only the id and the readings vary, so the expected texts below rest on the fixed values here.
cfg::ImageLevel Level(std::int32_t id, std::vector<std::string> pinyin = {"hao3", "jiu3"}) {
    return {id, "好久", "好酒", "谐音", std::move(pinyin), "成语", "Li"};
}

// The reference of each row starts null because a table file stores only the level id; the Tables
// constructor fills the pointer in later.
std::vector<cfg::category::ImageLevelRef> Refs(std::initializer_list<std::int32_t> ids) {
    std::vector<cfg::category::ImageLevelRef> rows;
    for (auto id : ids) rows.push_back({id, nullptr});
    return rows;
}

// A loader over named files, as LubanManager hands one to Tables.
struct Files {
    // Owns the buffers. The loader hands out pointers into this map, so the object has to outlive
    // the loading that uses them.
    std::map<std::string, cfg::ByteBuf> buffers;
    cfg::Tables::Loader Loader() {
        // Captures `this`, so a loader taken from a temporary, or from a Files that is then moved,
        // would point at the wrong object.
        return [this](const std::string& name) -> cfg::ByteBuf* {
            auto it = buffers.find(name);
            // A null pointer is how a missing file is reported to Tables, which turns it into the
            // "table file is missing" error.
            return it == buffers.end() ? nullptr : &it->second;
        };
    }
};

// Encodes the rows with the same encoder the scratch asset folders use, so a test can state its
// tables as plain rows and then swap or erase single buffers by file name.
Files ThreeTables(const std::vector<cfg::category::ImageLevelRef>& main, const std::vector<cfg::category::ImageLevelRef>& test,
                  const std::vector<cfg::ImageLevel>& levels) {
    Files files;
    files.buffers.emplace(cfg::Tables::MainCategoryFile, cfg::ByteBuf(cfg::EncodeTable(main)));
    files.buffers.emplace(cfg::Tables::TestCategoryFile, cfg::ByteBuf(cfg::EncodeTable(test)));
    files.buffers.emplace(cfg::Tables::ImageLevelFile, cfg::ByteBuf(cfg::EncodeTable(levels)));
    return files;
}

TEST(TableRecords, TypeIdsAreTheHashesOfTheSchemaNames) {
    EXPECT_EQ(cfg::TypeIdOf(u"ImageLevel"), 532709129);
    EXPECT_EQ(cfg::TypeIdOf(u"category.ImageLevelRef"), 2031606746);
    EXPECT_EQ(cfg::ImageLevel{}.GetTypeId(), 532709129);
    EXPECT_EQ(cfg::category::ImageLevelRef{}.GetTypeId(), 2031606746);
    // An empty name hashes to 0, so the hash has no starting value of its own.
    EXPECT_EQ(cfg::TypeIdOf(u""), 0);
}

TEST(TableRecords, TextForms) {
    // The form keeps a comma after the last field and puts no space between list items; comparing
    // the whole string holds both in place.
    EXPECT_EQ(Level(7).ToString(), "{ id:7,answer:好久,refWord:好酒,explanation:谐音,pinyin:[hao3,jiu3],type:成语,author:Li,}");
    EXPECT_EQ(Level(0, {}).ToString(), "{ id:0,answer:好久,refWord:好酒,explanation:谐音,pinyin:[],type:成语,author:Li,}");
    EXPECT_EQ((cfg::category::ImageLevelRef{12, nullptr}.ToString()), "{ levelId:12,}");
    // Whole floats print without a fraction: -2.0f gives "-2", while 1.5f gives "1.5".
    EXPECT_EQ((cfg::Vector2{1.5f, -2.0f}.ToString()), "{ x:1.5,y:-2,}");
}

TEST(TableRecords, LevelRowWithAnEmptyReadingListReadsTypeRightAfterTheSize) {
    // id 3, answer "a b", ref word "", explanation "", no readings, type "T", author "".
    cfg::ByteBuf buf(Bytes{0x03, 0x03, 'a', ' ', 'b', 0x00, 0x00, 0x00, 0x01, 'T', 0x00});
    // The bytes in order: 03 is the id, 03 the length of "a b", two 00 the empty ref word and
    // explanation, 00 the count of readings, 01 the length of "T", and the last 00 the empty
    // author.
    auto row = cfg::ImageLevel::DeserializeImageLevel(buf);
    EXPECT_EQ(row.Id, 3);
    EXPECT_EQ(row.Answer, "a b");  // stored exactly as read
    EXPECT_TRUE(row.Pinyin.empty());
    EXPECT_EQ(row.Type, "T");
    EXPECT_EQ(row.Author, "");
    // All 11 bytes are used up. A row that read too few or too many would make the next row in a
    // table start in the wrong place.
    EXPECT_EQ(buf.Remaining(), 0u);
}

TEST(TableRecords, VectorReadsTwoFloats) {
    // Each float is four bytes, lowest first: 00 00 C0 3F is 0x3FC00000, or 1.5, and 00 00 80 BF
    // is 0xBF800000, or -1.
    cfg::ByteBuf buf(Bytes{0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x80, 0xBF});
    auto v = cfg::Vector2::DeserializeVector2(buf);
    EXPECT_EQ(v.X, 1.5f);
    EXPECT_EQ(v.Y, -1.0f);
}

TEST(Tables, ReadsAllThreeAndResolvesReferences) {
    // The main category names the levels out of order and one that does not exist, and the level
    // ids have a gap, so a lookup by row position could not pass for a lookup by id.
    auto files = ThreeTables(Refs({2, 0, 9}), Refs({}), {Level(0), Level(2, {})});
    cfg::Tables tables(files.Loader());
    const auto& main = tables.TbMainCategory().DataList();
    ASSERT_EQ(main.size(), 3u);
    // Compares pointers: the reference leads to the level table's own row, not to a copy of it.
    EXPECT_EQ(main[0].LevelId_Ref, tables.TbImageLevel().GetOrDefault(2));
    EXPECT_EQ(main[1].LevelId_Ref->Id, 0);
    EXPECT_EQ(main[2].LevelId_Ref, nullptr);  // no level 9
    EXPECT_TRUE(tables.TbTestCategory().DataList().empty());
    EXPECT_EQ(tables.TbImageLevel().DataList().size(), 2u);
    // The index is a level id. With two rows, position 2 would be past the end, while id 2 is the
    // second row.
    EXPECT_EQ(tables.TbImageLevel()[2].Pinyin.size(), 0u);
    EXPECT_EQ(tables.TbImageLevel().Get(0).RefWord, "好酒");
    // Two ways to ask for an absent id: Get throws, GetOrDefault returns null for the caller to
    // check.
    EXPECT_THROW(tables.TbImageLevel().Get(9), std::out_of_range);
    EXPECT_EQ(tables.TbImageLevel().GetOrDefault(9), nullptr);
}

// Rows with a text past its field's cap are skipped with one error line each; the others stay.
TEST(Tables, RowsWithOversizedTextsAreSkipped) {
    // The five errors are expected, so they are kept off the test output; the capture below still
    // receives them.
    engine::Log::SetStderrEnabled(false);
    engine::LogCapture log;
    // Starts from a valid row and lets the caller spoil one field, so a skipped row has just one
    // possible cause.
    const auto with = [](std::int32_t id, auto change) {
        cfg::ImageLevel row = Level(id);
        change(row);
        return row;
    };
    // Row 1 is far over its cap and rows 2 to 5 are one over theirs. Row 6 sits exactly at the
    // explanation cap and has to stay, which shows that the limit is inclusive.
    const std::vector<cfg::ImageLevel> levels = {
        Level(0),
        with(1, [](cfg::ImageLevel& r) { r.Answer = std::string(1600000, 'x'); }),
        with(2, [](cfg::ImageLevel& r) { r.Explanation = std::string(cfg::ImageLevel::MaxExplanationBytes + 1, 'x'); }),
        with(3, [](cfg::ImageLevel& r) { r.Pinyin = std::vector<std::string>(cfg::ImageLevel::MaxReadings + 1, "a1"); }),
        with(4, [](cfg::ImageLevel& r) { r.Pinyin[1] = std::string(cfg::ImageLevel::MaxReadingBytes + 1, 'a'); }),
        with(5, [](cfg::ImageLevel& r) { r.Author = std::string(cfg::ImageLevel::MaxAuthorBytes + 1, 'a'); }),
        with(6, [](cfg::ImageLevel& r) { r.Explanation = std::string(cfg::ImageLevel::MaxExplanationBytes, 'x'); }),
    };
    auto files = ThreeTables(Refs({}), Refs({}), levels);
    cfg::Tables tables(files.Loader());
    std::vector<std::int32_t> kept;
    for (const auto& row : tables.TbImageLevel().DataList()) kept.push_back(row->Id);
    // Skipping a row neither ends the load nor disturbs the rows after it: level 6 is still read
    // correctly after five bad ones.
    EXPECT_EQ(kept, (std::vector<std::int32_t>{0, 6}));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    // The messages follow file order and row 0 is good, so errors[i] belongs to row i + 1:
    // errors[2] is about row 3 with 33 readings, and errors[3] about row 4 with a 17-byte reading.
    EXPECT_EQ(errors[0], "[LubanManager] tbimagelevel row 1 (level 1) is skipped: Answer is 1600000 bytes, more than the 96 it may have");
    EXPECT_NE(errors[2].find("Pinyin is 33 readings"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("Pinyin[1] is 17 bytes"), std::string::npos) << errors[3];
}

TEST(Tables, DamagedFilesNameTheTableAndThePlace) {
    struct Case {
        const char* what;
        const char* file;
        Bytes bytes;  // replaces that file; empty Bytes with `remove` drops it
        bool remove;
        const char* expected;
    };
    auto truncated = cfg::EncodeTable(std::vector<cfg::ImageLevel>{Level(0), Level(1)});
    // The last field of the last row is the author "Li", one length byte and two letters, so
    // cutting three bytes removes exactly that field and the reader runs out where its length
    // should be.
    truncated.resize(truncated.size() - 3);
    // Unlike an oversized text, each of these fails the whole load. In the row count case, 03
    // promises three rows but only the ids 1 and 2 follow, so the third one-byte read fails at
    // offset 3. The repeated id is reported at row 1 because rows are counted from 0.
    const Case cases[] = {
        {"missing level table", cfg::Tables::ImageLevelFile, {}, true, "tbimagelevel: the table file is missing"},
        {"missing test table", cfg::Tables::TestCategoryFile, {}, true, "category_tbtestcategory: the table file is missing"},
        {"truncated level table", cfg::Tables::ImageLevelFile, truncated, false, "tbimagelevel: a read of"},
        {"more rows claimed than present", cfg::Tables::MainCategoryFile, {0x03, 0x01, 0x02}, false, "category_tbmaincategory: a read of 1 bytes at offset 3"},
        {"repeated id", cfg::Tables::ImageLevelFile, cfg::EncodeTable(std::vector<cfg::ImageLevel>{Level(4), Level(4)}),
         false, "tbimagelevel: row 1 repeats the level id 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a fresh, valid set for each case, so the damage put in below is the only reason
        // for loading to fail.
        auto files = ThreeTables(Refs({0}), Refs({0}), {Level(0)});
        // The file is already in the map, so the replacement has to be insert_or_assign; emplace
        // would keep the valid buffer and the case would test nothing.
        if (c.remove) files.buffers.erase(c.file);
        else files.buffers.insert_or_assign(c.file, cfg::ByteBuf(c.bytes));
        // Loading happens in the constructor, so the error has to come from there. Reaching
        // ADD_FAILURE means the damage was accepted.
        try {
            cfg::Tables tables(files.Loader());
            ADD_FAILURE() << "no error";
        } catch (const cfg::SerializationException& e) {
            // Looks for a part of the message, since the "a read of" cases leave the sizes and
            // offsets after it open.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Tables, EmptyAndNegativeRowCountsGiveEmptyTables) {
    auto files = ThreeTables(Refs({}), Refs({}), {});
    // A negative row count with no rows after it. It counts as an empty table, not as damage, so
    // the constructor has to return without throwing.
    files.buffers.insert_or_assign(cfg::Tables::TestCategoryFile, cfg::ByteBuf(Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));
    cfg::Tables tables(files.Loader());
    EXPECT_TRUE(tables.TbMainCategory().DataList().empty());
    EXPECT_TRUE(tables.TbTestCategory().DataList().empty());
    EXPECT_TRUE(tables.TbImageLevel().DataList().empty());
}

}  // namespace

}  // namespace game
