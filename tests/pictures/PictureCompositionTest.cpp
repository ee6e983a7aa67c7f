/*
 * Parses picture compositions from JSON and checks the values read, the defaults filled in and the
 * exact wording of each refusal. ErrorOf turns a refusal into its message, with an empty string
 * for a composition that is accepted, and WithLayer wraps one layer in an otherwise valid
 * composition, so a case can break a single thing. The file name and field that ErrorOf passes in
 * come back at the start of the messages, so they and the expected texts must change together.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PictureComposition.h"
#include "PictureCompositionError.h"

using cook::PictureComposition;
using cook::PictureCompositionColour;
using cook::PictureCompositionError;
using cook::PictureCompositionLayer;
using nlohmann::json;

namespace {

// Only composition errors become text; an exception of another type escapes and fails the test
// that called.
std::string ErrorOf(const json& composition) {
    try {
        PictureComposition::FromJson(composition, "levels/00007.json", "ref_picture");
    } catch (const PictureCompositionError& error) {
        return error.what();
    }
    return "";
}

// The array is spelled out because the JSON library guesses from a bare brace list whether an
// object or an array is meant.
json WithLayer(json layer) {
    return json{{"background", "#FFFFFF"}, {"layers", json::array({std::move(layer)})}};
}

}  // namespace

// The first layer sets every optional field an emoji may have and the second leaves them out, so
// one shows the values read and the other the defaults.
TEST(PictureComposition, ReadsEveryFieldAndFillsDefaults) {
    const auto composition = PictureComposition::FromJson(json::parse(R"({
        "background": "#ff8000",
        "layers": [
          {"emoji": "🍶", "x": 0.25, "y": 0.75, "size": 0.5, "rotate": -30, "flip": true, "opacity": 0.4},
          {"text": "好酒", "x": 0.5, "y": 0.9, "size": 0.12, "color": "#5A3A1A"}
        ]})"),
                                                          "levels/00007.json", "ref_picture");

    // Lower-case hex digits are accepted: ff, 80, 00 become 255, 128, 0.
    EXPECT_EQ(composition.background, (PictureCompositionColour{255, 128, 0}));
    ASSERT_EQ(composition.layers.size(), 2u);
    const PictureCompositionLayer& emoji = composition.layers[0];
    EXPECT_EQ(emoji.kind, PictureCompositionLayer::Kind::Emoji);
    EXPECT_EQ(emoji.content, "🍶");
    EXPECT_DOUBLE_EQ(emoji.x, 0.25);
    EXPECT_DOUBLE_EQ(emoji.y, 0.75);
    EXPECT_DOUBLE_EQ(emoji.size, 0.5);
    EXPECT_DOUBLE_EQ(emoji.rotate, -30);
    EXPECT_TRUE(emoji.flip);
    EXPECT_DOUBLE_EQ(emoji.opacity, 0.4);
    EXPECT_EQ(emoji.sourceFile, "levels/00007.json");
    // Each layer keeps the file and its own path, counted from 0, so that a problem found later,
    // while drawing, can still name the place.
    EXPECT_EQ(emoji.field, "ref_picture.layers[0]");
    const PictureCompositionLayer& caption = composition.layers[1];
    EXPECT_EQ(caption.kind, PictureCompositionLayer::Kind::Text);
    EXPECT_EQ(caption.colour, (PictureCompositionColour{0x5A, 0x3A, 0x1A}));
    EXPECT_DOUBLE_EQ(caption.rotate, 0);
    EXPECT_FALSE(caption.flip);
    EXPECT_DOUBLE_EQ(caption.opacity, 1);
}

TEST(PictureComposition, CaptionColourDefaultsToBlack) {
    const auto composition =
        PictureComposition::FromJson(WithLayer({{"text", "字"}, {"x", 0.5}, {"y", 0.5}, {"size", 0.1}}), "f", "p");
    EXPECT_EQ(composition.layers.at(0).colour, (PictureCompositionColour{0, 0, 0}));
}

TEST(PictureComposition, ErrorsNameTheFileAndTheField) {
    const json emoji = {{"emoji", "🍶"}, {"x", 0.5}, {"y", 0.5}, {"size", 0.3}};
    // Both helpers change a copy of the valid emoji layer: with adds or replaces one field,
    // without removes one. The shared layer stays intact for the next case.
    const auto with = [&](const char* key, json value) { json layer = emoji; layer[key] = std::move(value); return WithLayer(layer); };
    const auto without = [&](const char* key) { json layer = emoji; layer.erase(key); return WithLayer(layer); };
    const std::string layer0 = "levels/00007.json: ref_picture.layers[0].";
    // Values are not converted: the text "0.5" is no number and 1 is not true. Unknown fields are
    // refused, not ignored, so rotation written for rotate is caught. A layer with both emoji and
    // text is reported at its emoji field.
    const struct {
        json composition;
        std::string error;
    } cases[] = {
        {json::array(), "levels/00007.json: ref_picture: must be an object"},
        {json{{"layers", json::array()}}, "levels/00007.json: ref_picture.background: is missing"},
        {json{{"background", "#FFF"}, {"layers", json::array()}}, "levels/00007.json: ref_picture.background: must be a colour written #RRGGBB"},
        {json{{"background", "#FFFFFF"}}, "levels/00007.json: ref_picture.layers: is missing"},
        {json{{"background", "#FFFFFF"}, {"layers", 3}}, "levels/00007.json: ref_picture.layers: must be a list"},
        {json{{"background", "#FFFFFF"}, {"layers", json::array()}, {"scale", 2}}, "levels/00007.json: ref_picture.scale: is not a known field"},
        {without("x"), layer0 + "x: is missing"},
        {with("y", "0.5"), layer0 + "y: must be a number"},
        {with("x", 1.2), layer0 + "x: must lie between 0 and 1"},
        {with("size", 0), layer0 + "size: must be above 0"},
        {with("opacity", -0.1), layer0 + "opacity: must lie between 0 and 1"},
        {with("flip", 1), layer0 + "flip: must be true or false"},
        {with("rotation", 10), layer0 + "rotation: is not a known field"},
        {with("text", "字"), layer0 + "emoji: a layer needs exactly one of emoji and text"},
        {with("emoji", ""), layer0 + "emoji: must be a non-empty text"},
        {with("color", "#000000"), layer0 + "color: only caption layers have a colour"},
        {WithLayer("🍶"), "levels/00007.json: ref_picture.layers[0]: must be an object"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.composition), c.error) << c.composition.dump();
}

TEST(PictureComposition, APictureOfTooManyLayersIsRefusedBeforeAnyIsRead) {
    const json layer = {{"emoji", "🍶"}, {"x", 0.5}, {"y", 0.5}, {"size", 0.3}};
    json composition = {{"background", "#FFFFFF"}, {"layers", json::array()}};
    // Exactly the limit is still accepted, and all of its layers are kept.
    for (std::size_t i = 0; i < PictureComposition::MaxLayers; ++i) composition["layers"].push_back(layer);
    EXPECT_EQ(ErrorOf(composition), "");
    EXPECT_EQ(PictureComposition::FromJson(composition, "f", "p").layers.size(), PictureComposition::MaxLayers);
    // One more, even a broken one at the end, is refused for the count.
    composition["layers"].push_back("not a layer");
    // The last entry would be refused as no object if it were read, so the message about the count
    // shows that the count is checked first. The numbers 65 and 64 are written out here and must
    // follow a change of MaxLayers.
    EXPECT_EQ(ErrorOf(composition), "levels/00007.json: ref_picture.layers: has 65 layers; a picture has at most 64");
    composition["layers"] = json::array();
    for (int i = 0; i < 100000; ++i) composition["layers"].push_back(layer);
    EXPECT_EQ(ErrorOf(composition), "levels/00007.json: ref_picture.layers: has 100000 layers; a picture has at most 64");
}
