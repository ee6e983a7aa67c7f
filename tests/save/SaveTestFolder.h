/*
 * Gives a test its own directory under the system temp path and points the save store at it, so
 * what the code under test saves can be read, planted and listed as plain files. The constructor
 * creates the directory before handing its path to the store, and the destructor deletes it with
 * everything inside. The store's folder is static state shared by all users of the store, so keep
 * one instance alive at a time.
 */
#pragma once
// A fresh, empty save folder per test, set as the save store's folder and removed afterwards, plus
// small helpers to look at the files in it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/save/SaveStore.h"

class SaveTestFolder {
public:
    SaveTestFolder() {
        // mkdtemp fills in the six X characters in place, so the string must be writable and end
        // in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "tandle-save-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        engine::SaveStore::SetFolder(path_);
        // Set for each test because the flag is static and an earlier test may have switched it
        // off.
        engine::SaveStore::SetDurable(true);
    }
    ~SaveTestFolder() { std::filesystem::remove_all(path_); }
    // A copy would remove the same folder a second time, while the other object still uses it.
    SaveTestFolder(const SaveTestFolder&) = delete;
    SaveTestFolder& operator=(const SaveTestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // A missing file reads as an empty string, just like an empty one.
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file on
        // return. Existing content is replaced.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

    // Throws if `name` already exists. `fixture` may contain a subfolder, as in
    // "format_1/save_slot_0.es3".
    void CopyFixture(const std::string& fixture, const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(TANDLE_FIXTURE_DIR) / "save" / fixture, path_ / name);
    }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        // Directory iteration has no defined order; sorting lets two listings be compared
        // directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Names starting with `prefix`.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& name : Names())
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        return names;
    }

private:
    std::filesystem::path path_;
};
