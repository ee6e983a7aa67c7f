#pragma once
// StaysInsideFolder: whether a relative path from a data file names something inside its folder:
// not absolute and without a ".." step, so the file cannot send a read elsewhere on the disk.
#include <string>

namespace engine {

bool StaysInsideFolder(const std::string& relative);

}  // namespace engine
