// tandle-cook icon: the desktop icon at every size of the icon theme, square with transparent
// rounded-off corners; an icon file it cannot draw is refused with its name.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/PictureDecoder.h"
#include "tables/RunTool.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the cook tool as a separate process and judges it by its exit code, its output and the
// files it leaves under root.
class IconCookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests do not meet each other's output; it is emptied
        // first because the build folder outlives a run.
        root = fs::path(TANDLE_BINARY_DIR) / "test-cook-icon" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
    }

    ToolRun Icon(const fs::path& iconFile) {
        return RunTool("tools/tandle-cook/tandle-cook", {"icon", iconFile.string(), (root / "icons").string()});
    }

    fs::path root;
};

std::uint8_t AlphaAt(const engine::Picture& picture, int x, int y) {
    // Rows follow one another without padding, four bytes to a pixel with alpha last. In a picture
    // 16 wide, x = 15 and y = 15 give (15 * 16 + 15) * 4 + 3 = 1023, the last of its 1024 bytes.
    return picture.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) +
                             static_cast<std::size_t>(x)) * 4 + 3];
}

TEST_F(IconCookTest, TheGamesIconAtEveryThemeSizeWithRoundedCorners) {
    const auto run = Icon(fs::path(TANDLE_SOURCE_DIR) / "packaging/tandle-icon.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        // For size 48 the path ends in 48x48/apps/tandle.png, the layout of an icon theme.
        std::ifstream in(root / "icons" / (std::to_string(size) + "x" + std::to_string(size)) / "apps/tandle.png",
                         std::ios::binary);
        std::string error;
        const auto picture = engine::PictureDecoder::Decode({std::istreambuf_iterator<char>(in), {}}, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->Width(), size);
        EXPECT_EQ(picture->Height(), size);
        const int last = size - 1;
        // The list's first element is a written-out std::pair, which fixes the type for the
        // others.
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_LT(AlphaAt(*picture, x, y), 32) << "corner " << x << "," << y << " (at most a smoothed edge)";
        // A point on the middle column a tenth down from the top: (8, 1) at size 16, (256, 51) at
        // size 512. It must be fully opaque, so a picture that is transparent all over does not
        // pass on its corners alone.
        EXPECT_EQ(AlphaAt(*picture, size / 2, size / 10), 255) << "inside the rounded square";
    }
}

TEST_F(IconCookTest, AnIconFileItCannotDrawIsRefusedWithItsName) {
    struct Case {
        const char* what;
        const char* text;   // nullptr: no file at all
        const char* expected;
    };
    // 1e999 is well-formed JSON but beyond the largest double, about 1.8e308, and is expected to
    // be refused like broken syntax. In the last case the message must point to the exact field,
    // counting layers from 0.
    const Case cases[] = {
        {"missing file", nullptr, "cannot open the file"},
        {"not JSON", "{\"background\": ", "not valid JSON"},
        {"a number past a double", R"({"background": "#FFFFFF", "layers": [{"emoji": "🍶", "x": 1e999, "y": 0.5, "size": 0.5}]})", "not valid JSON"},
        {"emoji without art", R"({"background": "#FFFFFF", "layers": [{"emoji": "酒", "x": 0.5, "y": 0.5, "size": 0.5}]})", "icon.layers[0].emoji"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = root / "icon.json";
        // The cases share one path, so the file of the case before has to go; without this a case
        // with no text would find old content.
        fs::remove(file);
        if (c.text) std::ofstream(file) << c.text;
        const auto run = Icon(file);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.output, HasSubstr(file.string()));
        EXPECT_THAT(run.output, HasSubstr(c.expected));
        // A refused icon must leave no output folder at all, not even an empty one. As root is
        // shared by the cases, this also shows that none of the earlier ones left anything.
        EXPECT_FALSE(fs::exists(root / "icons"));
    }
}

// What stands in the icon file's place and is no content file is refused unread, in bounded time.
TEST_F(IconCookTest, SomethingOtherThanAFileOfContentIsRefusedUnread) {
    struct Case {
        const char* what;
        // A function per case, as the three things are made in different ways. The assertion in
        // the first needs a function returning void, and on failure it leaves that function alone,
        // not the test.
        std::function<void(const fs::path&)> make;
        const char* expected;
    };
    // The huge file is 64 << 20 = 67108864 bytes, reached by resizing an empty file, so the test
    // need not write that much.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "FIFO"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "folder"},
        {"a huge file", [](const fs::path& p) { std::ofstream{p}.close(); fs::resize_file(p, std::uintmax_t(64) << 20); }, "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = root / "icon.json";
        // remove_all takes a FIFO, a folder or a file alike, whichever the last case left.
        fs::remove_all(file);
        c.make(file);
        // Opening a FIFO that has no writer can block for ever, so timeout ends the tool after 20
        // seconds. It then returns 124, which fails the check for 1 below instead of hanging the
        // test run.
        const auto run = RunCommand("timeout 20 '" + std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cook/tandle-cook' icon '" +
                                    file.string() + "' '" + (root / "icons").string() + "' 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(file.string()));
        EXPECT_THAT(run.output, HasSubstr(c.expected));
        EXPECT_FALSE(fs::exists(root / "icons"));
    }
}

}  // namespace
