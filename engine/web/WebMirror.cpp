/*
 * Works in two directions around the list last sent to the page. Refresh replaces that list and
 * sends it as JSON; Activate looks an id up in it and queues the button's object; ApplyTaps later
 * turns the queue into pointer presses.
 */
#include "engine/web/WebMirror.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
const char* RoleName(AccessibleItem::Role role) {
    switch (role) {
    case AccessibleItem::Role::Field: return "field";
    case AccessibleItem::Role::Button: return "button";
    case AccessibleItem::Role::Text: break;
    }
    return "text";
}
}  // namespace

void WebMirror::Refresh(UiSystem& ui) {
    std::string scene = SceneManager::ActiveSceneName();
    std::vector<AccessibleItem> items = AccessibleTree::Read(ui);
    if (scene == scene_ && items == items_) return;
    nlohmann::json list = nlohmann::json::array();
    for (const AccessibleItem& item : items)
        list.push_back({{"id", static_cast<double>(item.id)}, {"role", RoleName(item.role)}, {"text", item.text}});
    // With the replace handler, invalid UTF-8 in a text becomes a replacement character; the
    // default handler would throw.
    const std::string message = nlohmann::json{{"scene", scene}, {"items", list}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Module.tandleMirror is defined in web/pre.js.
    EM_ASM({ if (Module.tandleMirror) Module.tandleMirror(UTF8ToString($0)); }, message.c_str());
    scene_ = std::move(scene);
    items_ = std::move(items);
}

void WebMirror::Activate(std::uint64_t id) {
    const auto found = std::find_if(items_.begin(), items_.end(), [id](const AccessibleItem& item) { return item.id == id; });
    // Ids that are no longer listed, and items that are not buttons, are ignored.
    if (found != items_.end() && found->role == AccessibleItem::Role::Button) taps_.push_back(found->object);
}

void WebMirror::ApplyTaps(UiSystem& ui) {
    // The queue is emptied before any tap runs, so a tap queued meanwhile waits for the next call.
    for (const ObjectRef<GameObject>& target : std::exchange(taps_, {})) {
        GameObject* object = target.Get();
        // Asked for each tap in turn, because an earlier one may have removed or covered this
        // button.
        if (!AccessibleTree::Tappable(ui, object)) {
            Log::Info("A button of the page's mirror was activated after it went away");
            continue;
        }
        const Vector2 centre = RectTransform::Of(object)->WorldRect().Center();
        ui.PointerDown(centre);
        ui.PointerUp(centre);
    }
}

}  // namespace engine
