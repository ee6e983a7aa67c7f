#pragma once
// A runtime with a fake clock, the UI system at a chosen screen size, and helpers to build and poke UI.
#include <string>

#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

struct UiTestRig {
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
    engine::UiSystem& ui = engine::UiSystem::Current();

    // The canvases are laid out for a portrait 1080x1920, as the game's are.
    explicit UiTestRig(engine::Vector2 screen = {1080, 1920}) {
        ui.SetScreenSize(screen);
        ui.SetReferenceResolution({1080, 1920});
    }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        return go;
    }

    // A rectangle with both anchors at `anchor`, the pivot there too, at `position` with `size`.
    static engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(anchor);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(clock.Step());
            runtime.RunFrame();
        }
    }

    void Click(engine::Vector2 at) {
        ui.PointerDown(at);
        ui.PointerUp(at);
    }

    void Click(const engine::GameObject* go) { Click(engine::RectTransform::Of(go)->WorldRect().Center()); }
};
