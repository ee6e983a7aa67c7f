#pragma once
// The test programs' silent resolver (SilentResolver.cpp): names ending in SilentDomain take
// SilentFor to fail; silentLookups counts the lookups begun.
#include <atomic>
#include <chrono>

inline constexpr const char* SilentDomain = ".silent.test";
inline constexpr std::chrono::seconds SilentFor{30};
extern std::atomic<int> silentLookups;
