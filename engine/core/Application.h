#pragma once
// Application: facts about the running program and requests to the platform.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static std::string Platform();  // the run-time platform's name, such as "Linux"
    static std::string Version();   // the application's version string
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static void Quit();  // the loop ends after the current frame
    static bool IsQuitting();

    // Opens an http or https address in the desktop's browser. Anything else is refused (false).
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Opens a page shipped with the program (an HTML file of its own folders) as a file:// address.
    // False, with a warning, when the file is not there.
    static bool OpenLocalPage(const std::filesystem::path& file);
    // Replaces the opener (tests record the calls); the default runs xdg-open with the address as
    // its single argument, without a shell.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
