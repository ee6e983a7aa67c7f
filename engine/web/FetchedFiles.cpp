/*
 * Looks for an asset in the local file system and turns to the server only when that read reports
 * the file missing. ReadOrFetch makes the file's path relative to the asset folder, UrlPath
 * escapes it, and Fetch maps the HTTP answer onto the same outcomes a local read gives, so callers
 * handle both alike.
 */
#include "engine/web/FetchedFiles.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cctype>
#include <cstring>

namespace engine::FetchedFiles {
namespace {

using Outcome = RegularFileRead::Outcome;

// Letters, digits and "-._/" stay as they are; every other byte is %XX.
std::string UrlPath(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : path) {
        // Unsigned, because isalnum is undefined for negative values and the shift below must give
        // an index from 0 to 15; a space (0x20) becomes %20.
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) || std::strchr("-._/", c)) out += static_cast<char>(c);
        else out += {'%', Hex[c >> 4], Hex[c & 15]};
    }
    return out;
}

RegularFileRead Fetch(const std::string& url, std::uintmax_t maxBytes) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    if (!fetch) return {Outcome::Failed, {}, "cannot be fetched from " + url};
    RegularFileRead result;
    // The body is already in memory here, so the limit bounds what is handed on, not what is
    // downloaded; exactly maxBytes still passes.
    if (fetch->status == 200 && fetch->numBytes > maxBytes) {
        result = {Outcome::Refused, {}, "is " + ByteCountText(fetch->numBytes) + " at " + url + ", more than the " +
                                            ByteCountText(maxBytes) + " such a file may have"};
    } else if (fetch->status == 200) {
        // Copies the bytes out, since closing the fetch below frees its buffer.
        result = {Outcome::Read, std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)), {}};
    } else if (fetch->status == 404) {
        result = {Outcome::Missing, {}, "does not exist (" + url + " answered 404)"};
    } else {
        result = {Outcome::Failed, {}, "cannot be fetched from " + url + " (HTTP status " + std::to_string(fetch->status) + ")"};
    }
    emscripten_fetch_close(fetch);
    return result;
}

}  // namespace

RegularFileRead ReadOrFetch(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& assetFolder,
                            const std::string& assetUrl) {
    RegularFileRead local = ReadRegularFile(file, maxBytes);
    // A file that is present but refused or failed keeps that answer and is not fetched.
    if (local.outcome != Outcome::Missing) return local;
    // With folder "data", "data/x/../a.png" gives "a.png"; a path outside the folder starts with
    // "..".
    const std::string relative = file.lexically_normal().lexically_relative(assetFolder).generic_string();
    if (relative.empty() || relative.starts_with("..")) return local;   // not an asset file
    if (emscripten_is_main_runtime_thread())
        return {Outcome::Failed, {}, "was not preloaded, and the page's main thread may not wait for a fetch"};
    return Fetch(assetUrl + "/" + UrlPath(relative), maxBytes);
}

}  // namespace engine::FetchedFiles
