/*
 * Converts one character to GB2312 with iconv and reads its level off the first of the two bytes;
 * the converter is shared by all calls, so a mutex guards it.
 */
#include "engine/pinyin/Gb2312.h"

#include <iconv.h>

#include <mutex>
#include <string>

namespace engine {

int Gb2312::Level(std::string_view utf8Character) {
    static std::mutex mutex;
    static const iconv_t converter = iconv_open("GB2312", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1) || utf8Character.empty()) return 3;
    std::lock_guard lock(mutex);
    std::string input(utf8Character);
    char out[8];
    char* in = input.data();
    std::size_t inLeft = input.size(), outLeft = sizeof out;
    char* outPtr = out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const bool converted = iconv(converter, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    if (!converted || inLeft != 0 || sizeof out - outLeft != 2) return 3;
    // Rows count from 0xA0: 啊 is B0 A1, giving 0xB0 - 0xA0 = 16, level 1.
    const int row = static_cast<unsigned char>(out[0]) - 0xA0;
    if (row >= 16 && row <= 55) return 1;
    if (row >= 56 && row <= 87) return 2;
    return 3;
}

}  // namespace engine
