// tandle-cook's pictures: the cook step writes both pictures of every level at their addresses and
// refuses compositions it cannot draw (file, line and field); preview draws one level.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/PictureDecoder.h"
#include "tables/RunTool.h"

namespace {

namespace fs = std::filesystem;

// Runs the tandle-cook tool on a private copy of the valid fixture content and judges it by its
// exit code, its output and the files it leaves. SetUp builds the copy; a test may then spoil
// levels with SetFirstLayerField, which has to happen before the tool runs. The shared state is
// root: content below it is the input, out takes the cooked result and shots the previews.
class PicturesCookStepTest : public ::testing::Test {
protected:
    // Each test has a folder named after itself. It is emptied first because a catalogue left by
    // an earlier run would fail the check that none is written, and because fs::copy without an
    // overwrite option fails on files that already exist.
    void SetUp() override {
        root = fs::path(TANDLE_BINARY_DIR) / "test-cook-pictures" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(TANDLE_FIXTURE_DIR) / "content/valid", root / "content", fs::copy_options::recursive);
    }

    ToolRun Cook() { return RunTool("tools/tandle-cook/tandle-cook", {"cook", (root / "content").string(), (root / "out").string()}); }

    // Changes one field of a level file's first picture layer, keeping the file's layout.
    void SetFirstLayerField(const char* levelFile, const char* picture, const char* field, nlohmann::json value) {
        const fs::path file = root / "content" / levelFile;
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing below.
        nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
        // Indexing creates what is missing, so a misspelt picture or field name adds a new entry
        // instead of failing.
        level[picture]["layers"][0][field] = std::move(value);
        std::ofstream(file) << level.dump(2);
    }

    // A file that cannot be opened gives an empty vector, not an exception.
    static std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root;
};

TEST_F(PicturesCookStepTest, EveryLevelGetsBothPicturesAtItsAddresses) {
    const auto run = Cook();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string error;
    // The temporary stream lives until the whole statement ends, so its buffer is still valid
    // while the string is built from it.
    const auto catalogue = engine::AssetCatalogue::Parse(
        std::string(std::istreambuf_iterator<char>(std::ifstream(root / "out/catalogue.json").rdbuf()), {}), error);
    ASSERT_TRUE(catalogue) << error;
    for (const char* address : {"img_level_00000_ref", "img_level_00000_puzzle", "img_level_00003_ref", "img_level_00003_puzzle"}) {
        const auto* entry = catalogue->Find(address);
        ASSERT_NE(entry, nullptr) << address;
        EXPECT_EQ(entry->file, std::string("Pictures/") + address + ".png");
        // Decoding the file the entry names proves that the address leads to a real picture, not
        // just to a catalogue line.
        const auto picture = engine::PictureDecoder::Decode(ReadBytes(root / "out" / entry->file), error);
        ASSERT_TRUE(picture) << address << ": " << error;
        EXPECT_EQ(picture->Width(), 1024);
        EXPECT_EQ(picture->Height(), 768);
    }
}

TEST_F(PicturesCookStepTest, CompositionsThatCannotBeDrawnAreReportedAndNoCatalogueIsWritten) {
    // One fault in each of two levels: both must be reported by the same run, so the tool may not
    // stop at the first. The character 酒 is U+9152, hence the 9152.svg in its message.
    SetFirstLayerField("levels/00001.json", "puzzle_picture", "size", 3);
    SetFirstLayerField("levels/00002.json", "ref_picture", "emoji", "酒");

    const auto run = Cook();

    EXPECT_EQ(run.exitCode, 1);
    // dump(2) orders keys by name: "puzzle_picture" of level 1 is on line 6, "ref_picture" of level 2 on line 22.
    EXPECT_NE(run.output.find("levels/00001.json:6: puzzle_picture.layers[0].size: must lie between 0 and 1"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("levels/00002.json:22: ref_picture.layers[0].emoji: \"酒\" is not one emoji of the "
                              "Twemoji art (no 9152.svg)"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(root / "out/catalogue.json"));
}

TEST_F(PicturesCookStepTest, PreviewDrawsOneLevel) {
    // Preview takes the level id, then the output folder, then the content folder; cook takes
    // content before output.
    const auto run = RunTool("tools/tandle-cook/tandle-cook", {"preview", "3", (root / "shots").string(), (root / "content").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(root / "shots/img_level_00003_ref.png"));
    EXPECT_TRUE(fs::exists(root / "shots/img_level_00003_puzzle.png"));

    // 8 is a well-formed id whose level file does not exist, so it ends with 1, while the
    // malformed ids below end with 2.
    const auto missing = RunTool("tools/tandle-cook/tandle-cook", {"preview", "8", (root / "shots").string(), (root / "content").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("levels/00008.json: cannot open the file"), std::string::npos) << missing.output;
    // Ids that are not whole 32-bit numbers are usage errors, not some other level.
    for (const char* id : {"x", "3abc", "99999999999", "-3"})
        EXPECT_EQ(RunTool("tools/tandle-cook/tandle-cook", {"preview", id, (root / "shots").string(), (root / "content").string()})
                      .exitCode,
                  2)
            << id;
}

}  // namespace
