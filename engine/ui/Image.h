#pragma once
// Image: a picture (or, without one, a plain rectangle) in the object's colour. Drawn whole
// (optionally keeping the picture's aspect), 9-sliced by a border in picture pixels, or filled from
// the left by a fill amount 0..1.
#include <memory>

#include "engine/assets/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple,
                      Sliced,
                      Filled };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;  // picture pixels (= canvas units)
    };

    const std::shared_ptr<const Picture>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Picture> sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    void SetBorder(Border border) { border_ = border; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    bool ProvidesPreferredSize() const override { return sprite_ != nullptr; }
    Vector2 PreferredSize() override;

protected:
    void Paint(PaintContext& ctx) override;

private:
    void Emit(PaintContext& ctx, const Rect& local, const ScreenRect& source, Color color) const;
    void PaintSliced(PaintContext& ctx, Color color) const;
    Rect AspectFitted(const Rect& local) const;

    std::shared_ptr<const Picture> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
    Border border_;
    bool preserveAspect_ = false;
};

}  // namespace engine
