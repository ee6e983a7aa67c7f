/*
 * Turns the JSON of one picture into a checked PictureComposition, or throws at the first fault.
 * FromJson reads the background and the layer list through a FieldReader, then gives each layer a
 * reader of its own whose path extends the parent's. ReadLayer checks the rules that tie fields
 * together, while the reader's methods check type and range. No partly read composition reaches
 * the caller.
 */
#include "PictureComposition.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "PictureCompositionError.h"

namespace cook {

namespace {

using Json = nlohmann::json;

// Reads the fields of one JSON object, naming file and field path in every error it throws.
class FieldReader {
public:
    // Holds references to the object and the file name, so both must outlive the reader; the path
    // is its own copy. Since a non-object is refused here, the other methods can look up keys
    // without checking again.
    FieldReader(const Json& object, const std::string& sourceFile, std::string path)
        : object_(object), sourceFile_(sourceFile), path_(std::move(path)) {
        if (!object_.is_object()) FailAt(path_, "must be an object");
    }

    // Marked noreturn, so callers can go on to use the value they have just checked without an
    // else branch.
    [[noreturn]] void Fail(const std::string& key, std::string_view problem) const {
        FailAt(FieldPath(key), problem);
    }

    std::string FieldPath(const std::string& key) const { return path_ + "." + key; }
    const std::string& Path() const { return path_; }
    const std::string& SourceFile() const { return sourceFile_; }

    bool Has(const std::string& key) const { return object_.contains(key); }

    const Json& Required(const std::string& key) const {
        if (!Has(key)) Fail(key, "is missing");
        return object_.at(key);
    }

    // A misspelt optional field would otherwise pass unnoticed and its default be used: "opactiy"
    // is refused rather than drawn fully opaque.
    void RejectUnknownKeys(const std::set<std::string>& known) const {
        for (const auto& item : object_.items())
            if (!known.contains(item.key())) Fail(item.key(), "is not a known field");
    }

    std::string Text(const std::string& key) const {
        const Json& value = Required(key);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(key, "must be a non-empty text");
        return value.get<std::string>();
    }

    // Both bounds are allowed values. The fallback is returned as it is, without a range check.
    double Number(const std::string& key, double fallback, double low, double high) const {
        if (!Has(key)) return fallback;
        const Json& value = object_.at(key);
        if (!value.is_number()) Fail(key, "must be a number");
        const double number = value.get<double>();
        if (number < low || number > high) Fail(key, fmt::format("must lie between {} and {}", low, high));
        return number;
    }

    double RequiredNumber(const std::string& key, double low, double high) const {
        // Called only for its throw when the field is missing; after that Number finds the key, so
        // the fallback of 0 is not used.
        Required(key);
        return Number(key, 0, low, high);
    }

    bool Flag(const std::string& key) const {
        if (!Has(key)) return false;
        if (!object_.at(key).is_boolean()) Fail(key, "must be true or false");
        return object_.at(key).get<bool>();
    }

    PictureCompositionColour Colour(const std::string& key, PictureCompositionColour fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = object_.at(key);
        // A value that is not a string and a string that does not parse both end as an empty
        // optional, so one message covers them.
        const auto colour = value.is_string() ? PictureCompositionColour::Parse(value.get<std::string>())
                                              : std::nullopt;
        if (!colour) Fail(key, "must be a colour written #RRGGBB");
        return *colour;
    }

private:
    [[noreturn]] void FailAt(const std::string& path, std::string_view problem) const {
        throw PictureCompositionError(sourceFile_, path, std::string(problem));
    }

    const Json& object_;
    const std::string& sourceFile_;
    std::string path_;
};

constexpr double MaxRotation = 360;

PictureCompositionLayer ReadLayer(const FieldReader& fields) {
    fields.RejectUnknownKeys({"emoji", "text", "color", "x", "y", "size", "rotate", "flip", "opacity"});
    PictureCompositionLayer layer;
    const bool isEmoji = fields.Has("emoji");
    // The two flags are equal when both fields are given or when neither is, so this one test
    // refuses both cases.
    if (isEmoji == fields.Has("text")) fields.Fail("emoji", "a layer needs exactly one of emoji and text");
    layer.kind = isEmoji ? PictureCompositionLayer::Kind::Emoji : PictureCompositionLayer::Kind::Text;
    layer.content = fields.Text(isEmoji ? "emoji" : "text");
    // Refused here although it is a known key, as it belongs to text layers only; the colour read
    // further down is then the default for an emoji.
    if (isEmoji && fields.Has("color")) fields.Fail("color", "only caption layers have a colour");
    layer.x = fields.RequiredNumber("x", 0, 1);
    layer.y = fields.RequiredNumber("y", 0, 1);
    layer.size = fields.RequiredNumber("size", 0, 1);
    // The range check lets its lower bound through, so a size of exactly 0 needs a test of its
    // own.
    if (layer.size == 0) fields.Fail("size", "must be above 0");
    layer.rotate = fields.Number("rotate", 0, -MaxRotation, MaxRotation);
    layer.flip = fields.Flag("flip");
    layer.opacity = fields.Number("opacity", 1, 0, 1);
    layer.colour = fields.Colour("color", PictureCompositionColour{});
    // The layer carries its file and field path, so a fault found after parsing can still be
    // traced to its place in the source.
    layer.sourceFile = fields.SourceFile();
    layer.field = fields.Path();
    return layer;
}

}  // namespace

PictureComposition PictureComposition::FromJson(const Json& json, const std::string& sourceFile,
                                                const std::string& fieldPath) {
    const FieldReader fields(json, sourceFile, fieldPath);
    fields.RejectUnknownKeys({"background", "layers"});
    PictureComposition composition;
    // Colour alone would quietly use its default for a missing background, so presence is checked
    // first.
    fields.Required("background");
    composition.background = fields.Colour("background", PictureCompositionColour{});
    const Json& layers = fields.Required("layers");
    if (!layers.is_array()) fields.Fail("layers", "must be a list");
    // Checked before any layer is read, so an overlong list is reported as such and not by a fault
    // inside one of its layers.
    if (layers.size() > MaxLayers)
        fields.Fail("layers", fmt::format("has {} layers; a picture has at most {}", layers.size(), MaxLayers));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // For the field path "ref_picture" the third layer's reader gets "ref_picture.layers[2]",
        // and a bad x in it is reported as "ref_picture.layers[2].x".
        const FieldReader layerFields(layers[i], sourceFile, fmt::format("{}[{}]", fields.FieldPath("layers"), i));
        // List order is kept.
        composition.layers.push_back(ReadLayer(layerFields));
    }
    return composition;
}

}  // namespace cook
