#pragma once
namespace engine {

// Where one asset-store load stands.
enum class AssetStatus {
    None,  // still loading (or never started, for an empty handle)
    Succeeded,
    Failed,
};

}  // namespace engine
