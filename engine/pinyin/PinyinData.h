#pragma once
// PinyinData: how the pinyin keyboard reads a text resource of its own (the phrase table): its
// lines, and the one shared copy parsed from the built-in text resource named for it.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/text/Trim.h"

namespace engine::PinyinData {

// Calls addLine(line) -> bool for each line, trimmed; a byte-order mark, blank lines and lines
// starting with '#' are skipped. One warning names the source, how many lines addLine refused, and
// the first one's number.
template <class AddLine>
void ReadLines(std::string_view text, std::string_view sourceName, AddLine addLine) {
    int lineNumber = 0, bad = 0, firstBad = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        if (!addLine(line) && bad++ == 0) firstBad = lineNumber;
    }
    if (bad > 0) Log::Warning("{}: skipped {} malformed line(s), the first at line {}", sourceName, bad, firstBad);
}

// The resource path of T's shared copy.
template <class T>
std::string& SourcePath() {
    static std::string path;
    return path;
}

// T::Parse of the resource at SourcePath<T>(), read again when the resource folder or the path
// changes; when there is none, missing(path) is called and an empty T given, and the resource is
// looked for again on the next call (the web build's page fetches it in the background). Safe to
// call from a loading thread (KeyboardPreload) while the main thread waits for it.
template <class T, class Missing>
const T& Shared(Missing missing) {
    static std::mutex mutex;
    static std::optional<std::pair<std::string, std::string>> loadedFrom;
    static T shared;
    const std::lock_guard lock(mutex);
    const std::string& path = SourcePath<T>();
    // Compared in place: a pair built for the comparison would copy both strings on every call.
    if (!loadedFrom || loadedFrom->first != BuiltinResources::Root() || loadedFrom->second != path) {
        const auto text = path.empty() ? std::nullopt : BuiltinResources::LoadText(path);
        if (!text) missing(path);
        shared = text ? T::Parse(*text, path) : T{};
        if (text || path.empty()) loadedFrom = {BuiltinResources::Root(), path};
    }
    return shared;
}

}  // namespace engine::PinyinData
