/*
 * Turns an image into draw commands. Paint chooses the layout for the image type, and each path
 * ends in Emit, which converts a local rectangle to the screen and queues it as a picture, or as a
 * plain fill without a sprite. Local and source rectangles travel in pairs, so a change to how one
 * is cut needs the same change in the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

Vector2 Image::PreferredSize() {
    return sprite_ ? Vector2{static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())} : Vector2{};
}

// `local` is in the object's local space; `source` in picture pixels with the origin top-left.
void Image::Emit(PaintContext& ctx, const Rect& local, const ScreenRect& source, Color color) const {
    // Drops parts without area, such as the slices of a zero border or an image filled to 0.
    if (local.size.x <= 0 || local.size.y <= 0) return;
    DrawCommand cmd;
    cmd.kind = sprite_ ? DrawCommand::Kind::Picture : DrawCommand::Kind::Fill;
    cmd.rect = ctx.LocalToScreen(local);
    cmd.color = color;
    cmd.picture = sprite_;
    cmd.source = source;
    ctx.list.commands.push_back(std::move(cmd));
}

Rect Image::AspectFitted(const Rect& local) const {
    // A zero height would make one of the divisions below fail, so the rectangle is then used as
    // it is.
    if (!preserveAspect_ || !sprite_ || sprite_->Height() == 0 || local.size.y == 0) return local;
    const float pictureAspect = static_cast<float>(sprite_->Width()) / static_cast<float>(sprite_->Height());
    Vector2 size = local.size;
    // Shrinks the side that is too long: a square picture in a 200 x 100 rectangle gets 100 x 100,
    // centred with 50 free on either side.
    if (size.x / size.y > pictureAspect) size.x = size.y * pictureAspect;
    else size.y = size.x / pictureAspect;
    return {local.Center() - size * 0.5f, size};
}

void Image::Paint(PaintContext& ctx) {
    const Color color = DrawColor(ctx);
    if (color.a <= 0) return;
    const Rect local = ctx.geometry.rect;
    const Vector2 pictureSize = sprite_ ? PreferredSize() : Vector2{};
    switch (type_) {
    case Type::Sliced:
        if (sprite_) return PaintSliced(ctx, color);
        return Emit(ctx, local, {}, color);
    case Type::Filled:
        // Rectangle and source are cut by the same share, so the picture is revealed from the left
        // rather than squeezed: at 0.25, a 200 wide rectangle shows the first 16 pixels of a 64
        // wide picture over 50 units.
        return Emit(ctx, {local.min, {local.size.x * fillAmount_, local.size.y}},
                    {{}, {pictureSize.x * fillAmount_, pictureSize.y}}, color);
    case Type::Simple:
        return Emit(ctx, AspectFitted(local), {{}, pictureSize}, color);
    }
}

// Nine parts: the corners keep their size, the edges stretch along one axis, the middle along both.
void Image::PaintSliced(PaintContext& ctx, Color color) const {
    const Rect local = ctx.geometry.rect;
    const float pw = static_cast<float>(sprite_->Width()), ph = static_cast<float>(sprite_->Height());
    // The cuts along each axis; a border counts as the same number of local units here and of
    // picture pixels below.
    const float dx[4] = {local.min.x, local.min.x + border_.left, local.Max().x - border_.right, local.Max().x};
    const float dy[4] = {local.min.y, local.min.y + border_.bottom, local.Max().y - border_.top, local.Max().y};
    // Picture rows run top-down, so the bottom slice is at the picture's end.
    const float sx[4] = {0, border_.left, pw - border_.right, pw};
    // Runs downwards to match the upward local axis: with a height of 64 and a bottom border of 8,
    // row 0 takes picture rows 56 to 64. That is why the loop passes sy[row + 1] as the upper
    // corner.
    const float sy[4] = {ph, ph - border_.bottom, border_.top, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Emit(ctx, Rect::FromCorners({dx[col], dy[row]}, {dx[col + 1], dy[row + 1]}),
                 ScreenRect::FromCorners({sx[col], sy[row + 1]}, {sx[col + 1], sy[row]}), color);
}

}  // namespace engine
