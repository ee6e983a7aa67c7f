#pragma once
// Options: the command line of the tandle executable.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;            // offscreen: no window, no display needed
    std::uint64_t frames = 0;         // stop after this many frames (0: run until quit)
    std::string dataDir;              // saves, settings, logs and outbox; empty: the XDG folders
    std::string scene;                // the first scene; empty: the game's own
    std::string assetDir;             // the cooked asset folder
    std::string screenshot;           // a PNG of the last frame, written at the end
    std::string script;               // an automation script to play; the run ends with it
    std::string frameLog;             // a frame-time record: one line per frame, "<frame> <milliseconds>"
    std::optional<std::chrono::year_month_day> date;   // play as if today were this date; empty: the clock's
    int width = 540, height = 960;    // the offscreen surface, or the window's first size
    std::vector<std::string> settings;   // "key=value" overrides of the settings file, in order
    bool help = false;                // print the usage and exit
    bool version = false;             // print the version and exit

    // Parses argv; on a bad option returns nothing and fills `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    // The usage text: the --help output, also the source of the manual page.
    static const char* Usage();
};
