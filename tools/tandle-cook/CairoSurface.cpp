/*
 * Encodes a cairo surface as PNG in memory, collecting the output of cairo's stream writer in a
 * vector.
 */
#include "CairoSurface.h"

#include <stdexcept>

#include <fmt/format.h>

namespace cook {

std::vector<std::uint8_t> PngBytes(cairo_surface_t* surface) {
    std::vector<std::uint8_t> png;
    // The lambda captures nothing, so it converts to cairo's C callback; the vector reaches it
    // through the void pointer.
    const auto append = [](void* target, const unsigned char* data, unsigned int length) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(target);
        bytes.insert(bytes.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(fmt::format("PNG encoding failed: {}", cairo_status_to_string(status)));
    return png;
}

}  // namespace cook
