// The Debian package built from this build: unpacked into a scratch root, it holds what a desktop
// needs, its game starts from there with a fresh data folder and draws, and lintian finds no errors.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RunCommand.h"
#include "engine/assets/PictureDecoder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Building the package is slow next to the checks, so it happens once for the suite and the tests
// share the unpacked tree through static members. A test may add its own files beside the tree in
// the scratch folder, which is removed as a whole at the end.
class InstalledPackageTest : public ::testing::Test {
protected:
    // One package per test program run, made by cpack from the build and unpacked with dpkg -x.
    static void SetUpTestSuite() {
        // mkdtemp writes the chosen name over the six X's, so it needs this writable string rather
        // than a literal.
        std::string pattern = (fs::temp_directory_path() / "tandle-package-XXXXXX").string();
        scratch_ = ::mkdtemp(pattern.data());
        // Both output streams are kept, since the log is what explains a missing package later.
        const ToolRun pack = RunCommand(std::string(TANDLE_CPACK) + " --config " TANDLE_BINARY_DIR "/CPackConfig.cmake -G DEB -B " + scratch_.string() + "/out 2>&1");
        packLog_ = pack.output;
        // The package is found by its extension, so its version and architecture need not be known
        // here. With no .deb in the folder package_ stays empty, which SetUp turns into a failure.
        for (const auto& entry : fs::directory_iterator(scratch_ / "out"))
            if (entry.path().extension() == ".deb") package_ = entry.path();
        // dpkg -x just extracts the files: it needs no root rights, runs no maintainer scripts and
        // leaves the system's package database alone.
        if (!package_.empty()) RunCommand("dpkg -x " + package_.string() + " " + Root().string());
    }
    static void TearDownTestSuite() { fs::remove_all(scratch_); }

    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on package_
    // being set.
    void SetUp() override { ASSERT_FALSE(package_.empty()) << "cpack made no package:\n"
                                                           << packLog_; }

    static fs::path Root() { return scratch_ / "root"; }

    static fs::path scratch_;
    static fs::path package_;
    static std::string packLog_;
};

fs::path InstalledPackageTest::scratch_;
fs::path InstalledPackageTest::package_;
std::string InstalledPackageTest::packLog_;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, so a missing log or picture shows up in
    // the caller's own checks.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Share of the pixels that differ from the top-left one.
double ShareUnlikeTheCorner(const engine::Picture& picture) {
    const std::uint8_t* pixels = picture.Pixels();
    // Four bytes make one pixel.
    const std::size_t count = picture.ByteSize() / 4;
    std::size_t unlike = 0;
    // Starts at 1 because pixel 0 is the one compared against; a picture of a single colour gives
    // 0.
    for (std::size_t i = 1; i < count; ++i)
        if (!std::equal(pixels, pixels + 4, pixels + 4 * i)) ++unlike;
    return static_cast<double>(unlike) / static_cast<double>(count);
}

TEST_F(InstalledPackageTest, TheInstalledGameStartsWithAFreshDataFolderAndDraws) {
    // Nothing makes this folder beforehand, so the game starts without data from an earlier run.
    const fs::path data = scratch_ / "data";
    const fs::path shot = scratch_ / "first-frame.png";
    const ToolRun run = RunCommand((Root() / "usr/games/tandle").string() + " --headless --frames 30 --data-dir " +
                                   data.string() + " --screenshot " + shot.string() + " 2>&1");
    // The checks below read files this run writes, so there is no point in going on after a
    // failure.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The newline in the expected text pins the end of the path, so a longer path does not match.
    EXPECT_THAT(ReadFile(data / "tandle.log"), HasSubstr("Assets from " + (Root() / "usr/share/tandle").string() + "\n"))
        << "the installed game reads the installed assets, not the build's";
    const std::string png = ReadFile(shot);
    std::string error;
    const auto picture = engine::PictureDecoder::Decode({png.begin(), png.end()}, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
    // Of 540 x 960 = 518400 pixels, more than 25920 must differ from the corner.
    EXPECT_GT(ShareUnlikeTheCorner(*picture), 0.05) << "the first frame is blank";
}

TEST_F(InstalledPackageTest, HoldsTheProgramsAssetsDesktopFilesIconsAndManualPages) {
    const char* const files[] = {
        "usr/games/tandle",
        "usr/bin/tandle-cli",
        "usr/bin/tandle-cook",
        "usr/share/tandle/catalogue.json",
        "usr/share/tandle/Resources/Pinyin/pinyin.txt",
        "usr/share/tandle-cook/twemoji/1f41f.svg",
        "usr/share/applications/tandle.desktop",
        "usr/share/metainfo/tandle.metainfo.xml",
        "usr/share/icons/hicolor/16x16/apps/tandle.png",
        "usr/share/icons/hicolor/48x48/apps/tandle.png",
        "usr/share/icons/hicolor/256x256/apps/tandle.png",
        "usr/share/icons/hicolor/512x512/apps/tandle.png",
        "usr/share/man/man6/tandle.6.gz",
        "usr/share/man/man1/tandle-cli.1.gz",
        "usr/share/man/man1/tandle-cook.1.gz",
        "usr/share/doc/tandle/copyright",
        "usr/share/doc/tandle/changelog.gz",
        "usr/share/doc/tandle/CREDITS.md",
    };
    // Expected rather than asserted, so one run names all the files that are absent.
    for (const char* file : files) EXPECT_TRUE(fs::is_regular_file(Root() / file)) << file;
    const ToolRun depends = RunCommand("dpkg-deb --field " + package_.string() + " Depends");
    // Some names are given without their version suffix; a substring match accepts them with
    // whatever follows in the Depends field.
    for (const char* dependency : {"libsdl2-2.0-0", "libsdl2-image", "libsdl2-ttf", "fontconfig", "fonts-noto-cjk",
                                   "fonts-dejavu-core"})
        EXPECT_THAT(depends.output, HasSubstr(dependency));
}

TEST_F(InstalledPackageTest, TheDesktopEntryAndTheMetainfoValidate) {
    const std::string validators[] = {
        "desktop-file-validate " + (Root() / "usr/share/applications/tandle.desktop").string(),
        // The id is the desktop file's name, as the menu knows it, rather than a reverse domain name.
        "appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info " +
            (Root() / "usr/share/metainfo/tandle.metainfo.xml").string(),
    };
    // A validator that is not installed fails here as well, since the shell then returns a code
    // other than 0.
    for (const std::string& validator : validators) {
        const ToolRun run = RunCommand(validator + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << validator << "\n"
                                   << run.output;
    }
}

TEST_F(InstalledPackageTest, LintianReportsNoErrors) {
    // Warnings may appear in the output without changing the exit code; errors change it.
    const ToolRun run = RunCommand("lintian --fail-on error " + package_.string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
