#pragma once
// DailyPoolReview: the variety of each day's levels. The game plays GlobalConfig::DailyTestLevelCount
// consecutive levels of the test pool a day (day d from (d * count) % pool size, wrapping at the end);
// every day of the rotation must hold no ref_word twice and at most MostOfOneType levels of one type.
#include <cstddef>

#include "ContentSet.h"
#include "CookDiagnostics.h"

class DailyPoolReview {
public:
    static constexpr std::size_t MostOfOneType = 8;

    static void Check(const ContentSet& content, CookDiagnostics& diagnostics);
};
