/*
 * Holds one shared pointer to the metrics in use, with the approximate ones standing in while it
 * is null, and a counter that each install raises.
 */
#include "engine/text/TextMetrics.h"

#include "engine/text/ApproximateTextMetrics.h"

namespace engine {
namespace {
const ApproximateTextMetrics approximate;
const TextMetrics* installed = nullptr;
std::uint64_t generation = 1;
}  // namespace

bool IsWideCharacter(char32_t code) {
    return (code >= 0x2E80 && code <= 0xA4CF) || (code >= 0xAC00 && code <= 0xD7A3) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0x20000 && code <= 0x3FFFD);
}

const TextMetrics& TextMetrics::Current() { return installed ? *installed : approximate; }

// The pointer is kept, not owned: the metrics must stay alive until others, or null, are
// installed.
void TextMetrics::Install(const TextMetrics* metrics) {
    installed = metrics;
    ++generation;
}

std::uint64_t TextMetrics::Generation() { return generation; }

}  // namespace engine
