/*
 * Tries the local file first and turns to the server just when that file is missing and its path
 * lies below the asset folder. That path is made relative, escaped and joined to the asset URL,
 * and the HTTP answer is mapped back to the outcomes a local read gives, so callers handle both
 * alike.
 */
#include "engine/web/FetchedFiles.h"

#include <emscripten/threading.h>

#include <cctype>
#include <cstring>

#include "engine/core/BrowserFetch.h"

namespace engine::FetchedFiles {
namespace {

using Outcome = RegularFileRead::Outcome;

// A picture that has not come by then is a failed load (the player can retry it).
constexpr std::chrono::milliseconds FetchLimit{20000};

// Letters, digits and "-._/" stay as they are; every other byte is %XX.
std::string UrlPath(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The cast to unsigned keeps bytes above 127 valid for isalnum and as an index into Hex: "é"
    // in UTF-8 (C3 A9) becomes "%C3%A9", a space "%20".
    for (const char byte : path) {
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) || std::strchr("-._/", c)) out += static_cast<char>(c);
        else out += {'%', Hex[c >> 4], Hex[c & 15]};
    }
    return out;
}

RegularFileRead Fetch(const std::string& url, std::uintmax_t maxBytes) {
    static const std::atomic<bool> never = false;
    BrowserFetch::Request request;
    request.url = url;
    request.limit = FetchLimit;
    request.maxBytes = maxBytes;
    const BrowserFetch::Answer answer = BrowserFetch::Run(request, never);
    // Tested before the plain 200 below, which would otherwise pass an oversized body off as read.
    if (answer.status == 200 && answer.tooLarge)
        return {Outcome::Refused, {}, "is more than the " + ByteCountText(maxBytes) + " such a file may have, at " + url};
    if (answer.status == 200) return {Outcome::Read, answer.body, {}};
    if (answer.status == 404) return {Outcome::Missing, {}, "does not exist (" + url + " answered 404)"};
    if (answer.status == 0) return {Outcome::Failed, {}, "cannot be fetched from " + url + " (" + answer.error + ")"};
    return {Outcome::Failed, {}, "cannot be fetched from " + url + " (HTTP status " + std::to_string(answer.status) + ")"};
}

}  // namespace

RegularFileRead ReadOrFetch(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& assetFolder,
                            const std::string& assetUrl) {
    RegularFileRead local = ReadRegularFile(file, maxBytes);
    // A file that is there but was refused or failed keeps its own error; the server is not asked
    // to replace it.
    if (local.outcome != Outcome::Missing) return local;
    const std::string relative = file.lexically_normal().lexically_relative(assetFolder).generic_string();
    if (relative.empty() || relative.starts_with("..")) return local;   // not an asset file
    if (emscripten_is_main_runtime_thread())
        return {Outcome::Failed, {}, "was not preloaded, and the page's main thread may not wait for a fetch"};
    return Fetch(assetUrl + "/" + UrlPath(relative), maxBytes);
}

}  // namespace engine::FetchedFiles
