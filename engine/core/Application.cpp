/*
 * Answers questions about the running program and passes its requests on. Frame rate, vsync and
 * quit calls go straight to the current Runtime, so nothing about them is stored here. Opening an
 * address first passes a check, for web addresses or for a local file, and then goes to one
 * replaceable opener shared by the whole process. A refused address is logged and never reaches
 * that opener.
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
    Log::Error("No way to open {} here: the web host opens addresses", url);  // replaced by WebHost
    return false;
#else
    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp takes mutable char pointers, hence the two local strings, which outlive the
    // call.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number rather than setting errno. Success means the process was started,
    // not that a page was shown.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Could not start xdg-open to open {}", url);
        return false;
    }
    // A child that has ended stays a zombie until it is waited for; a detached thread does that,
    // so the caller doesn't block while the opener runs.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener = SpawnDesktopOpener;
    return opener;
}

// Only `s` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A file:// address of an absolute path: bytes other than letters, digits, '/', '-', '.', '_' and '~'
// are percent-encoded, so the address is one argument the opener reads as the file it names.
std::string FileUrlOf(const std::filesystem::path& file) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : file.string()) {
        // Unsigned, so that bytes from 0x80 up give valid table indexes: 0xC3 becomes "%C3", and a
        // space (0x20) "%20".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') url += ch;
        else url += {'%', Hex[c >> 4], Hex[c & 15]};
    }
    return url;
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
        auto c = static_cast<unsigned char>(ch);
        // Refuses control characters, spaces and DEL anywhere in the address; bytes above 0x7F
        // pass.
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

bool Application::OpenLocalPage(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        Log::Warning("Refused to open the page {}: there is no such file", file.string());
        return false;
    }
    return Opener()(FileUrlOf(absolute.lexically_normal()));
}

// An empty function restores the default opener.
void Application::SetUrlOpener(UrlOpener opener) { Opener() = opener ? std::move(opener) : SpawnDesktopOpener; }

}  // namespace engine
