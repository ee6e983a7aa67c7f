#pragma once
// PictureRenderer: draws a PictureComposition, at PictureComposition::Width x Height or on a canvas
// of another size (the desktop icons). Emoji are Twemoji SVGs drawn as vectors at their final size
// and angle (crisp at any size); captions use the game's Chinese font through fontconfig.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PictureComposition.h"
#include "engine/assets/Picture.h"

namespace cook {

// The pixels a composition is drawn on. Positions are fractions of the width and height, sizes of
// the height, so a composition keeps its look at any size.
struct PictureCanvas {
    int width = PictureComposition::Width;
    int height = PictureComposition::Height;
    double cornerRadius = 0;  // fraction of the shorter side; the rounded-off corners stay transparent
};

class PictureRenderer {
public:
    static constexpr std::string_view CaptionFontFamily = "Noto Sans CJK SC";

    // `emojiDirectory` holds one <code points>.svg per emoji, as the Twemoji art names them.
    // Throws std::runtime_error when the folder or the caption font is missing.
    explicit PictureRenderer(std::filesystem::path emojiDirectory);

    // The Twemoji art installed beside the cooker, or else the source tree's npm copy.
    static std::filesystem::path DefaultEmojiDirectory();

    // The picture as RGBA pixels. Throws PictureCompositionError for an emoji without art.
    engine::Picture Render(const PictureComposition& composition) const;

    // The picture as the bytes of a PNG file. Throws like Render.
    std::vector<std::uint8_t> EncodePng(const PictureComposition& composition) const;
    std::vector<std::uint8_t> EncodePng(const PictureComposition& composition, const PictureCanvas& canvas) const;

    // The art file of one emoji sequence; throws PictureCompositionError naming the layer if none.
    std::filesystem::path EmojiFile(const PictureCompositionLayer& layer) const;

private:
    std::filesystem::path emojiDirectory_;
};

}  // namespace cook
