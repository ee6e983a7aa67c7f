// Audio clips: OGG Vorbis decoded with their name, and bytes that are not a playable clip refused
// with the reason, also when loaded from the asset store.
#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipAsset.h"

namespace game {
namespace {

// Feeds byte vectors to the two ways of making a clip: DecodeOggVorbis, which yields samples, and
// LoadOggVorbis, which chooses between samples and keeping the encoded bytes. The decoded clip
// serves as the reference for the loaded one, and input that cannot be played must give null and a
// reason from both. The last test sends a damaged clip through the asset store, where that reason
// must arrive in the error log.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(AudioClipTest, AnOggVorbisClipDecodesWithItsTitleAsItsName) {
    std::string error;
    const auto clip = engine::AudioClip::DecodeOggVorbis(Bytes(ReadBytes(std::string(TANDLE_FIXTURE_DIR) + "/audio/SFX_Congrats.ogg")), error);
    ASSERT_NE(clip, nullptr) << error;
    // Only bytes were passed in, no path, so the name has to come from the stream itself.
    EXPECT_EQ(clip->Name(), "SFX_Congrats");
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 2);
    // The tolerance of 0.01 s is 441 frames at 44100 Hz.
    EXPECT_NEAR(clip->Seconds(), 0.25, 0.01);
}

// Music stays encoded (it is decoded as it plays); a short effect is decoded once.
TEST(AudioClipTest, ALongClipLoadsEncodedForStreamingAndAShortOneDecoded) {
    struct Case {
        std::string file;
        std::string name;
        bool streamed;
    };
    for (const Case& c : {Case{std::string(TANDLE_SOURCE_DIR) + "/content/audio/clips/BGM_Main.ogg", "BGM_Main", true},
                          Case{std::string(TANDLE_FIXTURE_DIR) + "/audio/SFX_Congrats.ogg", "SFX_Congrats", false}}) {
        SCOPED_TRACE(c.file);
        const auto bytes = Bytes(ReadBytes(c.file));
        std::string error;
        const auto decoded = engine::AudioClip::DecodeOggVorbis(bytes, error);
        const auto loaded = engine::AudioClip::LoadOggVorbis(bytes, error);
        ASSERT_NE(decoded, nullptr) << error;
        ASSERT_NE(loaded, nullptr) << error;
        EXPECT_EQ(loaded->IsStreamed(), c.streamed);
        EXPECT_EQ(loaded->Name(), c.name);
        EXPECT_EQ(loaded->FrameCount(), decoded->FrameCount());
        EXPECT_EQ(loaded->SampleRate(), decoded->SampleRate());
        EXPECT_EQ(loaded->Channels(), decoded->Channels());
        // A clip holds its data in one form only: a streamed one has no samples and all its
        // encoded bytes, a decoded one the reverse.
        EXPECT_EQ(loaded->Samples().size(), c.streamed ? 0 : decoded->Samples().size());
        EXPECT_EQ(loaded->Encoded().size(), c.streamed ? bytes.size() : 0);
    }
}

TEST(AudioClipTest, BytesThatAreNotAPlayableClipAreRefusedWithTheReason) {
    const std::string whole = ReadBytes(std::string(TANDLE_FIXTURE_DIR) + "/audio/BGM_Main.ogg");
    // Nothing at all, a correct opening mark with no stream behind it, a real file cut off after
    // 200 bytes, and the full length filled with zeros.
    for (const std::string& bytes : {std::string(), std::string("OggS but nothing after it"), whole.substr(0, 200),
                                     std::string(whole.size(), '\0')}) {
        std::string error;
        EXPECT_EQ(engine::AudioClip::DecodeOggVorbis(Bytes(bytes), error), nullptr) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
        // Emptied so that the second call has to give a reason of its own.
        error.clear();
        EXPECT_EQ(engine::AudioClip::LoadOggVorbis(Bytes(bytes), error), nullptr) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
}

class AudioClipAssetTest : public AudioFixture {
protected:
    // Names the keys whose file is filled from damaged.ogg; the other keys get their real clips.
    void SetUp() override { UseAssets({"SFX_Congrats"}); }
};

TEST_F(AudioClipAssetTest, ADamagedClipFailsItsLoadWithTheFileAndTheReason) {
    auto good = store->LoadAssetAsync<engine::AudioClip>("SFX_ClickConfirm");
    auto damaged = store->LoadAssetAsync<engine::AudioClip>("SFX_Congrats");
    good.WaitForCompletion();
    damaged.WaitForCompletion();
    ASSERT_TRUE(good.Succeeded());
    EXPECT_EQ(good.Result<engine::AudioClip>()->Name(), "SFX_ClickConfirm");
    EXPECT_FALSE(damaged.Succeeded());
    // Exactly one error is allowed, so the good clip, loaded from the same store, must not have
    // logged anything.
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(::testing::AllOf(::testing::HasSubstr("Audio/SFX_Congrats.ogg"),
                                                        ::testing::HasSubstr("not an OGG Vorbis stream"))));
    good.Release();
    damaged.Release();
}

}  // namespace
}  // namespace game
