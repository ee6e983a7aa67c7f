#pragma once
// AssetCatalogue: the asset folder's table of contents, read from "catalogue.json":
//
//   { "assets": [ { "address": "tbimagelevel", "name": "tbimagelevel",
//                   "file": "ConfigData/tbimagelevel.bytes" }, ... ],
//     "keys":   { "ConfigData": ["category_tbmaincategory", "category_tbtestcategory", "tbimagelevel"] } }
//
// An address names one file; a key names a list of addresses loaded together; an asset's name is what
// a key load reports for it (several addresses may carry the same name). A file must lie inside the
// asset folder: an absolute one or one with a ".." step makes the catalogue malformed.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetCatalogue {
public:
    struct Entry {
        std::string address;
        std::string name;
        std::string file;  // relative to the asset folder
    };

    static constexpr const char* FileName = "catalogue.json";
    // Today's catalogue of some hundred levels is about 25 KiB.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(8) << 20;

    // Reads <folder>/catalogue.json. A missing, unreadable or malformed catalogue logs an error and gives an empty
    // catalogue (every load then fails).
    static AssetCatalogue Load(const std::string& folder);
    // Parses catalogue text; `error` says what is wrong when the result is empty.
    static std::optional<AssetCatalogue> Parse(const std::string& text, std::string& error);

    const Entry* Find(const std::string& address) const;
    const std::vector<std::string>* AddressesOf(const std::string& key) const;

    void Add(Entry entry);  // an address, replacing an older one
    void AddToKey(const std::string& key, const std::string& address);
    std::string ToJson() const;  // the text Parse reads back

private:
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::vector<std::string>> keys_;
};

}  // namespace engine
