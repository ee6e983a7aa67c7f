#pragma once
// AssetFolderWriter: writes the files of the asset folder and collects their catalogue entries;
// Finish writes "catalogue.json" last, so a folder with a catalogue is a complete cook. Opening a
// folder removes the catalogue of an earlier cook first: a cook that fails halfway must not leave
// the new files looking complete under the old catalogue.
#include <cstdint>
#include <string>
#include <vector>

#include "CookDiagnostics.h"
#include "engine/assets/AssetCatalogue.h"

class AssetFolderWriter {
public:
    AssetFolderWriter(std::string folder, CookDiagnostics& diagnostics);

    // Writes <folder>/<file> and lists it at the address, under the key when one is given.
    bool WriteAsset(const engine::AssetCatalogue::Entry& entry, const std::vector<std::uint8_t>& bytes,
                    const std::string& key = {});
    // A built-in text resource: <folder>/Resources/<path>.txt ("Pinyin/pinyin").
    bool WriteResource(const std::string& path, const std::string& text);
    // A file kept as it is under <folder>/Resources/<path> ("Pages/contribute.html"), found by path.
    bool WriteResourceFile(const std::string& path, const std::string& bytes);
    bool Finish();

    CookDiagnostics& Diagnostics() { return diagnostics_; }  // where steps report what they refuse

private:
    bool WriteFile(const std::string& relative, const char* data, std::size_t size);

    std::string folder_;
    CookDiagnostics& diagnostics_;
    engine::AssetCatalogue catalogue_;
};
