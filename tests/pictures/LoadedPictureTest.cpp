// LoadedPicture: a picture shown as its load comes, never waited for: the message while it loads,
// the failure with a retry, and the picture once a retry finds it; a load replaced by a newer one
// never lands.
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PictureComposition.h"
#include "PictureRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/PictureAsset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class LoadedPictureTest : public EngineFixture {
protected:
    void SetUp() override {
        folder = fs::path(TANDLE_BINARY_DIR) / "test-loaded-picture" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder / "Pictures");
        WritePicture("here.png");
        engine::AssetCatalogue catalogue;
        catalogue.Add({"here", "here", "Pictures/here.png"});
        catalogue.Add({"late", "late", "Pictures/late.png"});
        std::ofstream(folder / engine::AssetCatalogue::FileName) << catalogue.ToJson();
        store.emplace(folder.string(), 1);
        engine::GameObject* object = engine::GameObject::Create("Frame");
        view = object->AddComponent<engine::LoadedPicture>();
        view->image = object->AddComponent<engine::Image>();
        view->message = engine::GameObject::Create("Message")->AddComponent<engine::Text>();
    }

    void WritePicture(const std::string& name) {
        static const std::vector<std::uint8_t> png = cook::PictureRenderer(TANDLE_TWEMOJI_DIR).EncodePng(
            cook::PictureComposition::FromJson(nlohmann::json::parse(R"({"background": "#336699", "layers": []})"),
                                               "test.json", "picture"));
        std::ofstream(folder / "Pictures" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // A loader of the address that remembers its last load, for the test to wait on.
    engine::LoadedPicture::Loader LoaderOf(const std::string& address) {
        return [this, address] { return last = store->LoadAssetAsync<engine::Picture>(address); };
    }

    fs::path folder;
    std::optional<engine::AssetStore> store;
    engine::LoadedPicture* view = nullptr;
    engine::AssetHandle last;
};

TEST_F(LoadedPictureTest, SaysItLoadsThenShowsThePicture) {
    view->Show(LoaderOf("here"));
    if (!last.IsDone()) {
        EXPECT_EQ(view->message->GetText(), engine::LoadedPicture::LoadingMessage);
        EXPECT_EQ(view->image->Sprite(), nullptr);
    }
    last.WaitForCompletion();   // on the main thread: the completion is delivered too

    EXPECT_NE(view->image->Sprite(), nullptr);
    EXPECT_EQ(view->message->GetText(), "");
    EXPECT_FALSE(view->Failed());
}

TEST_F(LoadedPictureTest, AFailedLoadSaysSoAndARetryFindsThePictureOnceItIsThere) {
    view->Show(LoaderOf("late"));
    last.WaitForCompletion();
    EXPECT_TRUE(view->Failed());
    EXPECT_EQ(view->message->GetText(), engine::LoadedPicture::FailedMessage);
    EXPECT_EQ(view->image->Sprite(), nullptr);

    view->Retry();   // still missing: failed again
    last.WaitForCompletion();
    EXPECT_TRUE(view->Failed());

    WritePicture("late.png");
    view->Retry();
    last.WaitForCompletion();
    EXPECT_FALSE(view->Failed());
    EXPECT_NE(view->image->Sprite(), nullptr);
    EXPECT_EQ(view->message->GetText(), "");
}

TEST_F(LoadedPictureTest, ALoadReplacedByANewerShowNeverLands) {
    view->Show(LoaderOf("here"));
    const engine::AssetHandle replaced = last;
    view->Show(nullptr);   // the level was left before its picture came
    replaced.WaitForCompletion();
    EXPECT_EQ(view->image->Sprite(), nullptr);
    EXPECT_EQ(view->message->GetText(), "");
    EXPECT_FALSE(view->Failed());
}

}  // namespace
