/*
 * Turns the text of an automation script into a list of checked commands, without running them.
 * Load reads the file and hands its text to Parse, which goes line by line and lets ParseLine fill
 * one command from each. The first bad line ends the parse with an error naming script and line,
 * so a caller gets either the whole script or none of it.
 */
#include "engine/host/AutomationScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/RegularFile.h"
#include "engine/text/Trim.h"

namespace engine {
namespace {

constexpr double MaxWait = 1e7;          // frames or seconds: longer waits are typing mistakes
constexpr double MaxScreenSide = 16384;  // pixels: a larger screen is a typing mistake

// Cuts at the first space only: "a b c" gives "a" and "b c", and without a space the second part
// is empty. Both parts are views into s, so s must outlive them.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    const std::size_t space = s.find(' ');
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), s.substr(space + 1)};
}

// The whole text must be a number, so "12px" and an empty text fail, and so do negative values and
// NaN. Infinity passes, which leaves upper limits to the caller. On failure `out` may still have
// been changed.
bool ParseNumber(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "\n" in a script line stands for a line break.
std::string UnescapeLineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash directly before an n is replaced; a backslash elsewhere, also at the
        // very end, is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Fills `command` from one line; returns an error text, empty when the line is good.
std::string ParseLine(std::string_view line, ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const auto [word, rest] = SplitWord(line);
    const std::string_view argument = Trim(rest);
    // Handled before the trimmed argument is used, because further spaces after the first one
    // belong to the text to type.
    if (word == "type") {
        command.kind = Kind::Type;
        command.target = std::string(rest);  // typed exactly, spaces included
        return rest.empty() ? "type needs the text to type" : "";
    }
    // Each word handled below must be listed here, or it is reported as unknown. A listed word
    // without a branch of its own would end in the last else and become ExpectPixel.
    static const std::string_view known[] = {"click", "click-at", "key", "wait", "shot", "expect-text", "expect-color",
                                             "expect-pixel", "expect-visible", "expect-hidden", "expect-inside", "expect-in-sight",
                                             "expect-sizes", "expect-clipboard", "resize"};
    if (std::find(std::begin(known), std::end(known), word) == std::end(known)) return fmt::format("unknown command '{}'", word);
    // The branches below rely on this: wait looks at the argument's last character, which an empty
    // one does not have.
    if (argument.empty()) return fmt::format("{} needs an argument", word);
    if (word == "click" || word == "shot") {
        command.kind = word == "click" ? Kind::Click : Kind::Shot;
        command.target = argument;
    } else if (word == "click-at") {
        const auto [path, point] = SplitWord(argument);
        const auto [x, y] = SplitWord(point);
        double fx = 0, fy = 0;
        if (!ParseNumber(x, fx) || !ParseNumber(y, fy) || fx > 1 || fy > 1)
            return fmt::format("click-at needs an object path and two fractions from 0 to 1 like 0.1 0.5, not '{}'", argument);
        // Same kind as a plain click; only the point differs. The path ends at the first space
        // here, while click takes its whole argument as the path.
        command.kind = Kind::Click;
        command.target = path;
        command.at = {static_cast<float>(fx), static_cast<float>(fy)};
    } else if (word == "key") {
        const auto key = KeyFromName(argument);
        if (!key) return fmt::format("unknown key '{}'", argument);
        command.kind = Kind::Key;
        command.key = *key;
    } else if (word == "wait") {
        // "1.5s" is 1.5 seconds and "30" is 30 frames; "1.5" is refused, since frames must be
        // whole.
        const bool seconds = argument.back() == 's';
        command.kind = seconds ? Kind::WaitSeconds : Kind::WaitFrames;
        if (!ParseNumber(seconds ? argument.substr(0, argument.size() - 1) : argument, command.amount) ||
            !(command.amount >= 0 && command.amount <= MaxWait) ||
            (!seconds && command.amount != std::floor(command.amount)))
            return fmt::format("wait needs a whole number of frames or seconds like 1.5s, not '{}'", argument);
    } else if (word == "resize") {
        const std::size_t by = argument.find('x');
        double w = 0, h = 0;
        if (by == std::string_view::npos || !ParseNumber(argument.substr(0, by), w) || !ParseNumber(argument.substr(by + 1), h) || w < 1 ||
            h < 1 || w > MaxScreenSide || h > MaxScreenSide || w != std::floor(w) || h != std::floor(h))
            return fmt::format("resize needs a size in pixels like 1280x720, not '{}'", argument);
        command.kind = Kind::Resize;
        // Here `at` carries a size in pixels, not the fractions click-at stores in it.
        command.at = {static_cast<float>(w), static_cast<float>(h)};
    } else if (word == "expect-clipboard") {
        command.kind = Kind::ExpectClipboard;
        command.target = UnescapeLineBreaks(argument);
    } else if (word == "expect-visible" || word == "expect-hidden") {
        command.kind = word == "expect-visible" ? Kind::ExpectVisible : Kind::ExpectHidden;
        command.target = argument;
    } else if (word == "expect-sizes") {
        const auto [target, text] = SplitWord(argument);
        command.kind = Kind::ExpectSizes;
        if (!ParseNumber(target, command.amount) || !ParseNumber(Trim(text), command.textAmount))
            return fmt::format("expect-sizes needs two sizes in dp like 48 12, not '{}'", argument);
    } else if (word == "expect-in-sight") {
        const auto [path, covers] = SplitWord(argument);
        command.kind = Kind::ExpectInSight;
        command.target = path;
        // May stay empty: unlike expect-inside, this command accepts a path alone.
        command.text = Trim(covers);
    } else if (word == "expect-inside") {
        const auto [path, outer] = SplitWord(argument);
        command.kind = Kind::ExpectInside;
        command.target = path;
        command.text = Trim(outer);
        if (command.text.empty()) return fmt::format("expect-inside needs an object path and the outer one's, not '{}'", argument);
    } else {
        const auto [path, text] = SplitWord(argument);
        command.kind = word == "expect-text" ? Kind::ExpectText : word == "expect-color" ? Kind::ExpectColor
                                                                                         : Kind::ExpectPixel;
        command.target = path;
        command.text = UnescapeLineBreaks(text);
        // The colour is only checked here, so that a typing mistake shows up at parsing; the
        // command keeps it as text.
        if (command.kind != Kind::ExpectText && !Color::FromHex(text))
            return fmt::format("{} needs an object path and a colour like #ed9367, not '{}'", word, argument);
    }
    return "";
}

}  // namespace

std::optional<AutomationScript> AutomationScript::Parse(const std::string& text, const std::string& name,
                                                        std::string& error) {
    AutomationScript script;
    script.name_ = name;
    std::istringstream in(text);
    std::string raw;
    // Blank lines and comments are counted too, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // WaitFrames is only a starting value: ParseLine sets the kind for every line it accepts.
        ScriptCommand command{ScriptCommand::Kind::WaitFrames, number, {}, {}, 0};
        if (std::string problem = ParseLine(line, command); !problem.empty()) {
            error = fmt::format("{}:{}: {}", name, number, problem);
            return std::nullopt;
        }
        script.commands_.push_back(std::move(command));
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::Load(const std::string& path, std::string& error) {
    const RegularFileRead file = ReadRegularFile(path, MaxFileBytes);
    if (!file.Ok()) {
        error = fmt::format("cannot read the script {}: it {}", path, file.error);
        return std::nullopt;
    }
    // The path serves as the script's name, so errors read like "path:3: unknown command 'clik'".
    return Parse(file.bytes, path, error);
}

}  // namespace engine
