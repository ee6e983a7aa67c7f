/*
 * Draws compositions with the real emoji art and measures the resulting pixels, then cooks the two
 * pictures of a level to PNG and decodes one back. Most drawing tests put their layers on white
 * through Composition, render them with the one shared Renderer, and count the pixels in an area
 * that are clearly not white. The cooker tests start from a level file parsed anew for each test,
 * so a test may change its copy.
 */
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelPictureCooker.h"
#include "PictureCompositionError.h"
#include "PictureRenderer.h"
#include "engine/assets/PictureDecoder.h"

using cook::PictureComposition;
using cook::PictureCompositionError;
using cook::PictureCompositionLayer;
using cook::PictureRenderer;
using nlohmann::json;

namespace {

// Right and bottom are exclusive: 0, 0, 1024, 768 covers the whole picture.
struct Area {
    int left, top, right, bottom;
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pixel counts once any colour channel falls below 240, so the faintest edges of a shape still
// pass as background. Alpha is not looked at. Pixels are 4 bytes in rows from the top: x 2, y 1 at
// width 1024 starts at byte (1024 + 2) x 4 = 4104.
bool DiffersFromWhite(const engine::Picture& picture, int x, int y) {
    const std::uint8_t* pixel = picture.Pixels() + (static_cast<std::size_t>(y * picture.Width() + x)) * 4;
    return pixel[0] < 240 || pixel[1] < 240 || pixel[2] < 240;
}

int MarkedPixels(const engine::Picture& picture, Area area) {
    int marked = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) marked += DiffersFromWhite(picture, x, y);
    return marked;
}

PictureComposition Composition(const json& layers) {
    return PictureComposition::FromJson(json{{"background", "#FFFFFF"}, {"layers", layers}}, "test.json", "picture");
}

// Built at the first call and then shared by the tests.
const PictureRenderer& Renderer() {
    static const PictureRenderer renderer(TANDLE_TWEMOJI_DIR);
    return renderer;
}

}  // namespace

TEST(PictureRenderer, DrawsEmojiAndCaptionWhereTheyArePlaced) {
    // Sake bottle in the left half (a square of 0.4 x 768 = 307 px around (256, 384)), caption in
    // the right half around (768, 384) with a line height of 154 px.
    const auto picture = Renderer().Render(Composition(json::parse(R"([
        {"emoji": "🍶", "x": 0.25, "y": 0.5, "size": 0.4},
        {"text": "好酒", "x": 0.75, "y": 0.5, "size": 0.2}])")));

    ASSERT_EQ(picture.Width(), 1024);
    ASSERT_EQ(picture.Height(), 768);
    // Half of 307 px is 153, and half of the caption's 154 px is 77. The emoji square thus ends at
    // x 409 and the caption area starts at 618, which leaves the band from 450 to 560 empty.
    const Area emoji{256 - 153, 384 - 153, 256 + 153, 384 + 153};
    const Area caption{768 - 150, 384 - 77, 768 + 150, 384 + 77};
    // The thresholds are loose on purpose of shape, not exact: the square holds 306 x 306 = 93636
    // pixels, of which about a fifth must be marked, and the caption area 46200, of which about a
    // ninth.
    EXPECT_GT(MarkedPixels(picture, emoji), 20000);
    EXPECT_GT(MarkedPixels(picture, caption), 5000);
    EXPECT_EQ(MarkedPixels(picture, {0, 0, 1024, 200}), 0);     // the top band stays background
    EXPECT_EQ(MarkedPixels(picture, {0, 600, 1024, 768}), 0);   // and so does the bottom band
    EXPECT_EQ(MarkedPixels(picture, {450, 200, 560, 600}), 0);  // nothing between the two layers
}

TEST(PictureRenderer, BackgroundOpacityAndFlipAreApplied) {
    const auto background = PictureComposition::FromJson(
        json{{"background", "#204080"}, {"layers", json::array()}}, "test.json", "picture");
    const auto filled = Renderer().Render(background);
    EXPECT_EQ(std::vector<std::uint8_t>(filled.Pixels(), filled.Pixels() + 4),
              (std::vector<std::uint8_t>{0x20, 0x40, 0x80, 0xFF}));

    const auto invisible = Renderer().Render(Composition(json::parse(R"([{"emoji": "🏃", "x": 0.5, "y": 0.5, "size": 0.8, "opacity": 0}])")));
    EXPECT_EQ(MarkedPixels(invisible, {0, 0, 1024, 768}), 0);

    // The runner drawn mirrored around the picture's centre is the runner mirrored pixel by pixel.
    const auto plain = Renderer().Render(Composition(json::parse(R"([{"emoji": "🏃", "x": 0.5, "y": 0.5, "size": 0.8}])")));
    const auto flipped = Renderer().Render(Composition(json::parse(R"([{"emoji": "🏃", "x": 0.5, "y": 0.5, "size": 0.8, "flip": true}])")));
    // Column x mirrors to 1023 - x, so 0 pairs with 1023. The second count compares the same
    // column in both pictures: it must be large, or a symmetric drawing would pass even with the
    // flip ignored. Every second pixel is sampled both ways, 196608 in all, and the small
    // allowance leaves room for edge pixels.
    int mismatches = 0, asymmetric = 0;
    for (int y = 0; y < 768; y += 2)
        for (int x = 0; x < 1024; x += 2) {
            mismatches += DiffersFromWhite(plain, x, y) != DiffersFromWhite(flipped, 1023 - x, y);
            asymmetric += DiffersFromWhite(plain, x, y) != DiffersFromWhite(flipped, x, y);
        }
    EXPECT_LT(mismatches, 200);
    EXPECT_GT(asymmetric, 5000);
}

TEST(PictureRenderer, FindsEmojiArtWithOrWithoutVariationSelector) {
    // The first heart carries the variation selector U+FE0F and the second does not, yet both lead
    // to 2764.svg. In the family the joiners (200d) are part of the file name and must be kept.
    const auto layers = Composition(json::parse(R"([
        {"emoji": "❤️", "x": 0.5, "y": 0.5, "size": 0.2},
        {"emoji": "❤", "x": 0.5, "y": 0.5, "size": 0.2},
        {"emoji": "👨‍👩‍👧", "x": 0.5, "y": 0.5, "size": 0.2}])"))
                            .layers;
    EXPECT_EQ(Renderer().EmojiFile(layers[0]).filename(), "2764.svg");
    EXPECT_EQ(Renderer().EmojiFile(layers[1]).filename(), "2764.svg");
    EXPECT_EQ(Renderer().EmojiFile(layers[2]).filename(), "1f468-200d-1f469-200d-1f467.svg");
}

TEST(PictureRenderer, TextThatIsNoEmojiIsRejectedNamingTheLayer) {
    // Parsing accepts any non-empty text as an emoji, so this problem only shows when the art is
    // looked up at rendering. The valid first layer makes the index in the message count: 酒 is
    // U+9152, hence 9152.svg.
    const auto composition = Composition(json::parse(R"([
        {"emoji": "🍶", "x": 0.5, "y": 0.5, "size": 0.2},
        {"emoji": "酒", "x": 0.5, "y": 0.5, "size": 0.2}])"));
    try {
        Renderer().Render(composition);
        FAIL() << "rendered an emoji without art";
    } catch (const PictureCompositionError& error) {
        EXPECT_STREQ(error.what(), "test.json: picture.layers[1].emoji: \"酒\" is not one emoji of the Twemoji art (no 9152.svg)");
    }
}

// The folder is checked when the renderer is made, before anything is drawn.
TEST(PictureRenderer, MissingArtFolderIsReported) {
    EXPECT_THROW(PictureRenderer("/nonexistent/twemoji"), std::runtime_error);
}

namespace {

class LevelPictureCookerTest : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(source);
        level = json::parse(in);
    }

    // Both keys must be in the level: this method is const, and a const JSON lookup cannot add a
    // missing one.
    cook::CookedLevelPictures Cook(int levelId) const {
        return cook::LevelPictureCooker(Renderer()).Cook(levelId, level["ref_picture"], level["puzzle_picture"], source);
    }

    // Width and height from the PNG header, or 0 x 0 when the bytes are no PNG.
    static std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png) {
        // The height field ends at byte 24, so anything shorter has no size to read.
        if (png.size() < 24 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') return {0, 0};
        // 1024 is stored as 0, 0, 4, 0, which gives 4 << 8.
        const auto bigEndian = [&](std::size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
        return {bigEndian(16), bigEndian(20)};
    }

    const std::string source = std::string(TANDLE_FIXTURE_DIR) + "/pictures/levels/00000.json";
    json level;
};

}  // namespace

TEST_F(LevelPictureCookerTest, CooksBothPicturesForTheLevelAddresses) {
    // The addresses follow the id passed in, padded to five digits, and not the name of the level
    // file, which is 00000.
    const auto pictures = Cook(7);

    EXPECT_EQ(pictures.refAddress, "img_level_00007_ref");
    EXPECT_EQ(pictures.puzzleAddress, "img_level_00007_puzzle");
    EXPECT_EQ(PngSize(pictures.refPng), (std::pair{1024, 768}));
    EXPECT_EQ(PngSize(pictures.puzzlePng), (std::pair{1024, 768}));
}

TEST_F(LevelPictureCookerTest, ABadCompositionIsReportedWithFileAndField) {
    // Changes only this test's copy of the level. 3 is above the limit of 1, and the error must
    // name the second layer of the puzzle picture although the reference picture is still good.
    level["puzzle_picture"]["layers"][1]["size"] = 3;
    try {
        Cook(0);
        FAIL() << "cooked a bad composition";
    } catch (const PictureCompositionError& error) {
        EXPECT_EQ(error.File(), source);
        EXPECT_EQ(error.Field(), "puzzle_picture.layers[1].size");
        EXPECT_EQ(error.Problem(), "must lie between 0 and 1");
    }
}

TEST_F(LevelPictureCookerTest, CookedPicturesDecodeToTheRenderedPixels) {
    const auto pictures = Cook(0);
    // Renders the same composition directly, without PNG, as the pixels to compare with.
    const auto rendered = Renderer().Render(PictureComposition::FromJson(level["puzzle_picture"], source, "puzzle_picture"));

    std::string error;
    const auto decoded = engine::PictureDecoder::Decode(pictures.puzzlePng, error);

    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->Width(), 1024);
    ASSERT_EQ(decoded->Height(), 768);
    // The sizes were checked first, so both buffers are equally long; the comparison allows no
    // difference, as PNG loses nothing.
    EXPECT_EQ(0, std::memcmp(decoded->Pixels(), rendered.Pixels(), rendered.ByteSize()));
}

TEST(PictureDecoder, BytesThatAreNoPictureGiveAnError) {
    // One input is a readable file of another kind and the other has no bytes at all; both must
    // give a reason as well as no picture.
    for (const auto& bytes : {ReadBytes(TANDLE_FIXTURE_DIR "/pictures/levels/00000.json"), std::vector<std::uint8_t>{}}) {
        std::string error;
        EXPECT_FALSE(engine::PictureDecoder::Decode(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}
