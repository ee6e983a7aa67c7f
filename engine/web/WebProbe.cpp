// What the page can ask the running game (the browser test, and anyone looking in from the browser's
// console): Module.ccall('tandle_probe', 'string', ['string'], ['Canvas/Buttons/MainButton']).
// Called on the page's main thread between frames, where the game runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// Canvas pixels per page pixel: the web host gives the canvas more pixels than its CSS size on dense screens.
float CanvasPixelsPerPagePixel(const engine::UiSystem& ui) {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1) return 1;
    return ui.ScreenSize().x / static_cast<float>(width);
}

// The object at `path` (active objects only) as JSON: its screen rectangle in page (CSS) pixels
// (origin top-left), its text if it shows one, its children's names and whether its centre takes a tap;
// {"found": false} when there is none. Every answer names the active scene.
std::string Probe(const char* path) {
    using nlohmann::json;
    json answer = {{"scene", engine::SceneManager::ActiveSceneName()}, {"found", false}};
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object) return answer.dump();
    answer["found"] = true;
    json children = json::array();
    for (std::size_t i = 0; i < object->ChildCount(); ++i) children.push_back(object->Child(i)->Name());
    answer["children"] = children;
    if (auto* field = object->GetComponent<engine::InputField>()) answer["text"] = field->GetText();
    else if (auto* text = object->GetComponent<engine::Text>()) answer["text"] = text->GetText();
    if (const engine::RectTransform* rect = engine::RectTransform::Of(object)) {
        engine::UiSystem& ui = engine::UiSystem::Current();
        ui.Layout();
        const engine::Rect world = rect->WorldRect();
        const engine::ScreenRect screen = engine::ScreenSpace{ui.ScreenSize().y}.ToScreen(world);
        const float scale = CanvasPixelsPerPagePixel(ui);
        answer["rect"] = {{"x", screen.min.x / scale}, {"y", screen.min.y / scale}, {"w", screen.size.x / scale}, {"h", screen.size.y / scale}};
        engine::GameObject* hit = ui.Raycast(world.Center());
        answer["tappable"] = hit != nullptr && hit->IsChildOf(object);
    }
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tandle_probe(const char* path) {
    static std::string answer;  // valid until the next call; ccall copies it at once
    answer = Probe(path ? path : "");
    return answer.c_str();
}
