// What a player hears, through SDL_mixer and SDL's "disk" audio driver, which writes everything the
// mixer plays to a file in real time: the game's own clips, the menu, entering play, a partly right
// guess and a win, with the music and effect switches in each combination that matters. Sound is
// measured as RMS over 100 ms windows of the written samples.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <cstdlib>

#include "AudioFixture.h"
#include "play/PlayFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "game/Managers/BGMManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/SFXManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/UI/Panels/HelpPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

constexpr int Rate = 44100;
constexpr std::size_t Window = Rate / 10;  // frames
constexpr double SilentDb = -90;           // below this a window counts as silence
constexpr double HeardDb = -50;            // above this it is clearly sound

class DiskOutputTest : public PlayFixture {
protected:
    DiskOutputTest() {
        RemakeStoreWithClips(folder, store, std::string(TANDLE_SOURCE_DIR) + "/content/audio/clips");
        outputFile = folder.Finish() + "/played.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
        std::string error;
        output = engine::SdlAudioBackend::Open(error);
        EXPECT_NE(output, nullptr) << "SDL's disk audio driver did not open: " << error;
    }
    ~DiskOutputTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Runs frames for this much real time: the disk driver takes samples at the device's pace.
    void PlayFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Runs frames until the condition holds (at most ten seconds of real time): clips load in the
    // background, and a busy machine may take a while.
    template <class Condition>
    void PlayUntil(Condition done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) PlayFor(0.05);
    }

    static bool GameMusicPlays() {
        const engine::AudioSource* source = BGMManager::Instance()->AudioSource();
        return source && source->IsPlaying() && BGMManager::Instance()->IsGameBGMMode();
    }

    // The frame of the output that the device has reached (everything before it was mixed earlier).
    std::size_t FramesWritten() const { return std::filesystem::file_size(outputFile) / 4; }

    // With the effects on, runs frames until the effect's clip has loaded (its first play waits for
    // it, and a busy machine may take a while); the output frame then reached.
    std::size_t PlayUntilLoaded(bool effects, const std::string& key) {
        if (effects) PlayUntil([&] { return SFXManager::Instance()->IsCached(key); });
        return FramesWritten();
    }

    struct Run {
        std::size_t partlyRightAt = 0, wonAt = 0;              // output frames at the two guesses
        std::size_t partlyRightLoadedAt = 0, wonLoadedAt = 0;  // and when their clips had loaded
        std::vector<double> windowsDb;                         // RMS of each 100 ms window
    };

    // The menu, then play: a partly right guess, a pause that outlasts its sound, then the answer.
    Run MenuPlayAndWin(bool music, bool effects) {
        SettingsManager::Instance()->SetBGMEnabled(music);
        SettingsManager::Instance()->SetSFXEnabled(effects);
        Run run;
        PlayFor(0.3);
        GamePlayManager& play = Start();
        if (music) PlayUntil(GameMusicPlays);
        PlayFor(1.0);
        run.partlyRightAt = FramesWritten();
        EXPECT_TRUE(Guess(play, u"好吃好喝"));
        run.partlyRightLoadedAt = PlayUntilLoaded(effects, SFXManager::PartCorrectKey);
        PlayFor(2.2);
        run.wonAt = FramesWritten();
        EXPECT_TRUE(Guess(play, u"好久不见"));
        run.wonLoadedAt = PlayUntilLoaded(effects, SFXManager::WinKey);
        PlayFor(1.2);
        output.reset();  // closes the device and its file
        run.windowsDb = WindowLevels();
        return run;
    }

    std::vector<double> WindowLevels() const {
        std::ifstream in(outputFile, std::ios::binary);
        std::vector<std::int16_t> samples((std::filesystem::file_size(outputFile)) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        std::vector<double> levels;
        for (std::size_t start = 0; start + 2 * Window <= samples.size(); start += 2 * Window) {
            double sum = 0;
            for (std::size_t i = start; i < start + 2 * Window; ++i) sum += std::pow(samples[i] / 32768.0, 2);
            const double rms = std::sqrt(sum / (2.0 * Window));
            levels.push_back(rms > 0 ? 20 * std::log10(rms) : -200);
        }
        return levels;
    }

    // Windows [first, last) by output frames, clipped to what was written.
    static std::vector<double> Between(const Run& run, std::size_t fromFrame, std::size_t toFrame) {
        const std::size_t first = (fromFrame + Window - 1) / Window;
        const std::size_t last = std::min(toFrame / Window, run.windowsDb.size());
        return first < last ? std::vector<double>(run.windowsDb.begin() + static_cast<long>(first),
                                                  run.windowsDb.begin() + static_cast<long>(last))
                            : std::vector<double>{};
    }

    // A clip of the game's own effects, decoded or in the streamed form music plays in.
    static std::shared_ptr<const engine::AudioClip> EffectClip(bool streamed) {
        std::ifstream in(std::string(TANDLE_SOURCE_DIR) + "/content/audio/clips/SFX_PartCorrect.ogg", std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        auto clip = engine::AudioClip::DecodeOggVorbis(bytes, error);
        EXPECT_NE(clip, nullptr) << error;
        if (!clip || !streamed) return clip;
        return std::make_shared<const engine::AudioClip>(clip->Name(), clip->SampleRate(), clip->Channels(),
                                                         clip->FrameCount(), std::move(bytes));
    }

    std::vector<std::int16_t> WrittenSamples() const {
        std::ifstream in(outputFile, std::ios::binary);
        std::vector<std::int16_t> samples(std::filesystem::file_size(outputFile) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        return samples;
    }

    std::string outputFile;
    std::unique_ptr<engine::SdlAudioBackend> output;
};

using ::testing::Each;
using ::testing::Gt;
using ::testing::Lt;
using ::testing::Contains;
using ::testing::Not;
using ::testing::IsEmpty;

TEST_F(DiskOutputTest, TheGameMusicPlaysOnWithoutAGapThroughGuessesAndTheWin) {
    ASSERT_NE(output, nullptr);
    const Run run = MenuPlayAndWin(true, true);
    const auto played = Between(run, run.partlyRightAt - Rate / 2, run.windowsDb.size() * Window);
    ASSERT_THAT(played, Not(IsEmpty()));
    EXPECT_THAT(played, Each(Gt(HeardDb)));
}

TEST_F(DiskOutputTest, WithTheMusicOffOnlyTheEffectsAreHeardEachAfterItsGuess) {
    ASSERT_NE(output, nullptr);
    const Run run = MenuPlayAndWin(false, true);
    EXPECT_THAT(Between(run, 0, run.partlyRightAt), Each(Lt(SilentDb)));
    EXPECT_THAT(Between(run, run.partlyRightAt, run.partlyRightLoadedAt + Rate), Contains(Gt(HeardDb)));
    // The partly-right sound lasts 1.4 s from its clip's load; the win comes 2.2 s after that.
    EXPECT_THAT(Between(run, run.partlyRightLoadedAt + 19 * Rate / 10, run.wonAt), Each(Lt(SilentDb)));
    EXPECT_THAT(Between(run, run.wonAt, run.wonLoadedAt + Rate), Contains(Gt(HeardDb)));
}

TEST_F(DiskOutputTest, WithBothSwitchesOffNothingIsHeard) {
    ASSERT_NE(output, nullptr);
    const Run run = MenuPlayAndWin(false, false);
    ASSERT_GT(run.windowsDb.size(), 30u);
    EXPECT_THAT(run.windowsDb, Each(Lt(SilentDb)));
}

// Buttons are heard outside the menu too: a gameplay button confirms, a panel's close button cancels.
TEST_F(DiskOutputTest, AGameplayButtonClicksToConfirmAndACloseButtonToCancel) {
    ASSERT_NE(output, nullptr);
    SettingsManager::Instance()->SetBGMEnabled(false);
    UserProgressManager::Instance()->MarkGuideCompleted();  // no tutorial panel under the help panel
    Start();
    PlayFor(0.5);
    const std::size_t helpAt = FramesWritten();
    engine::GameObject* help = engine::GameObject::Find("Canvas/SafeArea/Board/HUD/HelpButton");
    ASSERT_NE(help, nullptr);
    help->GetComponent<engine::Button>()->OnClick.Invoke();
    const std::size_t confirmLoadedAt = PlayUntilLoaded(true, SFXManager::ConfirmKey);
    PlayFor(2.5);
    const std::size_t closeAt = FramesWritten();
    auto* panel = dynamic_cast<HelpPanel*>(PanelManager::Instance()->GetTopPanel());
    ASSERT_NE(panel, nullptr);
    panel->BoundParts().closeButton->OnClick.Invoke();
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    const std::size_t cancelLoadedAt = PlayUntilLoaded(true, SFXManager::CancelKey);
    PlayFor(1.0);
    output.reset();
    Run run;
    run.windowsDb = WindowLevels();
    EXPECT_THAT(Between(run, 0, helpAt), Each(Lt(SilentDb)));
    EXPECT_THAT(Between(run, helpAt, confirmLoadedAt + Rate / 2), Contains(Gt(HeardDb)));
    EXPECT_THAT(Between(run, confirmLoadedAt + 3 * Rate / 2, closeAt), Each(Lt(SilentDb)));  // the click is short
    EXPECT_THAT(Between(run, closeAt, cancelLoadedAt + Rate / 2), Contains(Gt(HeardDb)));
}

// The mixer cannot change a playing channel's loops: a loop turned off must still end the clip after
// its current pass, or a menu track would loop on through play. The same holds for a streamed clip.
TEST_F(DiskOutputTest, ALoopTurnedOffEndsThePlayingClipAfterItsPass) {
    ASSERT_NE(output, nullptr);
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "decoded");
        const auto clip = EffectClip(streamed);
        ASSERT_NE(clip, nullptr);
        auto* source = engine::GameObject::Create("Looping")->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
        const auto started = std::chrono::steady_clock::now();
        PlayFor(clip->Seconds() * 2.5);
        EXPECT_TRUE(source->IsPlaying()) << "looping";
        source->SetLoop(false);
        const double into = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double left = clip->Seconds() - std::fmod(into, clip->Seconds());
        if (left > 0.4) {  // a busy machine may have reached the pass's end already
            PlayFor(0.2);
            EXPECT_TRUE(source->IsPlaying()) << "the current pass plays to its end";
        }
        PlayFor(clip->Seconds() + 0.3);
        EXPECT_FALSE(source->IsPlaying()) << "ended after its pass";
        EXPECT_FALSE(source->StoppedAtDamage()) << "a clean end";
    }
}

// A streamed clip is heard sample for sample as its decoded form, and a looping one runs into its
// next pass with no gap and no click at the seam.
TEST_F(DiskOutputTest, AStreamedClipSoundsAsItsSamplesAndLoopsWithoutAGap) {
    ASSERT_NE(output, nullptr);
    const auto decoded = EffectClip(false);
    const auto streamed = EffectClip(true);
    ASSERT_NE(streamed, nullptr);
    SettingsManager::Instance()->SetBGMEnabled(false);  // the menu's music is not heard over it
    auto* source = engine::GameObject::Create("Looping")->AddComponent<engine::AudioSource>();
    source->SetClip(streamed);
    source->SetLoop(true);
    source->Play();
    PlayFor(decoded->Seconds() * 2.4);
    output.reset();
    const std::vector<std::int16_t> written = WrittenSamples();
    const std::vector<std::int16_t>& samples = decoded->Samples();
    const auto heard = std::find_if(written.begin(), written.end(), [](std::int16_t s) { return s != 0; });
    const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(heard, written.end());
    const auto start = static_cast<std::size_t>(heard - written.begin());
    const auto offset = static_cast<std::size_t>(first - samples.begin());
    const std::size_t compared = std::min(written.size() - start, 2 * samples.size());
    ASSERT_GT(compared, samples.size() + Rate) << "the output reaches past the first seam";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < compared; ++i)
        differing += written[start + i] != samples[(offset + i) % samples.size()];
    EXPECT_EQ(differing, 0u) << "of " << compared << " samples";
}

// Music damaged partway (a page's bytes overwritten) plays up to the damage, then stops with the
// reason logged, and its source tells it stopped at damage (so the music player skips the track from
// then on), also after another clip has started since.
TEST_F(DiskOutputTest, AStreamedClipDamagedPartwayStopsThereWithTheReason) {
    ASSERT_NE(output, nullptr);
    SettingsManager::Instance()->SetBGMEnabled(false);
    std::ifstream in(std::string(TANDLE_SOURCE_DIR) + "/content/audio/clips/BGM_Main.ogg", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto whole = engine::AudioClip::LoadOggVorbis(bytes, error);
    ASSERT_NE(whole, nullptr) << error;
    ASSERT_TRUE(whole->IsStreamed());
    // Some 3 s in at the file's bitrate (a little less past its headers); the clip lasts far longer.
    const std::size_t at = static_cast<std::size_t>(3 * static_cast<double>(bytes.size()) / whole->Seconds());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8000), std::uint8_t(0x55));
    const auto damaged = engine::AudioClip::LoadOggVorbis(bytes, error);
    ASSERT_NE(damaged, nullptr) << error;
    auto* source = engine::GameObject::Create("Damaged")->AddComponent<engine::AudioSource>();
    source->SetClip(damaged);
    source->Play();
    PlayFor(1.0);
    EXPECT_TRUE(source->IsPlaying()) << "before the damage";
    PlayUntil([&] { return !source->IsPlaying(); });
    EXPECT_FALSE(source->IsPlaying()) << "stopped at the damage";
    output->PlayOneShot(EffectClip(false), 1);
    EXPECT_TRUE(source->StoppedAtDamage());
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                Contains(::testing::AllOf(::testing::HasSubstr("BGM_Main"), ::testing::HasSubstr("damaged audio data"))));
}

// A streamed clip whose file claims more frames than it decodes to, cleanly: what is there plays, on
// every pass of a loop, with one warning and no error, and its end counts as no damage.
TEST_F(DiskOutputTest, AStreamedClipShorterThanItsFileSaysPlaysWhatIsThereWithOneWarning) {
    ASSERT_NE(output, nullptr);
    SettingsManager::Instance()->SetBGMEnabled(false);
    const auto whole = EffectClip(true);
    ASSERT_NE(whole, nullptr);
    const auto claimed = std::make_shared<const engine::AudioClip>(whole->Name(), whole->SampleRate(), whole->Channels(),
                                                                   whole->FrameCount() * 2, whole->Encoded());
    auto* source = engine::GameObject::Create("Short")->AddComponent<engine::AudioSource>();
    source->SetClip(claimed);
    source->SetLoop(true);
    source->Play();
    PlayFor(whole->Seconds() * 2.5);
    EXPECT_TRUE(source->IsPlaying()) << "looping over what there is";
    source->SetLoop(false);
    PlayUntil([&] { return !source->IsPlaying(); });
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->StoppedAtDamage());
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    EXPECT_EQ(std::ranges::count_if(warnings, [](const std::string& w) { return w.find("ends after") != std::string::npos; }), 1)
        << ::testing::PrintToString(warnings);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), Not(Contains(::testing::HasSubstr("[Audio]"))));
}

}  // namespace
}  // namespace game
