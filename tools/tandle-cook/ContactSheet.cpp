/*
 * Draws up to eight levels onto one white page and returns it as PNG bytes. PagePng gives each
 * entry a grid cell, writes its title and subtitle with DrawLabel, then has the renderer make both
 * pictures and passes them to DrawPicture, which converts them through Surface and paints them
 * scaled down. Cell and page sizes derive from the picture size and the constants at the top, so a
 * changed scale or gap resizes the page with it.
 */
#include "ContactSheet.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "CairoSurface.h"
#include "engine/text/Utf.h"

namespace cook {

namespace {

constexpr double Scale = 0.4;  // of a level picture on the page
constexpr int PictureWidth = static_cast<int>(PictureComposition::Width * Scale);
constexpr int PictureHeight = static_cast<int>(PictureComposition::Height * Scale);
constexpr int Margin = 16;
constexpr int Gap = 8;  // between the two pictures of a level
constexpr int LabelHeight = 62;
constexpr int CellWidth = 2 * PictureWidth + Gap;
constexpr int CellHeight = LabelHeight + PictureHeight + Margin;
constexpr int PageWidth = Margin + ContactSheet::Columns * (CellWidth + Margin) + Margin;
constexpr int PageHeight = Margin + ContactSheet::Rows * CellHeight;

// The straight RGBA picture as a premultiplied cairo surface.
SurfacePtr Surface(const engine::Picture& picture) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.Width(), picture.Height()));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const std::uint8_t* pixel = picture.Pixels();
    for (int row = 0; row < picture.Height(); ++row) {
        // Rows are addressed by cairo's stride, which may be larger than four bytes per pixel
        // times the width.
        auto* words = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < picture.Width(); ++column, pixel += 4) {
            const std::uint32_t alpha = pixel[3];
            // The + 127 rounds to the nearest value instead of down: channel 255 at alpha 128
            // gives 32767 / 255 = 128.
            const auto pre = [alpha](std::uint8_t channel) { return (channel * alpha + 127) / 255; };
            words[column] = alpha << 24 | pre(pixel[0]) << 16 | pre(pixel[1]) << 8 | pre(pixel[2]);
        }
    }
    // Cairo must be told that the pixels were written behind its back, or it may go on using what
    // it knew of them before.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void DrawPicture(cairo_t* cr, const engine::Picture& picture, double x, double y) {
    const SurfacePtr surface = Surface(picture);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, Scale, Scale);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // The frame is drawn after the restore, in page pixels; under the scale its line would shrink
    // too. The half-pixel offset lets a line of width 1 fill exactly one row or column of pixels.
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, PictureWidth - 1, PictureHeight - 1);
    cairo_stroke(cr);
}

// The text, cut at a character and ended with "…" when it is wider than `width`.
std::string Fitted(cairo_t* cr, const std::string& text, double width) {
    // Measures with the font and size currently set on the context, so DrawLabel has to select
    // both before it calls Fitted.
    const auto wide = [cr, width](const std::string& candidate) {
        cairo_text_extents_t ink;
        cairo_text_extents(cr, candidate.c_str(), &ink);
        return ink.x_advance > width;
    };
    if (!wide(text)) return text;
    // Cutting whole code points keeps the UTF-8 valid. If nothing fits, the result is "…" alone.
    std::u32string characters = engine::Utf8ToUtf32(text);
    while (!characters.empty() && wide(engine::Utf32ToUtf8(characters) + "…")) characters.pop_back();
    return engine::Utf32ToUtf8(characters) + "…";
}

void DrawLabel(cairo_t* cr, const std::string& text, double x, double baseline, double size, bool bold) {
    cairo_select_font_face(cr, std::string(PictureRenderer::CaptionFontFamily).c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, Fitted(cr, text, CellWidth).c_str());
}

}  // namespace

std::vector<std::uint8_t> ContactSheet::PagePng(const std::vector<ContactSheetEntry>& entries) const {
    if (entries.size() > PerPage) throw std::invalid_argument(fmt::format("a contact sheet holds at most {} levels", PerPage));
    const SurfacePtr page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PageWidth, PageHeight));
    const ContextPtr cr(cairo_create(page.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries fill the page row by row: entry 5 lands in column 1, row 2, counted from 0.
        const double x = Margin + static_cast<double>(i % Columns) * (CellWidth + Margin);
        const double y = Margin + static_cast<double>(i / Columns) * CellHeight;
        DrawLabel(cr.get(), entries[i].title, x, y + 24, 24, true);
        DrawLabel(cr.get(), entries[i].subtitle, x, y + 52, 18, false);
        DrawPicture(cr.get(), renderer_.Render(entries[i].ref), x, y + LabelHeight);
        DrawPicture(cr.get(), renderer_.Render(entries[i].puzzle), x + PictureWidth + Gap, y + LabelHeight);
    }
    // A cairo context keeps its first error and ignores later drawing, so one test after the loop
    // covers all calls made on it.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(fmt::format("drawing failed: {}", cairo_status_to_string(cairo_status(cr.get()))));
    cairo_surface_flush(page.get());
    return PngBytes(page.get());
}

}  // namespace cook
