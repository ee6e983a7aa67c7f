// tandle-cook's audio step: each clip of content/audio/clips goes to the asset folder at its key with
// its measurements in the log; a clip that does not decode or does not carry its key is refused.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/assets/AssetCatalogue.h"
#include "tables/RunTool.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the real cook tool on a private copy of the valid test content and judges it by exit code,
// output text and the files it leaves. SetUp makes the copy with a clips folder, AddClip puts
// fixture clips there under a chosen name, and Cook runs the tool from root/content to root/out.
// Clips must be added before Cook is called.
class AudioCookTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(TANDLE_BINARY_DIR) / "test-cook-audio" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(TANDLE_FIXTURE_DIR) / "content/valid", root / "content", fs::copy_options::recursive);
        fs::create_directories(root / "content/audio/clips");
    }
    void AddClip(const std::string& fixture, const std::string& name) {
        // The name can differ from the fixture's, which is how a test makes a clip whose title
        // does not match its key. copy_file throws if the name is already taken.
        fs::copy_file(fs::path(TANDLE_FIXTURE_DIR) / "audio" / fixture, root / "content/audio/clips" / name);
    }
    ToolRun Cook() {
        return RunTool("tools/tandle-cook/tandle-cook", {"cook", (root / "content").string(), (root / "out").string()});
    }

    fs::path root;
};

TEST_F(AudioCookTest, ClipsGoToTheirKeysAndTheLogMeasuresEach) {
    AddClip("BGM_Main.ogg", "BGM_Main.ogg");
    AddClip("SFX_Congrats.ogg", "SFX_Congrats.ogg");
    const auto run = Cook();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto catalogue = engine::AssetCatalogue::Load((root / "out").string());
    for (const char* key : {"BGM_Main", "SFX_Congrats"}) {
        const auto* entry = catalogue.Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(entry->file, std::string("Audio/") + key + ".ogg");
        // Equal sizes indicate that the clip was carried over whole and not encoded again.
        EXPECT_EQ(fs::file_size(root / "out" / entry->file), fs::file_size(root / "content/audio/clips" / (std::string(key) + ".ogg")));
    }
    // Only the length is pinned to a number; the peak, loudness and seam values are left open.
    EXPECT_THAT(run.output, HasSubstr("audio BGM_Main: 0.25 s, peak "));
    EXPECT_THAT(run.output, HasSubstr(" LUFS, seam "));
}

TEST_F(AudioCookTest, AClipThatIsNotPlayableOrNotNamedByItsKeyFailsTheCook) {
    struct Case {
        const char* fixture;
        const char* name;
        const char* error;
    };
    // The first clip cannot be decoded. The second decodes well, but its title is SFX_Congrats
    // while its file name makes the key SFX_Win.
    for (const Case& c : {Case{"damaged.ogg", "SFX_PartCorrect.ogg",
                               "audio/clips/SFX_PartCorrect.ogg: not a clip the game can play: not an OGG Vorbis stream"},
                          Case{"SFX_Congrats.ogg", "SFX_Win.ogg",
                               "audio/clips/SFX_Win.ogg: its TITLE is \"SFX_Congrats\", not its key \"SFX_Win\""}}) {
        // Takes away the previous case's clip, so that only the clip added below can fail this
        // cook.
        fs::remove_all(root / "content/audio/clips");
        fs::create_directories(root / "content/audio/clips");
        AddClip(c.fixture, c.name);
        const auto run = Cook();
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_THAT(run.output, HasSubstr(c.error));
        // A failed cook must not leave a catalogue behind. The out folder is not cleared between
        // cases, so one written by the first case would still be found in the second.
        EXPECT_FALSE(fs::exists(root / "out" / engine::AssetCatalogue::FileName)) << c.name;
    }
}

}  // namespace
