/*
 * Puts cooked files into a folder and records the assets among them in an in-memory catalogue.
 * Assets and text resources go through one write routine, which reports its own failures to the
 * diagnostics and returns false. Finish must come after the last WriteAsset, since it saves the
 * catalogue as it stands then.
 */
#include "AssetFolderWriter.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

AssetFolderWriter::AssetFolderWriter(std::string folder, CookDiagnostics& diagnostics)
    : folder_(std::move(folder)), diagnostics_(diagnostics) {
    std::error_code absentOrUnwritable;  // either way the steps' own writes report a folder they cannot change
    fs::remove(fs::path(folder_) / engine::AssetCatalogue::FileName, absentOrUnwritable);
}

bool AssetFolderWriter::WriteAsset(const engine::AssetCatalogue::Entry& entry, const std::vector<std::uint8_t>& bytes,
                                   const std::string& key) {
    // An entry is added only once its file has been written, so a failed write leaves nothing
    // listed.
    if (!WriteFile(entry.file, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return false;
    catalogue_.Add(entry);
    if (!key.empty()) catalogue_.AddToKey(key, entry.address);
    return true;
}

bool AssetFolderWriter::WriteResource(const std::string& path, const std::string& text) {
    return WriteFile("Resources/" + path + ".txt", text.data(), text.size());
}

bool AssetFolderWriter::WriteResourceFile(const std::string& path, const std::string& bytes) {
    return WriteFile("Resources/" + path, bytes.data(), bytes.size());
}

bool AssetFolderWriter::Finish() {
    const std::string text = catalogue_.ToJson();
    return WriteFile(engine::AssetCatalogue::FileName, text.data(), text.size());
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool AssetFolderWriter::WriteFile(const std::string& relative, const char* data, std::size_t size) {
    const fs::path target = fs::path(folder_) / relative;
    // In the same directory as the target, so the rename stays within one file system.
    const fs::path temporary = target.string() + ".tmp";
    std::error_code error;
    // A failure here is not reported at once: opening the temporary file then fails, and that is
    // reported.
    fs::create_directories(target.parent_path(), error);
    {
        // The enclosing block closes the stream, flushing it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        if (!out) {
            diagnostics_.Error(target.string(), 0, "cannot write the file");
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) diagnostics_.Error(target.string(), 0, "cannot write the file: " + error.message());
    return !error;
}
