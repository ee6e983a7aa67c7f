/*
 * Plays a house ad as one tree of UI objects and reports its course to a listener. Play builds the
 * tree and notes the start time; from then on Update compares the clock with the script, sends the
 * events that are due and redraws through Refresh. The listener pointer doubles as the sign that
 * the showing is still open: Stop clears it and Close moves it out, so code that has called the
 * listener checks it again before going on.
 */
#include "engine/services/ads/HouseAdVideo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr Color Backdrop{0.07f, 0.08f, 0.09f, 1};
constexpr Color Pill{1, 1, 1, 0.16f};
constexpr Color Ink{0.13f, 0.13f, 0.13f, 1};
constexpr Color Muted{0.42f, 0.43f, 0.45f, 1};
constexpr Color Faint{1, 1, 1, 0.55f};

// The object of a rectangle hung from its parent at `anchor` (its pivot too).
GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    // With the anchor as pivot, the offset is the gap between matching edges: TopLeft with {60,
    // -60} puts the box's corner 60 right of and 60 below the parent's.
    return RectTransform::CreateAt(name, parent, anchor, offset, size)->gameObject();
}

Image* Fill(GameObject* go, Color color) {
    Image* image = go->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* Label(GameObject* parent, const std::string& text, float size, Color color, bool wrap = false) {
    return CreateLabel(parent, "Text", text, {.fontSize = size, .color = color, .wrap = wrap});
}

constexpr Vector2 TopLeft{0, 1};
constexpr Vector2 TopRight{1, 1};
constexpr Vector2 Top{0.5f, 1};
constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Bottom{0.5f, 0};

}  // namespace

HouseAdVideo* HouseAdVideo::Play(const HouseAdCreative& creative, Script script,
                                 std::shared_ptr<RewardVideoInteractionListener> listener) {
    UiSystem::Current().SetSelected(nullptr);
    GameObject* root = GameObject::Create(ObjectName);
    Object::DontDestroyOnLoad(root);  // a scene switch behind the video does not cut it short
    root->AddComponent<Canvas>()->SetSortingOrder(SortingOrder);
    RectTransform::Of(root)->Stretch();
    HouseAdVideo* video = root->AddComponent<HouseAdVideo>();
    video->script_ = std::move(script);
    video->listener_ = std::move(listener);
    video->startedAt_ = Time::RealtimeSinceStartup();
    video->Build(creative);
    // Needs the script, the start time and the widgets from Build, so it comes last.
    video->Refresh();
    return video;
}

void HouseAdVideo::Build(const HouseAdCreative& creative) {
    GameObject* root = gameObject();
    RectTransform* backdrop = RectTransform::Create("Backdrop", root);
    backdrop->Stretch();
    Fill(backdrop->gameObject(), Backdrop);  // catches every tap meant for the screen behind

    GameObject* badge = Box("AdBadge", root, TopLeft, {60, -60}, {130, 90});
    Fill(badge, Pill);
    Label(badge, "广告", 38, Color::White());
    // The close button covers 60 to 260 from the right edge, so starting at 290 leaves a gap of
    // 30.
    GameObject* countdown = Box("Countdown", root, TopRight, {-290, -60}, {460, 90});
    Fill(countdown, Pill);
    countdown_ = Label(countdown, "", 40, Color::White());

    closeButton_ = Box("CloseButton", root, TopRight, {-60, -60}, {200, 90});
    Fill(closeButton_, Color::White());
    Label(closeButton_, "关闭 ✕", 40, Ink);
    Button* close = closeButton_->AddComponent<Button>();
    close->Listen(close->OnClick, [this] { Close(); });
    // Stays hidden until EarnReward, so the player cannot close the ad before the reward.
    closeButton_->SetActive(false);

    GameObject* card = Box("Card", root, Centre, {0, 40}, {900, 1180});
    Fill(card, Color::White());
    GameObject* header = Box("Header", card, Top, {}, {900, 420});
    Fill(header, creative.accent);
    Label(Box("Badge", header, Centre, {0, 30}, {860, 160}), creative.badge, 100, Color::White());
    Label(Box("Brand", header, Bottom, {0, 40}, {860, 60}), creative.tagline, 38, Ink);  // 5.8:1 on green, 7:1 on orange
    // Measured down from the card's top, the header ends at 420, the headline spans 470 to 600,
    // the body 620 to 880 and the button 960 to 1110.
    Label(Box("Headline", card, Top, {0, -470}, {820, 130}), creative.headline, 56, Ink, true);
    Label(Box("Body", card, Top, {0, -620}, {800, 260}), creative.body, 44, Muted, true);
    GameObject* action = Box("CallToAction", card, Top, {0, -960}, {620, 150});
    Fill(action, creative.accent);
    Label(action, creative.callToAction, 54, Color::White());
    Button* bar = action->AddComponent<Button>();
    bar->Listen(bar->OnClick, [this] {
        if (listener_) listener_->OnAdVideoBarClick();
    });

    GameObject* track = Box("Progress", root, Bottom, {0, 230}, {900, 18});
    Fill(track, Pill);
    RectTransform* fill = RectTransform::Create("Fill", track);
    fill->Stretch();
    progress_ = Fill(fill->gameObject(), creative.accent);
    progress_->SetType(Image::Type::Filled);
    progress_->SetRaycastTarget(false);
    Label(Box("Caption", root, Bottom, {0, 130}, {900, 70}), "看完视频即可获得奖励", 36, Faint);
}

double HouseAdVideo::Elapsed() const { return Time::RealtimeSinceStartup() - startedAt_; }

int HouseAdVideo::SecondsLeft() const {
    // With 5 seconds and 1.2 elapsed, 3.8 rounds up to 4; at 6.5 elapsed the result of -1 is
    // raised to 0.
    return std::max(0, static_cast<int>(std::ceil(script_.seconds - Elapsed())));
}

void HouseAdVideo::Update() {
    UiBehaviour::Update();
    if (!listener_) return;
    if (!shown_) {
        // Events start here and not in Play, so Play's caller has the returned pointer before the
        // first one.
        shown_ = true;
        if (script_.failOnShow) {
            listener_->OnVideoError();
            return Close();
        }
        listener_->OnAdShow();
        if (!listener_) return;  // disposed of by the listener
    }
    // Tested before the reward, so a late frame cannot earn it: a 5-second script skips from 2.5
    // on, even if the next frame comes at 5.2.
    if (!rewarded_ && script_.closeBeforeReward && Elapsed() >= script_.seconds / 2) {
        listener_->OnVideoSkip();
        return Close();
    }
    if (!rewarded_ && Elapsed() >= script_.seconds) EarnReward();
    Refresh();
}

void HouseAdVideo::EarnReward() {
    rewarded_ = true;
    const auto listener = listener_;  // the listener may dispose of the video while it is called
    listener->OnVideoComplete();
    // A listener that stopped the video during OnVideoComplete has cleared listener_, so no reward
    // follows.
    if (listener_) listener->OnRewardArrived(true, 0, script_.extraInfo);
    if (listener_) closeButton_->SetActive(true);
}

void HouseAdVideo::Refresh() {
    countdown_->SetText(rewarded_ ? "已获得奖励" : std::to_string(SecondsLeft()) + " 秒后可获得奖励");
    // A length of zero counts as full, which avoids dividing by it; 1.2 of 5 seconds gives 0.24.
    const double share = script_.seconds > 0 ? Elapsed() / script_.seconds : 1;
    progress_->SetFillAmount(static_cast<float>(share));
}

void HouseAdVideo::Close() {
    auto listener = std::move(listener_);  // nothing more is reported, whatever the listener does
    Stop();
    // Comes last, when the video is already switched off, and touches no member afterwards. The
    // pointer is null if the listener called Stop during OnVideoError, and then OnAdClose is not
    // sent.
    if (listener) listener->OnAdClose();
}

void HouseAdVideo::Stop() {
    listener_.reset();
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}

}  // namespace engine
