// One offscreen frame of the widget gallery (a list long enough for about 300 widgets and over 100
// text runs): unchanged since the last frame, with every text changed, and drawn again in full.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/FakeClock.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/gallery/GalleryScene.h"

namespace {

constexpr int ListRows = 120;

// Holds one gallery and what it takes to draw it without a window. The order of the members
// matters: runtime is built from clock, so clock comes first and is destroyed last.
struct GalleryFrame {
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Offscreen();
    engine::DrawList frame;
    std::vector<engine::Text*> texts;
    std::vector<std::string> originals;

    explicit GalleryFrame(int width) {
        engine::UiSystem& ui = engine::UiSystem::Current();
        // The height follows from a 9:16 portrait shape: width 540 gives 960 and width 1080 gives
        // 1920, which is half and exactly the reference resolution set below.
        ui.SetScreenSize({static_cast<float>(width), static_cast<float>(width) * 16 / 9});
        ui.SetReferenceResolution({1080, 1920});
        runtime.Stages().render = [this, &ui] {
            ui.Paint(frame);
            renderer->Draw(frame);
        };
        engine::GalleryScene::BuildWith(ListRows);
        // The first frame runs here, so its one-time work falls outside the timed loops, and the
        // texts are collected after it.
        Run();
        texts = engine::Object::FindObjectsOfType<engine::Text>();
        for (auto* t : texts) originals.push_back(t->GetText());
    }
    // The render stage holds a lambda that captures this. It is cleared while renderer and frame
    // still exist, because members are destroyed only after this body.
    ~GalleryFrame() { runtime.Stages().render = nullptr; }

    void Run() {
        clock.Advance(clock.Step());
        runtime.RunFrame();
    }

    void Report(benchmark::State& state) {
        state.counters["widgets"] = static_cast<double>(engine::Object::FindObjectsOfType<engine::Graphic>().size());
        std::size_t runs = 0;
        // Counts the commands that the last Run left in frame, so it must be called after the
        // timed loop.
        for (const auto& c : frame.commands) runs += c.kind == engine::DrawCommand::Kind::Text ? 1 : 0;
        state.counters["text_runs"] = static_cast<double>(runs);
    }
};

void UnchangedFrame(benchmark::State& state) {
    GalleryFrame gallery(static_cast<int>(state.range(0)));
    for (auto _ : state) gallery.Run();
    gallery.Report(state);
}

void EveryTextChanged(benchmark::State& state) {
    GalleryFrame gallery(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        // The rising number makes each round's text differ from the one before. The suffix goes on
        // the saved original, so "Play" becomes "Play 1" and then "Play 2", never "Play 1 2", and
        // the length stays nearly constant.
        const std::string suffix = " " + std::to_string(++round);
        for (std::size_t i = 0; i < gallery.texts.size(); ++i) gallery.texts[i]->SetText(gallery.originals[i] + suffix);
        gallery.Run();
    }
    gallery.Report(state);
}

void FullRedrawWithCachedText(benchmark::State& state) {
    GalleryFrame gallery(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Invalidate comes before Run, so the draw inside that frame is the one affected, while
        // the texts themselves stay as they were.
        gallery.renderer->Invalidate();
        gallery.Run();
    }
    gallery.Report(state);
}

}  // namespace

BENCHMARK(UnchangedFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryTextChanged)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRedrawWithCachedText)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);
