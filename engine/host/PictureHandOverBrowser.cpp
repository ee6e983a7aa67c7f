// PictureHandOver in the web build: the file's bytes as a Blob, offered with a click on an
// <a download> link; the page's own copy is removed then, as the browser holds the bytes.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>

#include "engine/host/PictureHandOver.h"

namespace {

// 0 when the download was offered, else the browser's error (freed by the caller).
// JavaScript inside, which the C++ formatter would break:
// clang-format off
EM_JS(char*, tandle_offer_download, (const char* path, const char* name), {
    try {
        const url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(path))], {type: 'image/png'}));
        const link = document.createElement('a');
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);   // the download has its bytes by then
        return 0;
    } catch (e) {
        return allocateUTF8(String(e));
    }
});
// clang-format on

}  // namespace

namespace engine {

PictureHandOver::Outcome PictureHandOver::HandOver(const std::string& path, std::string& error) {
    if (char* refused = tandle_offer_download(path.c_str(), std::filesystem::path(path).filename().string().c_str())) {
        error = refused;
        std::free(refused);
        return Outcome::Failed;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return Outcome::Downloaded;
}

}  // namespace engine
