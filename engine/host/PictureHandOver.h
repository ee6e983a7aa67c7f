#pragma once
// PictureHandOver: gives a picture the game has written to the player. On the desktop the file is
// already theirs, where it was written (their pictures folder). In the web build it was written into
// the page's memory, out of their reach: the browser offers it as a download instead.
#include <string>

namespace engine {

class PictureHandOver {
public:
    enum class Outcome { KeptInPlace,
                         Downloaded,
                         Failed };

    // The PNG file at `path`; on Failed, `error` says why.
    static Outcome HandOver(const std::string& path, std::string& error);
};

}  // namespace engine
