#include "ReadingDictionary.h"

#include "engine/text/Utf.h"

ReadingDictionary ReadingDictionary::Parse(std::string_view text) {
    ReadingDictionary dictionary;
    const std::u16string all = engine::Utf8ToUtf16(text);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = all.size();
        const std::u16string_view line(all.data() + start, end - start);
        const auto equals = line.find(u'=');
        if (line.size() >= 3 && equals != std::u16string_view::npos && equals > 0) {
            const auto reading = line.substr(equals + 1, line.find(u',', equals + 1) - equals - 1);
            if (!reading.empty()) dictionary.defaults_.emplace(line[0], std::u16string(reading));
        }
        start = end + 1;
    }
    return dictionary;
}
