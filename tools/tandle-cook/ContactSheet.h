#pragma once
// ContactSheet: pages for reviewing levels by eye. Each page holds up to Columns x Rows levels; a
// level is its reference and puzzle pictures side by side under two lines of label (its id, answer,
// readings and type; its reference word and explanation).
#include <cstdint>
#include <string>
#include <vector>

#include "PictureComposition.h"
#include "PictureRenderer.h"

namespace cook {

struct ContactSheetEntry {
    std::string title;     // "1048  好久不见  hao3 jiu3 bu4 jian4  [俗语]"
    std::string subtitle;  // "好酒 · 好酒不见了——谐音…"; cut to the width with "…"
    PictureComposition ref;
    PictureComposition puzzle;
};

class ContactSheet {
public:
    static constexpr int Columns = 2;
    static constexpr int Rows = 4;
    static constexpr std::size_t PerPage = Columns * Rows;

    explicit ContactSheet(const PictureRenderer& renderer) : renderer_(renderer) {}

    // One page of at most PerPage entries, as PNG bytes. Throws like PictureRenderer::Render.
    std::vector<std::uint8_t> PagePng(const std::vector<ContactSheetEntry>& entries) const;

private:
    const PictureRenderer& renderer_;
};

}  // namespace cook
