/*
 * Lays a string out into character quads and coloured runs and emits one draw command per visible
 * run. Queries and painting both end in LayoutFor, which keeps a single cached layout: queries
 * pass the transform's local rectangle, painting the one in its context. Setters just store
 * values, and the key comparison on the next request notices the change.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "engine/text/TextMetrics.h"

namespace engine {

void Text::SetText(std::string text) { text_ = std::move(text); }

const TextLayout& Text::LayoutFor(const Rect& rect) {
    LayoutKey key{text_, style_, richText_, rect, TextMetrics::Generation()};
    // The key holds the metrics generation too, so a change of metrics rebuilds the layout even
    // when text and rectangle are the same.
    if (!layoutKey_ || !(*layoutKey_ == key)) {
        layout_ = TextLayout::Build(RichText::Parse(text_, richText_), style_, rect, TextMetrics::Current());
        layoutKey_ = std::move(key);
    }
    return layout_;
}

const TextLayout& Text::Layout() {
    const RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->LocalRect() : Rect{});
}

void Text::ForceMeshUpdate() {
    // With no key the next request cannot match, so unchanged text is parsed again as well.
    layoutKey_.reset();
    Layout();
}

int Text::CharacterCount() { return static_cast<int>(Layout().Quads().size()); }

Rect Text::CharQuad(int index) {
    const auto& quads = Layout().Quads();
    if (index < 0 || index >= static_cast<int>(quads.size()))
        throw std::out_of_range(fmt::format("字符索引 {0} 超出范围，文本字符数量为 {1}", index, quads.size()));
    return quads[static_cast<std::size_t>(index)];
}

Vector2 Text::GetCharWorldCenter(int index) {
    const Rect quad = CharQuad(index);
    const RectGeometry g = rectTransform()->Geometry();
    const Vector2 a = g.ToWorld(quad.min), b = g.ToWorld(quad.Max());
    return (a + b) * 0.5f;
}

Vector2 Text::PreferredSize() { return Layout().PreferredSize(); }

void Text::Paint(PaintContext& ctx) {
    const Color base = DrawColor(ctx);
    const TextLayout& layout = LayoutFor(ctx.geometry.rect);
    // A size of 36 at vertical scale 0.5 draws at 18 pixels; a size that rounds to zero draws
    // nothing.
    const int pixels = static_cast<int>(std::lround(style_.fontSize * ctx.geometry.scale.y));
    if (pixels <= 0) return;
    for (const TextRun& run : layout.Runs()) {
        Color color = run.color ? *run.color : base;
        // A mark-up colour replaces the base colour but still takes its alpha, so coloured runs
        // fade together with the rest.
        if (run.color) color.a *= base.a;
        if (color.a <= 0) continue;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.rect.min = ctx.ToScreen(ctx.geometry.ToWorld(run.baselineStart));
        cmd.color = color;
        cmd.text = run.utf8;
        cmd.fontSize = pixels;
        ctx.list.commands.push_back(std::move(cmd));
    }
}

}  // namespace engine
