// The effect player over the recording null backend: the switch, the clip cache, failed loads, and
// the click sounds of buttons.
#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "game/Audio/ButtonWithCancelSFX.h"
#include "game/Audio/ButtonWithConfirmSFX.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Playing an effect for the first time starts a load that finishes some frames later, so these
// tests either run frames until a result shows or check at once to prove that no frame was needed.
class EffectsTest : public AudioFixture {
protected:
    // Returns once at least this many have sounded, so an extra one does not fail here; tests that
    // need the exact number compare the whole list afterwards.
    bool OneShotCount(std::size_t count) {
        return FramesUntil([&] { return backend.OneShots().size() >= count; });
    }
    // Counts whole messages equal to the text, not ones that merely contain it.
    std::size_t ErrorCount(const std::string& text) const {
        const auto errors = log.Texts(engine::LogLevel::Error);
        return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), text));
    }
};

TEST_F(EffectsTest, SwitchedOffEffectsNeitherPlayNorLoad) {
    Settings().SetSFXEnabled(false);
    Effects().PlaySFX(SFXManager::WinKey);
    // Read before any frame runs: a load counts from the moment it is requested, so even one just
    // begun would show here.
    EXPECT_EQ(LiveLoads(), 0);
    Frames(3);
    EXPECT_TRUE(backend.OneShots().empty());
    EXPECT_FALSE(Effects().IsCached(SFXManager::WinKey));
}

TEST_F(EffectsTest, TheFirstPlayLoadsAndPlaysWhenLoadedLaterPlaysComeAtOnceFromTheCache) {
    Effects().PlaySFX(SFXManager::ConfirmKey);
    EXPECT_TRUE(backend.OneShots().empty());
    ASSERT_TRUE(OneShotCount(1));
    Effects().PlaySFX(SFXManager::ConfirmKey);
    Effects().PlaySFX(SFXManager::ConfirmKey);  // one-shots overlap
    // No frame has run since the two later plays, so they can only have come straight from the
    // cache: one after loading plus two at once makes three.
    EXPECT_THAT(backend.OneShots(), ElementsAre("SFX_ClickConfirm", "SFX_ClickConfirm", "SFX_ClickConfirm"));
    EXPECT_EQ(LiveLoads(), 1);
}

TEST_F(EffectsTest, OverlappingFirstPlaysOfOneKeyBothSoundAndOneClipIsKept) {
    Effects().PlaySFX(SFXManager::PartCorrectKey);
    Effects().PlaySFX(SFXManager::PartCorrectKey);
    // The cache is still empty at the second call, so it starts its own load; once both have
    // sounded, the duplicate is released and the count falls from 2 to 1.
    EXPECT_EQ(LiveLoads(), 2);
    ASSERT_TRUE(OneShotCount(2));
    EXPECT_EQ(LiveLoads(), 1);
}

TEST_F(EffectsTest, EffectsSwitchedOffWhileTheClipLoadsAreSkippedButTheClipIsKept) {
    Effects().PlaySFX(SFXManager::WinKey);
    Settings().SetSFXEnabled(false);
    // Waits on the cache because no sound will come to wait for: the switch is looked at again
    // when the load completes.
    ASSERT_TRUE(FramesUntil([&] { return Effects().IsCached(SFXManager::WinKey); }));
    EXPECT_TRUE(backend.OneShots().empty());
    Settings().SetSFXEnabled(true);
    Effects().PlaySFX(SFXManager::WinKey);
    EXPECT_THAT(backend.OneShots(), ElementsAre("SFX_Congrats"));
}

class EffectsWithADamagedClipTest : public EffectsTest {
protected:
    void SetUp() override { UseAssets({SFXManager::WinKey}); }
};

TEST_F(EffectsWithADamagedClipTest, AClipThatFailsToLoadIsLoggedNotKeptAndTriedAgainNextTime) {
    const std::string error = "[SFXManager] Failed to load SFX: SFX_Congrats";
    Effects().PlaySFX(SFXManager::WinKey);
    ASSERT_TRUE(FramesUntil([&] { return ErrorCount(error) == 1; }));
    EXPECT_FALSE(Effects().IsCached(SFXManager::WinKey));
    Effects().PlaySFX(SFXManager::WinKey);
    // A second identical error proves that the failure was not remembered and the clip was
    // requested anew.
    ASSERT_TRUE(FramesUntil([&] { return ErrorCount(error) == 2; }));
    EXPECT_TRUE(backend.OneShots().empty());
    EXPECT_EQ(LiveLoads(), 0);
}

TEST_F(EffectsTest, DestroyingThePlayerReleasesEveryCachedClip) {
    Effects().PlaySFX(SFXManager::ConfirmKey);
    Effects().PlaySFX(SFXManager::CancelKey);
    ASSERT_TRUE(OneShotCount(2));
    // Two different keys mean two cached clips, and the count is read only after a frame has let
    // the destruction take effect.
    engine::Object::Destroy(Effects().gameObject());
    Frames();
    EXPECT_EQ(LiveLoads(), 0);
}

// A button with a click-sound component plays its effect on every click, besides its own handler.
template <class Sound>
void ClickTwice(engine::Button*& button, int& ownClicks) {
    engine::GameObject* object = engine::RectTransform::Create("Button")->gameObject();
    button = object->AddComponent<engine::Button>();
    object->AddComponent<Sound>();
    // The handler refers to the caller's counter, so the button must not be clicked once that
    // variable is gone.
    button->Hold(button->OnClick.Subscribe([&ownClicks] { ++ownClicks; }));
    button->OnClick.Invoke();
    button->OnClick.Invoke();
}

TEST_F(EffectsTest, ButtonsPlayTheirClickBesidesTheirOwnHandlers) {
    struct Case {
        void (*click)(engine::Button*&, int&);
        std::string key;
    };
    for (const Case& c : {Case{&ClickTwice<ButtonWithConfirmSFX>, SFXManager::ConfirmKey},
                          Case{&ClickTwice<ButtonWithCancelSFX>, SFXManager::CancelKey}}) {
        // Without this, the two sounds of the confirm case would satisfy the cancel case's wait at
        // once.
        backend.ClearRecords();
        engine::Button* button = nullptr;
        int ownClicks = 0;
        c.click(button, ownClicks);
        ASSERT_TRUE(OneShotCount(2)) << c.key;
        EXPECT_THAT(backend.OneShots(), ElementsAre(c.key, c.key));
        EXPECT_EQ(ownClicks, 2);
    }
}

}  // namespace
}  // namespace game
