#pragma once
// ContentValidator: the rules the content must keep before it is cooked. Levels: ids are unique,
// non-negative 32-bit numbers matching the file name; readings are letters (ü written v or ü) with a
// tone digit 1-5 and a vowel, no more of them than answer characters; every answer character without
// a reading of its own has one in the dictionary. Categories: a distinct non-empty name, and levels
// that name existing level files, each at most once.
#include "ContentSet.h"
#include "CookDiagnostics.h"

class ContentValidator {
public:
    static void Check(const ContentSet& content, CookDiagnostics& diagnostics);

    // Letters with a vowel and a tone digit, as engine::PinyinReading::IsWellFormed reads it.
    static bool IsValidReading(const std::string& reading);

private:
    static void CheckLevelIds(const ContentSet& content, CookDiagnostics& diagnostics);
    static void CheckReadings(const LevelSource& level, const ReadingDictionary& dictionary, CookDiagnostics& diagnostics);
    static void CheckCategory(const CategorySource& category, const ContentSet& content, CookDiagnostics& diagnostics);
};
