// The panel stack over the real UI: the order of the panels' steps, the mask beneath the top panel,
// background clicks, results, and the reuse of each panel's one object.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/Base/BasePanelWithResult.h"
#include "game/Managers/PanelManager.h"
#include "game/Scenes/PanelLayer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/UiTestRig.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Shared by all the panels, so steps of different panels fall into one sequence; the fixture's
// constructor empties it for each test.
std::vector<std::string> steps;  // "<panel> <step>", in order

// Notes the calls the stack makes on a panel, under the name of its object. Enter is noted after
// the base class has done its part and exit before it.
class RecordingPanel : public BasePanel {
public:
    void OnPause() override { steps.push_back(Name() + " pause"); }
    void OnResume() override { steps.push_back(Name() + " resume"); }
    void OnEnter() override {
        BasePanel::OnEnter();
        steps.push_back(Name() + " enter");
    }
    void OnExit() override {
        steps.push_back(Name() + " exit");
        BasePanel::OnExit();
    }
};

class PanelA : public RecordingPanel {};
class PanelB : public RecordingPanel {  // like the level selector: no mask, no dismissal
public:
    bool DismissOnBackgroundClick() const override { return false; }
    PanelMaskType MaskType() const override { return PanelMaskType::None; }
};
class PanelC : public RecordingPanel {  // a mask that does not dismiss
public:
    bool DismissOnBackgroundClick() const override { return false; }
};
class ResultPanel : public BasePanelWithResult<bool> {
public:
    // Complete is called from inside the panel, as a button handler would; this lets a test give
    // the answer from outside.
    void Answer(bool value) { Complete(value); }
};
// Neither of these two gets a template in the fixture, which is what the test of missing templates
// needs.
class UnknownPanel : public BasePanel {};
class UnknownResultPanel : public BasePanelWithResult<bool> {};

// A template making a full-screen panel object named after its class.
template <class T>
PanelTemplate Template(const char* name) {
    // The lambda keeps just the pointer to the name, so the name must outlive the template; the
    // string literals used here do.
    return PanelTemplate::Of<T>([name](engine::GameObject* parent) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->Stretch();
        return rt->gameObject()->AddComponent<T>();
    });
}

class PanelManagerTest : public ::testing::Test {
protected:
    // The steps are emptied before the layer is built, and one frame is run so that the first test
    // step meets a UI that has been through a frame.
    PanelManagerTest() {
        engine::Log::SetStderrEnabled(false);
        steps.clear();
        // PanelA has two templates on purpose: the later one wins, so its object is called "A2"
        // throughout the tests.
        panels = PanelLayer::Build({Template<PanelA>("A"), Template<PanelB>("B"), Template<PanelC>("C"),
                                    Template<ResultPanel>("Result"), Template<PanelA>("A2")});
        PanelManager::SetCancelSound([this] { ++cancelSounds; });
        rig.Frame();
    }
    ~PanelManagerTest() override {
        // The callback holds this fixture's address and is set on the class, not on an object, so
        // it must be replaced before the fixture is gone.
        PanelManager::SetCancelSound({});
        engine::Log::SetStderrEnabled(true);
    }

    engine::GameObject* Mask() const { return panels->Mask()->gameObject(); }
    bool MaskDirectlyBeneath(const BasePanel* panel) const {
        // Beneath means one place earlier among the siblings: with the mask at index 3 the panel
        // must be at 4. A mask further down, with another panel between, does not count.
        return Mask()->ActiveSelf() && Mask()->SiblingIndex() + 1 == panel->gameObject()->SiblingIndex();
    }
    void ClickBackground() {
        // A panel pushed just before has to be laid out first, or the click would be tested
        // against old rectangles.
        rig.Frame();  // layout
        rig.Click(engine::Vector2{5, 5});
    }

    UiTestRig rig;
    engine::LogCapture log;
    PanelManager* panels = nullptr;
    int cancelSounds = 0;
};

TEST_F(PanelManagerTest, APanelAboveIsSetUpThenPausesTheOneBelowAndTheMaskFollowsTheTop) {
    panels->Push<PanelA>();
    auto* a = static_cast<PanelA*>(panels->GetTopPanel());
    EXPECT_TRUE(MaskDirectlyBeneath(a));
    // The setup function runs before the panel below is paused and before B enters, so a panel is
    // already configured in its OnEnter.
    panels->Push<PanelB>([](PanelB&) { steps.push_back("B setup"); });
    EXPECT_FALSE(Mask()->ActiveSelf());
    // The answer follows the top panel: false while B is on top, true again once A is back.
    EXPECT_FALSE(panels->DismissesOnBackgroundClick());
    panels->Pop();
    EXPECT_TRUE(MaskDirectlyBeneath(a));
    EXPECT_TRUE(panels->DismissesOnBackgroundClick());
    EXPECT_THAT(steps, ElementsAre("A2 enter", "B setup", "A2 pause", "B enter", "B exit", "A2 resume"));
}

TEST_F(PanelManagerTest, PopAllClosesEveryPanelTopFirst) {
    panels->Push<PanelA>();
    panels->Push<PanelC>();
    panels->Push<PanelB>();
    steps.clear();
    panels->PopAll();
    // The panels close one at a time, as by single pops, so C and A are each resumed for a moment
    // before they exit.
    EXPECT_THAT(steps, ElementsAre("B exit", "C resume", "C exit", "A2 resume", "A2 exit"));
    EXPECT_FALSE(Mask()->ActiveSelf());
    // With no panel open the stack reports the default, not the setting of the last panel.
    EXPECT_TRUE(panels->DismissesOnBackgroundClick());
    EXPECT_EQ(panels->GetTopPanel(), nullptr);
    EXPECT_FALSE(panels->IsAnyPanelOpen());
    panels->Pop();  // an empty stack: nothing
    panels->PopAll();
}

TEST_F(PanelManagerTest, ABackgroundClickDismissesOnlyWhereThePanelAllowsIt) {
    panels->Push<PanelC>();
    ClickBackground();
    EXPECT_EQ(panels->GetTopPanel()->Name(), "C");  // not dismissed, no sound
    EXPECT_EQ(cancelSounds, 0);
    panels->Pop();
    panels->Push<PanelA>();
    ClickBackground();
    EXPECT_FALSE(panels->IsAnyPanelOpen());
    EXPECT_EQ(cancelSounds, 1);
    // The closed panel's object is still there, merely inactive, ready for the next push.
    EXPECT_FALSE(panels->gameObject()->FindChild("A2")->ActiveSelf());
}

TEST_F(PanelManagerTest, AClosedPanelObjectIsReusedAndAnOpenOneIsNotPushedTwice) {
    panels->Push<PanelA>();
    BasePanel* first = panels->GetTopPanel();
    panels->Push<PanelA>();
    EXPECT_TRUE(log.Contains("PanelA is already open; it is not opened twice."));
    panels->Pop();
    // One pop empties the stack, which shows the refused push added no second entry.
    EXPECT_FALSE(panels->IsAnyPanelOpen());
    // Counted while the panel is closed; an equal count after the next push means no new object
    // was made.
    const auto children = panels->gameObject()->ChildCount();
    panels->Push<PanelA>();
    EXPECT_EQ(panels->GetTopPanel(), first);
    EXPECT_EQ(panels->gameObject()->ChildCount(), children);
    EXPECT_EQ(first->gameObject()->Name(), "A2");  // of two templates of one class the later wins
}

TEST_F(PanelManagerTest, APanelWithoutATemplateIsNotOpenedAndItsResultIsCancelled) {
    panels->Push<UnknownPanel>();
    EXPECT_FALSE(panels->IsAnyPanelOpen());
    EXPECT_TRUE(log.Contains("No panel template for UnknownPanel in this scene; it is not opened."));
    // The caller still gets a result object, already done and cancelled, so code waiting for it
    // goes on instead of waiting for a panel that never opened.
    const auto result = panels->PushWithResult<UnknownResultPanel, bool>();
    EXPECT_TRUE(result->IsDone());
    EXPECT_TRUE(result->IsCanceled());
    EXPECT_FALSE(panels->IsAnyPanelOpen());
}

TEST_F(PanelManagerTest, ResultsAreDoneOnceWithTheFirstAnswerOrCancelledByAPop) {
    auto cancelled = panels->PushWithResult<ResultPanel, bool>();
    EXPECT_FALSE(cancelled->IsDone());
    panels->Pop();
    EXPECT_TRUE(cancelled->IsDone());
    EXPECT_TRUE(cancelled->IsCanceled());
    // A cancelled bool result reads as false, so IsCanceled is what tells it from a real "no".
    EXPECT_FALSE(cancelled->Result());

    // PanelA lies beneath so that a second pop would be noticed: it would close A2 and fail the
    // last two checks.
    panels->Push<PanelA>();
    auto answered = panels->PushWithResult<ResultPanel, bool>();
    auto* panel = static_cast<ResultPanel*>(panels->GetTopPanel());
    panel->Answer(true);
    panel->Answer(false);  // no result bound any more: no second pop
    EXPECT_TRUE(answered->IsDone());
    EXPECT_FALSE(answered->IsCanceled());
    EXPECT_TRUE(answered->Result());
    ASSERT_NE(panels->GetTopPanel(), nullptr);
    EXPECT_EQ(panels->GetTopPanel()->Name(), "A2");
}

// A routine that opens the result panel and waits for its answer, as the tutorial does.
class Opener : public engine::Component {
public:
    bool finished = false, canceled = false;
    void Open() { StartCoroutine(Wait()); }

private:
    engine::Routine Wait() {
        // The result is a local of the coroutine and lives on across the wait, so it can be asked
        // afterwards how the panel ended.
        auto result = PanelManager::Instance()->PushWithResult<ResultPanel, bool>();
        co_await result->WaitUntilDone();
        finished = true;
        canceled = result->IsCanceled();
    }
};

TEST_F(PanelManagerTest, AWaitingOpenerGoesOnWhenItsPanelIsClosed) {
    auto* opener = engine::GameObject::Create("Opener")->AddComponent<Opener>();
    opener->Open();
    // Two frames go by without an answer, to show that the routine really waits.
    rig.Frame(2);
    EXPECT_FALSE(opener->finished);
    // A click beside the panel counts as a pop, so the waiting routine sees a cancelled result.
    ClickBackground();
    // The routine is resumed by a frame, not from inside the click.
    rig.Frame();
    EXPECT_TRUE(opener->finished);
    EXPECT_TRUE(opener->canceled);
}

}  // namespace
}  // namespace game
