/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * struct's defaults and an asset folder found beforehand. An option with a value also consumes the
 * next argument, and the helpers above Parse check counts, sizes and dates. The first bad option
 * ends the pass with a message and no Options, so the caller never gets a half-filled one. A
 * repeated option replaces its earlier value, except --set, which collects them.
 */
#include "Options.h"

#include <charconv>

#include "engine/core/InstallLayout.h"

namespace {

// The whole text has to be the number: from_chars stops at the first character that is no digit,
// so "12a" ends short and fails. Empty text, a sign and a value too large for 64 bits fail too.
bool ParseCount(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides from 100 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x': "540x960x2" leaves "960x2" for the height, which ParseCount
    // refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    // Tested on the 64-bit values, so the casts below cannot overflow; a refused size leaves width
    // and height untouched.
    if (w < 100 || h < 100 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "yyyy-mm-dd", a real day of the calendar.
std::optional<std::chrono::year_month_day> ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    // The length is tested first, which keeps the two dash lookups and the fixed offsets below
    // inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length, auto& out) {
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + length, out);
        // Each field has to be used up: in "2026-1a-05" the month stops after one character and
        // fails.
        return ec == std::errc() && end == text.data() + at + length;
    };
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // Catches what the fields alone let through: 2026-02-30 reads as three good numbers but is no
    // day.
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

// Written by hand next to Parse: an option added there needs its line here, and the default size
// repeats the one in Options.h.
const char* Options::Usage() {
    return "Usage: tandle [OPTION]...\n"
           "Tandle, a Chinese word-puzzle game: guess the pun behind each picture.\n"
           "\n"
           "Options:\n"
           "  --headless             draw offscreen: no window, no display needed\n"
           "  --size WxH             the offscreen surface or the window's first size (540x960)\n"
           "  --frames N             stop after N frames (at least 1) and exit\n"
           "  --data-dir DIR         keep saves, settings and logs in DIR instead of the XDG folders\n"
           "  --asset-dir DIR        read the cooked assets from DIR\n"
           "  --scene NAME           start in scene NAME instead of the game's first\n"
           "  --screenshot FILE.png  write the last frame drawn as a PNG when the run ends\n"
           "  --script FILE          play an automation script; the run ends with it\n"
           "  --frame-log FILE       write one line per frame: its number and main-thread milliseconds\n"
           "  --date YYYY-MM-DD      play as if today were that date (daily levels, statistics)\n"
           "  --set KEY=VALUE        override one setting of settings.json for this run\n"
           "  --help                 print this help and exit\n"
           "  --version              print the version and exit\n";
}

// The arguments come without the program name, which would otherwise be refused as an unknown
// option.
std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Set before the loop, so that --asset-dir replaces it.
    o.assetDir = engine::InstallLayout::Find(TANDLE_INSTALLED_ASSET_DIR, TANDLE_DEFAULT_ASSET_DIR, "catalogue.json");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // as it stands: "--scene --headless" asks for a scene named "--headless".
            into = args[++i];
            return true;
        };
        // A path option: an empty one would silently do nothing (a screenshot never written) or
        // mean another place than the one meant.
        auto path = [&](std::string& into) {
            if (!value(into)) return false;
            if (into.empty()) error = a + " needs a path, not an empty one";
            return !into.empty();
        };
        std::string text;
        if (a == "--headless") o.headless = true;
        else if (a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--frames") {
            if (!value(text)) return std::nullopt;
            // 0 would mean no limit to the host: a run that never ends was never what was asked.
            if (!ParseCount(text, o.frames) || o.frames == 0) {
                error = "--frames needs a whole number of at least 1, not '" + text + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (100 to 8192), not '" + text + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {   // would be the player's own folders, not the one meant
                error = "--data-dir needs a folder, not an empty path";
                return std::nullopt;
            }
        } else if (a == "--asset-dir") {
            if (!path(o.assetDir)) return std::nullopt;
        } else if (a == "--scene") {
            // An empty name is let through, unlike an empty path: main then starts with the menu
            // scene, as without the option.
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!path(o.script)) return std::nullopt;
        } else if (a == "--frame-log") {
            if (!path(o.frameLog)) return std::nullopt;
        } else if (a == "--date") {
            if (!value(text)) return std::nullopt;
            if (!(o.date = ParseDate(text))) {
                error = "--date needs a calendar date like 2026-12-24, not '" + text + "'";
                return std::nullopt;
            }
        } else if (a == "--set") {
            if (!value(text)) return std::nullopt;
            // The key may not be empty but the value may: "a=" passes, "=1" does not. Looking for
            // '=' first also keeps front() away from empty text.
            if (text.find('=') == std::string::npos || text.front() == '=') {
                error = "--set needs KEY=VALUE, not '" + text + "'";
                return std::nullopt;
            }
            // Kept whole and in order; main applies them one by one after loading the settings
            // file.
            o.settings.push_back(text);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
