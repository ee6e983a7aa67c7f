/*
 * Turns the JSON text of a catalogue into two sorted maps, one from address to entry and one from
 * key to a list of addresses, and writes them back as JSON. Load reads the file and hands its text
 * to Parse, which fills the maps through Add and AddToKey. Parsing is all or nothing: one bad
 * asset rejects the whole catalogue, and Load then logs the reason and returns an empty one.
 */
#include "engine/assets/AssetCatalogue.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/RelativePath.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

AssetCatalogue AssetCatalogue::Load(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / FileName).string();
    const RegularFileRead file = ReadRegularFile(path, MaxFileBytes);
    if (!file.Ok()) {
        Log::Error("[AssetStore] Cannot open the asset catalogue {}: it {}", path, file.error);
        return {};
    }
    std::string error;
    auto catalogue = Parse(file.bytes, error);
    if (!catalogue) {
        Log::Error("[AssetStore] Damaged asset catalogue {}: {}", path, error);
        return {};
    }
    return std::move(*catalogue);
}

std::optional<AssetCatalogue> AssetCatalogue::Parse(const std::string& text, std::string& error) {
    try {
        const auto json = nlohmann::json::parse(text);
        AssetCatalogue catalogue;
        // at and get throw a json exception on a missing field or a wrong type, so the catch below
        // turns these into an error text as well as broken syntax.
        for (const auto& asset : json.at("assets")) {
            Entry entry{asset.at("address").get<std::string>(), asset.at("name").get<std::string>(),
                        asset.at("file").get<std::string>()};
            // Checked before Add, so no entry from a parsed file can point outside the folder. Add
            // itself does not check.
            if (!StaysInsideFolder(entry.file)) {
                error = "asset '" + entry.address + "': the file '" + entry.file + "' is outside the asset folder";
                return std::nullopt;
            }
            catalogue.Add(std::move(entry));
        }
        // Addresses under a key are not compared with the assets here; one without an asset shows
        // up only when it is looked up with Find. Order and repeats are kept.
        for (const auto& [key, addresses] : json.at("keys").items())
            for (const auto& address : addresses) catalogue.AddToKey(key, address.get<std::string>());
        return catalogue;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

const AssetCatalogue::Entry* AssetCatalogue::Find(const std::string& address) const {
    auto it = entries_.find(address);
    return it == entries_.end() ? nullptr : &it->second;
}

// The pointer leads into the map, so it lasts only as long as this catalogue and its key stay in
// place. Null means an unknown key, which differs from a known key with an empty list.
const std::vector<std::string>* AssetCatalogue::AddressesOf(const std::string& key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

void AssetCatalogue::Add(Entry entry) {
    const std::string address = entry.address;
    entries_[address] = std::move(entry);
}

void AssetCatalogue::AddToKey(const std::string& key, const std::string& address) {
    keys_[key].push_back(address);
}

// Assets come out sorted by address, not in the order they were added, because they are read from
// a sorted map. The addresses under a key keep their order.
std::string AssetCatalogue::ToJson() const {
    nlohmann::json assets = nlohmann::json::array();
    for (const auto& [address, entry] : entries_)
        assets.push_back({{"address", entry.address}, {"name", entry.name}, {"file", entry.file}});
    nlohmann::json json{{"assets", assets}, {"keys", keys_}};
    return json.dump(2) + "\n";
}

}  // namespace engine
