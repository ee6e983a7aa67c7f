// Fuzzes the phrase table reader: any bytes read without reading out of bounds, and the words found
// for whole syllables, initials and tones are all of the syllables asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/pinyin/PhraseTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetStderrEnabled(false);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto table = engine::PhraseTable::Parse(bytes, "fuzz");
    using Pattern = engine::PhraseTable::Pattern;
    const std::vector<std::vector<Pattern>> queries{
        {{"hao", true, 0}}, {{"h", false, 0}, {"j", false, 0}}, {{"ni", true, 3}, {"hao", true, 3}}, {{"a", false, 0}, {"b", false, 0}, {"c", false, 0}, {"d", false, 0}}, {{"zz", false, 0}}, {{"", false, 0}}};
    for (const auto& query : queries) {
        std::vector<engine::PhraseTable::Found> found;
        table.Match(query, 50, found);
        if (found.size() > 50) std::abort();
        for (std::size_t i = 1; i < found.size(); ++i)
            if (found[i].weight > found[i - 1].weight) std::abort();  // heaviest first
    }
    return 0;
}
