/*
 * Answers questions about the running program and passes requests on to the platform. Frame rate,
 * vsync and quitting are forwarded to the current Runtime, so nothing is stored for them here.
 * OpenURL checks an address with IsOpenableUrl, then hands it to one process-wide opener, which
 * SetUrlOpener can swap.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine {
namespace {

bool SpawnDesktopOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    Log::Error("No way to open {} here: the web host opens addresses", url);   // replaced by WebHost
    return false;
#else
    // argv wants writable char pointers, so both strings are local copies that outlive the spawn
    // call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Could not start xdg-open to open {}", url);
        return false;
    }
    // An ended child stays a zombie until it is waited for; a detached thread does that, so the
    // caller returns at once. True therefore means only that xdg-open was started.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener = SpawnDesktopOpener;
    return opener;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string Application::Platform() {
#if defined(__EMSCRIPTEN__)
    return "Web";
#elif defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

std::string Application::Version() { return TANDLE_VERSION; }
int Application::TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }
int Application::VSyncCount() { return Runtime::Current().VSyncCount(); }
void Application::SetVSyncCount(int count) { Runtime::Current().SetVSyncCount(count); }
void Application::Quit() { Runtime::Current().RequestQuit(); }
bool Application::IsQuitting() { return Runtime::Current().IsQuitting(); }

bool Application::IsOpenableUrl(const std::string& url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // As signed char, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters; unsigned, they pass.
        auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open '{}': only http and https addresses are opened", url);
        return false;
    }
    return Opener()(url);
}

// An empty function restores the default opener.
void Application::SetUrlOpener(UrlOpener opener) { Opener() = opener ? std::move(opener) : SpawnDesktopOpener; }

}  // namespace engine
