#pragma once
// GalleryScene: the developer scene "gallery" that shows every widget: character boxes with pinyin
// and tone marks, rich-text colours, a fill bar, a scrolling list, a grid, the input field with the
// pinyin keyboard, buttons that show a toast and a confetti burst, and a half-transparent group.
// Objects are named for automation scripts (tests/fixtures/ui/gallery.script drives it).
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

struct GalleryScene {
    static constexpr const char* Name = "gallery";
    static constexpr int DefaultListRows = 40;

    static void Build(Scene& scene);
    // The gallery with a list of `listRows` rows; returns its canvas.
    static GameObject* BuildWith(int listRows);
};

}  // namespace engine
