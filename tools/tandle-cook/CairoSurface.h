#pragma once
// Owning handles of cairo surfaces and contexts, and the PNG bytes of a surface, for the picture
// drawing code of the cooker.
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>

namespace cook {

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;

// The surface as the bytes of a PNG file; throws std::runtime_error when encoding fails.
std::vector<std::uint8_t> PngBytes(cairo_surface_t* surface);

}  // namespace cook
