#pragma once
// Settings: values a player or a tester may change without a new build (service addresses and
// identifiers, behaviour of the built-in services). They come from one JSON file, `settings.json` in
// the config folder, whose nested objects are addressed by dotted keys ("ads.local.fill" is
// {"ads": {"local": {"fill": ...}}}), and from overrides given on the command line (`--set key=value`),
// which win over the file. A key that is missing answers the caller's fallback; a damaged file or a
// value of the wrong type is logged once (what, which file, which key) and answers the fallback too.
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr const char* FileName = "settings.json";

    // Replaces every value with the file's (a missing file holds nothing). Overrides set before stay.
    static void LoadFile(const std::string& path);
    // "key=value", kept as typed and read as the type its reader asks for (true/false, a number,
    // text). False on a malformed assignment, with `error` telling why.
    static bool Override(std::string_view assignment, std::string& error);
    // Forgets the file and every override (tests).
    static void Clear();

    static std::string String(std::string_view key, const std::string& fallback = {});
    static double Number(std::string_view key, double fallback);
    static bool Bool(std::string_view key, bool fallback);
};

}  // namespace engine
