// tandle-cook sheet: contact sheets of the levels in id order, a page per ContactSheet::PerPage levels,
// named by the first and last id on them; a level whose pictures cannot be drawn is reported and the
// others are still drawn.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

namespace fs = std::filesystem;

ToolRun Sheet(const std::vector<std::string>& args) {
    std::vector<std::string> all{"sheet"};
    all.insert(all.end(), args.begin(), args.end());
    return RunTool("tools/tandle-cook/tandle-cook", all);
}

// Width and height from a PNG file's header; 0 x 0 when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    const auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {word(16), word(20)};
}

class ContactSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(TANDLE_BINARY_DIR) / "test-sheet" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(TANDLE_FIXTURE_DIR) / "content/valid", root / "content", fs::copy_options::recursive);
    }
    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "out")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
};

TEST_F(ContactSheetTest, DrawsTheLevelsOfTheRangeOnAPage) {
    const auto all = Sheet({(root / "content").string(), (root / "out").string()});
    ASSERT_EQ(all.exitCode, 0) << all.output;
    EXPECT_EQ(Pages(), std::vector<std::string>{"sheet_00000-00003.png"});
    const auto [width, height] = PngSize(root / "out/sheet_00000-00003.png");
    EXPECT_GT(width, 2 * 1024 * 0.4 * 2);  // two levels of two pictures side by side
    EXPECT_GT(height, 4 * 768 * 0.4);      // four rows

    fs::remove_all(root / "out");
    const auto range = Sheet({(root / "content").string(), (root / "out").string(), "1", "2"});
    ASSERT_EQ(range.exitCode, 0) << range.output;
    EXPECT_EQ(Pages(), std::vector<std::string>{"sheet_00001-00002.png"});
}

TEST_F(ContactSheetTest, ALevelThatCannotBeDrawnIsReportedAndLeftOut) {
    auto level = nlohmann::json::parse(std::ifstream(root / "content/levels/00003.json"));
    level["puzzle_picture"]["layers"][0]["size"] = 2;
    std::ofstream(root / "content/levels/00003.json") << level.dump(2);
    const auto run = Sheet({(root / "content").string(), (root / "out").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("levels/00003.json: puzzle_picture.layers[0].size"), std::string::npos) << run.output;
    EXPECT_EQ(Pages(), std::vector<std::string>{"sheet_00000-00002.png"});
}

TEST_F(ContactSheetTest, BadUsageIsRefused) {
    EXPECT_EQ(Sheet({(root / "content").string()}).exitCode, 2);
    EXPECT_EQ(Sheet({(root / "content").string(), (root / "out").string(), "x"}).exitCode, 2);
}

}  // namespace
