#pragma once
// PictureRenderer: draws a PictureComposition at PictureComposition::Width x Height. Emoji are
// Twemoji SVGs drawn as vectors at their final size and angle (crisp at any size); captions use the
// game's Chinese font through fontconfig.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PictureComposition.h"
#include "engine/assets/Picture.h"

namespace cook {

class PictureRenderer {
public:
    static constexpr std::string_view CaptionFontFamily = "Noto Sans CJK SC";

    // `emojiDirectory` holds one <code points>.svg per emoji, as the Twemoji art names them.
    // Throws std::runtime_error when the folder or the caption font is missing.
    explicit PictureRenderer(std::filesystem::path emojiDirectory);

    // The picture as RGBA pixels. Throws PictureCompositionError for an emoji without art.
    engine::Picture Render(const PictureComposition& composition) const;

    // The picture as the bytes of a PNG file. Throws like Render.
    std::vector<std::uint8_t> EncodePng(const PictureComposition& composition) const;

    // The art file of one emoji sequence; throws PictureCompositionError naming the layer if none.
    std::filesystem::path EmojiFile(const PictureCompositionLayer& layer) const;

private:
    std::filesystem::path emojiDirectory_;
};

}  // namespace cook
