#pragma once
// Text: UTF-8 text with a size, colour, alignment, wrapping and colour mark-up. It lays itself out
// when drawn or asked (again only after its content, style or rectangle changed), one quad per
// character, so the position of any character can be asked for.
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return style_.fontSize; }
    void SetFontSize(float size) { style_.fontSize = size; }
    TextAnchor Alignment() const { return style_.alignment; }
    void SetAlignment(TextAnchor alignment) { style_.alignment = alignment; }
    bool Wrap() const { return style_.wrap; }
    void SetWrap(bool wrap) { style_.wrap = wrap; }
    void SetLineSpacing(float spacing) { style_.lineSpacing = spacing; }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }

    // Lays the text out now, even when inactive, parsing its content again.
    void ForceMeshUpdate();
    int CharacterCount();      // characters shown (mark-up removed)
    Rect CharQuad(int index);  // local space; throws std::out_of_range
    // World centre of the character's quad; throws std::out_of_range with
    // "字符索引 {index} 超出范围，文本字符数量为 {count}" for an index outside the text.
    Vector2 GetCharWorldCenter(int index);

    bool ProvidesPreferredSize() const override { return true; }
    Vector2 PreferredSize() override;
    const TextLayout& Layout();

protected:
    void Paint(PaintContext& ctx) override;

private:
    struct LayoutKey {
        std::string text;
        TextStyle style;
        bool richText;
        Rect rect;
        std::uint64_t metrics;
        bool operator==(const LayoutKey& o) const {
            return text == o.text && style.fontSize == o.style.fontSize && style.alignment == o.style.alignment &&
                   style.wrap == o.style.wrap && style.lineSpacing == o.style.lineSpacing &&
                   richText == o.richText && rect == o.rect && metrics == o.metrics;
        }
    };
    const TextLayout& LayoutFor(const Rect& rect);

    std::string text_;
    TextStyle style_;
    bool richText_ = true;
    std::optional<LayoutKey> layoutKey_;
    TextLayout layout_;
};

}  // namespace engine
