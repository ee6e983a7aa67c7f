/*
 * Draws a composition with cairo: the background first, then the layers in list order, emoji from
 * SVG files through librsvg and captions in a fontconfig font. DrawLayer moves, turns and mirrors
 * the coordinate system beforehand, so DrawEmoji and DrawCaption only have to centre their work on
 * the origin. Render and EncodePng share Draw and part ways after it: one unpacks the surface into
 * RGBA bytes, the other hands it to the PNG encoder. The constructor checks the art folder and the
 * font, so drawing starts only after both were found.
 */
#include "PictureRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

#include "CairoSurface.h"
#include "PictureCompositionError.h"
#include "engine/core/InstallLayout.h"
#include "engine/text/Utf.h"

namespace cook {

namespace {

// An RsvgHandle is a GObject, so it is given up by dropping a reference, not by delete. unique_ptr
// skips the deleter for null, so a failed load needs no special case.
struct SvgRelease {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct ErrorRelease {
    void operator()(GError* e) const { g_error_free(e); }
};
using SvgPtr = std::unique_ptr<RsvgHandle, SvgRelease>;
using ErrorPtr = std::unique_ptr<GError, ErrorRelease>;

constexpr char16_t VariationSelector16 = 0xFE0F;

// Twemoji names its art by the sequence's code points in lower-case hex joined with "-".
std::string ArtName(std::u32string_view codePoints) {
    std::string name;
    // The hex is not padded: U+0039 U+20E3 becomes "39-20e3".
    for (const char32_t codePoint : codePoints)
        name += fmt::format("{}{:x}", name.empty() ? "" : "-", static_cast<std::uint32_t>(codePoint));
    return name;
}

bool CaptionFontInstalled() {
    const std::string family(PictureRenderer::CaptionFontFamily);
    // The pattern has to go through both substitutions before FcFontMatch. A null config means
    // fontconfig's current one.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* matched = nullptr;
    // Fontconfig answers with the closest font it has, so getting a match proves nothing; only an
    // equal family name shows that the caption font itself is there. The matched string belongs to
    // the match pattern, so it is compared before that pattern is destroyed.
    const bool found = match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
                       family == reinterpret_cast<const char*>(matched);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

void SetColour(cairo_t* cr, const PictureCompositionColour& colour) {
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// Draws the emoji's art as vectors into a square of the layer's height centred on the origin.
void DrawEmoji(cairo_t* cr, const PictureCompositionLayer& layer, const std::filesystem::path& art, int height) {
    // One raw pointer serves both calls below. GLib needs it null on entry, and it still is for
    // the second call because a failed load has thrown by then. The ErrorPtr taken after each call
    // frees the message once the exception text has been built.
    GError* rawError = nullptr;
    const SvgPtr svg(rsvg_handle_new_from_file(art.c_str(), &rawError));
    const ErrorPtr loadError(rawError);
    if (!svg) throw PictureCompositionError(layer.sourceFile, layer.field + ".emoji",
                                            fmt::format("cannot read {}: {}", art.string(), loadError->message));
    const double side = layer.size * height;
    const RsvgRectangle square{-side / 2, -side / 2, side, side};
    const bool drawn = rsvg_handle_render_document(svg.get(), cr, &square, &rawError);
    const ErrorPtr drawError(rawError);
    if (!drawn) throw PictureCompositionError(layer.sourceFile, layer.field + ".emoji",
                                              fmt::format("cannot draw {}: {}", art.string(), drawError->message));
}

// Draws the caption on one line whose box (the font's line height) is centred on the origin.
void DrawCaption(cairo_t* cr, const PictureCompositionLayer& layer, int height) {
    const std::string family(PictureRenderer::CaptionFontFamily);
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 1);
    cairo_font_extents_t unitLine;
    cairo_font_extents(cr, &unitLine);
    cairo_set_font_size(cr, layer.size * height / unitLine.height);
    cairo_font_extents_t line;
    cairo_font_extents(cr, &line);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, layer.content.c_str(), &ink);
    // Horizontally the ink is centred: with a bearing of 4 and a width of 200 the text starts at
    // -104, so its ink runs from -100 to 100. Vertically the font's ascent and descent count, not
    // the ink, so the baseline does not shift with the characters used: ascent 60 and descent 20
    // put it at 20, and the line spans -40 to 40.
    cairo_move_to(cr, -ink.x_bearing - ink.width / 2, (line.ascent - line.descent) / 2);
    SetColour(cr, layer.colour);
    cairo_show_text(cr, layer.content.c_str());
}

void DrawLayer(cairo_t* cr, const PictureRenderer& renderer, const PictureCompositionLayer& layer,
               const PictureCanvas& canvas) {
    cairo_save(cr);
    // Cairo applies the latest transform to the drawing first, so the layer is mirrored, then
    // turned, then moved to its centre. In another order the flip would reverse the direction of
    // the turn or mirror the position.
    cairo_translate(cr, layer.x * canvas.width, layer.y * canvas.height);
    cairo_rotate(cr, layer.rotate * std::numbers::pi / 180);  // y points down: positive turns clockwise
    if (layer.flip) cairo_scale(cr, -1, 1);
    // The layer is drawn into a group of its own and blended once with its opacity. Fading the
    // single shapes instead would let overlapping parts of an emoji show through each other.
    cairo_push_group(cr);
    if (layer.kind == PictureCompositionLayer::Kind::Emoji)
        DrawEmoji(cr, layer, renderer.EmojiFile(layer), canvas.height);
    else
        DrawCaption(cr, layer, canvas.height);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.opacity);
    cairo_restore(cr);
}

// Limits drawing to the canvas with its corners rounded; outside stays transparent.
void ClipToRoundedCorners(cairo_t* cr, const PictureCanvas& canvas) {
    // On a 256 x 128 canvas a cornerRadius of 0.25 gives 32 pixels. At 0.5 the arcs on the shorter
    // side meet; a larger fraction would make them overlap.
    const double radius = canvas.cornerRadius * std::min(canvas.width, canvas.height);
    const double right = canvas.width - radius;
    const double bottom = canvas.height - radius;
    cairo_new_sub_path(cr);
    // The four arcs run clockwise from the top right corner, and cairo joins the end of one to the
    // start of the next with a straight line, which forms the edges.
    cairo_arc(cr, right, radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cr, right, bottom, radius, 0, std::numbers::pi / 2);
    cairo_arc(cr, radius, bottom, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, radius, radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
    cairo_clip(cr);
}

SurfacePtr Draw(const PictureRenderer& renderer, const PictureComposition& composition, const PictureCanvas& canvas) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width, canvas.height));
    const ContextPtr cr(cairo_create(surface.get()));
    // The clip is set before the background is painted and outside the save and restore of
    // DrawLayer, so it holds for the background and for the layers alike.
    if (canvas.cornerRadius > 0) ClipToRoundedCorners(cr.get(), canvas);
    SetColour(cr.get(), composition.background);
    cairo_paint(cr.get());
    for (const PictureCompositionLayer& layer : composition.layers) DrawLayer(cr.get(), renderer, layer, canvas);
    // A cairo error sticks to its context and turns later calls into no-ops, so one check at the
    // end covers the drawing calls. It also catches a surface that could not be created, since a
    // context made on it starts out in error.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(fmt::format("drawing failed: {}", cairo_status_to_string(cairo_status(cr.get()))));
    // Pending drawing must reach the pixel memory before StraightRgba reads it directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// Cairo keeps premultiplied native-endian ARGB words; the engine wants straight RGBA bytes.
std::vector<std::uint8_t> StraightRgba(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        // Rows lie stride bytes apart, which may be more than width * 4, so the row offset is
        // counted in bytes before the cast to words.
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < width; ++column) {
            const std::uint32_t word = words[column];
            const std::uint32_t alpha = word >> 24;
            // Undoes the premultiplication, rounding to the nearest value: channel 64 at alpha 128
            // gives (16320 + 64) / 128 = 128. A premultiplied channel is at most its alpha, so the
            // result fits a byte. Alpha 0 has no colour to recover and would divide by zero.
            const auto straight = [alpha](std::uint32_t channel) {
                return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
            };
            rgba.push_back(straight((word >> 16) & 0xFF));
            rgba.push_back(straight((word >> 8) & 0xFF));
            rgba.push_back(straight(word & 0xFF));
            rgba.push_back(static_cast<std::uint8_t>(alpha));
        }
    }
    return rgba;
}

}  // namespace

PictureRenderer::PictureRenderer(std::filesystem::path emojiDirectory) : emojiDirectory_(std::move(emojiDirectory)) {
    if (!std::filesystem::is_directory(emojiDirectory_))
        throw std::runtime_error(fmt::format("emoji art folder {} is missing (run scripts/install-deps.sh)",
                                             emojiDirectory_.string()));
    // Without this check fontconfig would quietly put another font in its place and captions would
    // come out in the wrong face.
    if (!CaptionFontInstalled())
        throw std::runtime_error(fmt::format("caption font \"{}\" is not installed (Debian package fonts-noto-cjk)",
                                             CaptionFontFamily));
}

std::filesystem::path PictureRenderer::DefaultEmojiDirectory() {
    return engine::InstallLayout::Find(TANDLE_INSTALLED_TWEMOJI_DIR, TANDLE_TWEMOJI_DIR, "");
}

std::filesystem::path PictureRenderer::EmojiFile(const PictureCompositionLayer& layer) const {
    const std::u32string sequence = engine::Utf8ToUtf32(layer.content);
    std::u32string withoutSelectors;
    for (const char32_t codePoint : sequence)
        if (codePoint != VariationSelector16) withoutSelectors += codePoint;
    // The sequence as written goes first, because some art names keep the selector. U+2764 U+FE0F
    // tries 2764-fe0f.svg, then 2764.svg. An empty candidate, from empty content or a lone
    // selector, is passed over, as its name would be just ".svg".
    for (const std::u32string& candidate : {sequence, withoutSelectors}) {
        const std::filesystem::path file = emojiDirectory_ / (ArtName(candidate) + ".svg");
        if (!candidate.empty() && std::filesystem::is_regular_file(file)) return file;
    }
    throw PictureCompositionError(
        layer.sourceFile, layer.field + ".emoji",
        fmt::format("\"{}\" is not one emoji of the Twemoji art (no {}.svg)", layer.content, ArtName(sequence)));
}

engine::Picture PictureRenderer::Render(const PictureComposition& composition) const {
    // The default canvas has the very size passed to the Picture below; the two must stay equal
    // for the byte count to fit.
    const SurfacePtr surface = Draw(*this, composition, PictureCanvas{});
    return engine::Picture(PictureComposition::Width, PictureComposition::Height, StraightRgba(surface.get()));
}

std::vector<std::uint8_t> PictureRenderer::EncodePng(const PictureComposition& composition) const {
    return EncodePng(composition, PictureCanvas{});
}

std::vector<std::uint8_t> PictureRenderer::EncodePng(const PictureComposition& composition,
                                                     const PictureCanvas& canvas) const {
    const SurfacePtr surface = Draw(*this, composition, canvas);
    return PngBytes(surface.get());
}

}  // namespace cook
