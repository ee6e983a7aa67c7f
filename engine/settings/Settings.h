#pragma once
// Settings: values a player or a tester may change without a new build (service addresses and
// identifiers, behaviour of the built-in services). They come from one JSON file, `settings.json` in
// the config folder, whose nested objects are addressed by dotted keys ("ads.local.fill" is
// {"ads": {"local": {"fill": ...}}}), from environment variables named after the keys
// ("analytics.key" is TANDLE_ANALYTICS_KEY), which win over the file, and from overrides given on the
// command line (`--set key=value`), which win over both. A key that is missing answers the caller's
// fallback; a damaged file or a value of the wrong type is logged once (what, which file, which key)
// and answers the fallback too. Values are never logged: some are secrets.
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
    // Keeps a player's choice: the value holds for the rest of the run and is written into the file
    // (atomically, readable by its owner only, since the file may hold a secret; the rest of the file
    // as it is on disk now). False, with `error` saying why, when it cannot be written: no file is in
    // use, or the file is damaged, which is then left untouched.
    static bool Store(std::string_view key, bool value, std::string& error);
    // Forgets the file and every override (tests).
    static void Clear();

    // The environment variable that stands for a key: TANDLE_ and the key in capitals, its dots as
    // underscores.
    static std::string EnvironmentVariable(std::string_view key);

    static std::string String(std::string_view key, const std::string& fallback = {});
    static double Number(std::string_view key, double fallback);
    static bool Bool(std::string_view key, bool fallback);
};

}  // namespace engine
