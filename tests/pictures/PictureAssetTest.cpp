// Pictures as asset-store assets: decoded on a worker thread, with the handle rules of every asset
// (status, release, live-handle count); a file that is no picture is a failed load.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PictureComposition.h"
#include "PictureRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/PictureAsset.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class PictureAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        folder = fs::path(TANDLE_BINARY_DIR) / "test-picture-assets" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder / "Pictures");
        const auto composition = cook::PictureComposition::FromJson(
            nlohmann::json::parse(R"({"background": "#336699", "layers": [{"emoji": "🍶", "x": 0.5, "y": 0.5, "size": 0.5}]})"),
            "test.json", "picture");
        const auto png = cook::PictureRenderer(TANDLE_TWEMOJI_DIR).EncodePng(composition);
        std::ofstream(folder / "Pictures/good.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(folder / "Pictures/text.png") << "not a picture";
        engine::AssetCatalogue catalogue;
        catalogue.Add({"good", "good", "Pictures/good.png"});
        catalogue.Add({"text", "text", "Pictures/text.png"});
        catalogue.Add({"gone", "gone", "Pictures/gone.png"});
        std::ofstream(folder / engine::AssetCatalogue::FileName) << catalogue.ToJson();
    }

    fs::path folder;
};

TEST_F(PictureAssetTest, PngDecodesToAPictureAndReleaseGivesItBack) {
    engine::AssetStore store(folder.string(), 2);
    auto handle = store.LoadAssetAsync<engine::Picture>("good");
    EXPECT_EQ(store.LiveHandleCount(), 1);

    handle.WaitForCompletion();

    ASSERT_TRUE(handle.Succeeded());
    const auto picture = handle.Result<engine::Picture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 1024);
    EXPECT_EQ(picture->Height(), 768);
    EXPECT_EQ(std::vector<std::uint8_t>(picture->Pixels(), picture->Pixels() + 4),
              (std::vector<std::uint8_t>{0x33, 0x66, 0x99, 0xFF}));   // the top-left pixel is background
    handle.Release();
    EXPECT_EQ(store.LiveHandleCount(), 0);
    EXPECT_EQ(handle.Result<engine::Picture>(), nullptr);
}

TEST_F(PictureAssetTest, FilesThatAreNoPictureOrMissingFailAndAreReleasedLikeAnyOther) {
    engine::AssetStore store(folder.string(), 2);
    auto text = store.LoadAssetAsync<engine::Picture>("text");
    auto gone = store.LoadAssetAsync<engine::Picture>("gone");
    text.WaitForCompletion();
    gone.WaitForCompletion();

    EXPECT_EQ(text.Status(), engine::AssetStatus::Failed);
    EXPECT_EQ(gone.Status(), engine::AssetStatus::Failed);
    EXPECT_EQ(text.Result<engine::Picture>(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot decode")) << fmt::format("{}", fmt::join(log.Texts(), "\n"));
    EXPECT_EQ(store.LiveHandleCount(), 2);
    text.Release();
    gone.Release();
    EXPECT_EQ(store.LiveHandleCount(), 0);
}

}  // namespace
