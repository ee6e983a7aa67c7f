/*
 * Turns a parsed level file into a LevelSource, and that into a table row. FromFile runs the small
 * readers over the fields in turn; each adds its problems to the shared CookDiagnostics and
 * answers whether its field was usable. A level is returned only when all of them succeeded, so
 * one run can report several bad fields of a file.
 */
#include "LevelSource.h"

#include <fmt/format.h>

namespace {
using Type = nlohmann::json::value_t;

bool ReadString(const SourceFile& file, const char* name, std::string& out, CookDiagnostics& diagnostics) {
    const auto* value = file.Field(name, Type::string, diagnostics);
    if (value) out = value->get<std::string>();
    return value != nullptr;
}

bool ReadReadings(const SourceFile& file, std::vector<std::string>& out, CookDiagnostics& diagnostics) {
    const auto* list = file.Field("readings", Type::array, diagnostics);
    if (!list) return false;
    bool ok = true;
    // A bad entry does not end the loop, so each one is reported by its index, all at the line of
    // "readings".
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].is_string()) {
            out.push_back((*list)[i].get<std::string>());
        } else {
            diagnostics.Error(file.path, file.LineOf("readings"), fmt::format("readings[{}] must be a string", i));
            ok = false;
        }
    }
    return ok;
}
}  // namespace

std::optional<LevelSource> LevelSource::FromFile(SourceFile file, CookDiagnostics& diagnostics) {
    LevelSource level;
    bool ok = true;
    if (const auto* id = file.Field("id", Type::number_integer, diagnostics)) level.id = id->get<std::int64_t>();
    else ok = false;
    // &= instead of && keeps the later readers running after a failure.
    ok &= ReadString(file, "answer", level.answer, diagnostics);
    ok &= ReadReadings(file, level.readings, diagnostics);
    ok &= ReadString(file, "ref_word", level.refWord, diagnostics);
    ok &= ReadString(file, "explanation", level.explanation, diagnostics);
    ok &= ReadString(file, "type", level.type, diagnostics);
    ok &= ReadString(file, "author", level.author, diagnostics);
    for (auto [name, target] : {std::pair{"ref_picture", &level.refPicture}, std::pair{"puzzle_picture", &level.puzzlePicture}}) {
        if (const auto* picture = file.Field(name, Type::object, diagnostics)) *target = *picture;
        else ok = false;
    }
    // Moved last, because the readers above still look fields up in file.
    level.source = std::move(file);
    if (!ok) return std::nullopt;
    return level;
}

game::cfg::ImageLevel LevelSource::ToRow() const {
    // The cast keeps the value only for an id within 32 bits, so a range check has to come before
    // this call.
    return {static_cast<std::int32_t>(id), answer, refWord, explanation, readings, type, author};
}
