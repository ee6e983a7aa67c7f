#include "Options.h"

#include <charconv>

namespace {

bool ParseCount(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* Options::Usage() {
    return "usage: tandle [--headless] [--frames N] [--data-dir DIR] [--asset-dir DIR] [--scene NAME]\n"
           "              [--screenshot FILE.png] [--script FILE] [--set KEY=VALUE]...\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.assetDir = TANDLE_DEFAULT_ASSET_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseCount(text, o.frames)) {
                error = "--frames needs a whole number, not '" + text + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--asset-dir") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--set") {
            if (!value(text)) return std::nullopt;
            if (text.find('=') == std::string::npos || text.front() == '=') {
                error = "--set needs KEY=VALUE, not '" + text + "'";
                return std::nullopt;
            }
            o.settings.push_back(text);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
