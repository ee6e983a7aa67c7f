#pragma once
// LoadedAsset: one decoded asset of a finished load, with the name and address the catalogue gives it.
#include <memory>
#include <string>

namespace engine {

struct LoadedAsset {
    std::string address;
    std::string name;
    std::shared_ptr<const void> value;  // of the type the load was asked for
};

// The typed view a caller reads: the asset's name and the asset itself.
template <class T>
struct NamedAsset {
    std::string name;
    std::shared_ptr<const T> asset;
};

}  // namespace engine
