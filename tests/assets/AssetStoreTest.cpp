// The asset store: loads by address and by key, asynchronous and blocking, failures, release, and
// pluggable asset types.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ByteAsset.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// A test asset type: text that must not be empty, decoded on the worker thread.
struct WordAsset {
    std::string text;
    // The thread that ran Decode. Tests compare it with their own thread to tell an asynchronous
    // load from a LoadAssetNow one.
    std::thread::id decodedOn;
};

}  // namespace

template <>
struct engine::AssetDecoder<WordAsset> {
    // The decoder states its own size cap for the file. The words written by the fixture are far
    // below it: "alpha" is 5 bytes.
    static constexpr std::uintmax_t MaxFileBytes = 64;
    static std::shared_ptr<const WordAsset> Decode(std::vector<std::uint8_t> bytes, std::string& error) {
        // A decoder reports failure by returning null and filling in error; the load then ends as
        // Failed and the text reaches the log.
        if (bytes.empty()) {
            error = "empty word";
            return nullptr;
        }
        return std::make_shared<const WordAsset>(WordAsset{{bytes.begin(), bytes.end()}, std::this_thread::get_id()});
    }
};

namespace {

namespace fs = std::filesystem;

std::string Text(const engine::ByteAsset& asset) { return {asset.Bytes().begin(), asset.Bytes().end()}; }

// Each test gets a real folder on disk, named after the test so that tests do not share files,
// holding good assets, a missing one and several things that are not ordinary files. A test builds
// its own store over that folder, so it can change the catalogue first. The runtime supplies the
// frames in which completions are delivered, and the log capture holds the error lines.
class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        folder = fs::path(TANDLE_BINARY_DIR) / "test-assets" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind; create_symlink below, for one, throws when its
        // link already exists.
        fs::remove_all(folder);
        fs::create_directories(folder / "Data");
        Write("Data/a.bytes", "alpha");
        Write("Data/b.bytes", "beta");
        Write("Data/b2.bytes", "beta again");
        Write("Data/empty.bytes", "");
        engine::AssetCatalogue catalogue;
        catalogue.Add({"a", "first", "Data/a.bytes"});
        catalogue.Add({"b", "second", "Data/b.bytes"});
        // Shares its name with "b" but not its address: addresses identify assets, names may
        // repeat.
        catalogue.Add({"b2", "second", "Data/b2.bytes"});
        catalogue.Add({"empty", "empty", "Data/empty.bytes"});
        // Catalogued but never written to disk, so the lookup succeeds and it is the read that
        // fails.
        catalogue.Add({"gone", "gone", "Data/gone.bytes"});
        // Things in place of files that once threw on a worker (ending the process) or read forever.
        fs::create_directory(folder / "Data/folder.bytes");
        ::mkfifo((folder / "Data/fifo.bytes").c_str(), 0600);
        // A link to an endless device: it can be opened, but reading it to the end would never
        // finish.
        fs::create_symlink("/dev/zero", folder / "Data/zero.bytes");
        Write("Data/huge.bytes", "");
        // Sets the length without writing the content, to exactly one byte over the cap, the
        // smallest size that must be refused.
        fs::resize_file(folder / "Data/huge.bytes", engine::AssetDecoder<engine::ByteAsset>::MaxFileBytes + 1);
        for (const char* odd : {"folder", "fifo", "zero", "huge"})
            catalogue.Add({odd, odd, std::string("Data/") + odd + ".bytes"});
        // The order b, a, b2 is deliberately not sorted, so a store that reordered a key's
        // addresses would fail the tests.
        for (const char* address : {"b", "a", "b2"}) catalogue.AddToKey("Group", address);
        catalogue.AddToKey("Broken", "a");
        // One good and one unreadable asset under the same key: the load of the whole key has to
        // fail.
        catalogue.AddToKey("Broken", "gone");
        // The key lists an address that has no asset entry at all, unlike "gone", which has an
        // entry but no file.
        catalogue.AddToKey("Dangling", "nowhere");
        // Written last, once every entry and key is in; the store reads it when a test constructs
        // it.
        Write(engine::AssetCatalogue::FileName, catalogue.ToJson());
    }

    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(folder / relative, std::ios::binary) << text;
    }

    fs::path folder;
    engine::FakeClock clock;
    // Built from the clock, so the clock has to stay declared above it.
    engine::Runtime runtime{clock};
    engine::LogCapture log;
};

TEST_F(AssetStoreTest, AsyncLoadCompletesOnTheMainThreadInTheFrameLoop) {
    engine::AssetStore store(folder.string());
    auto handle = store.LoadAssetAsync<engine::ByteAsset>("a");
    std::thread::id calledOn;
    int calls = 0;
    handle.OnCompleted([&](const engine::AssetHandle& done) {
        ++calls;
        calledOn = std::this_thread::get_id();
        EXPECT_EQ(Text(*done.Result<engine::ByteAsset>()), "alpha");
    });
    while (!handle.IsDone()) std::this_thread::yield();
    EXPECT_EQ(calls, 0);  // finished on a worker, not yet delivered
    runtime.RunFrame();
    // The second frame would raise the count to 2 if the completion were delivered again.
    runtime.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(handle.Succeeded());
    handle.Release();
    EXPECT_EQ(store.LiveHandleCount(), 0);
}

TEST_F(AssetStoreTest, WaitingDeliversAtOnceAndLaterCallbacksRunImmediately) {
    engine::AssetStore store(folder.string());
    auto handle = store.LoadAssetAsync<engine::ByteAsset>("b");
    int calls = 0;
    handle.OnCompleted([&](const engine::AssetHandle&) { ++calls; });
    // No frame has run in this test yet, so the callback can only have been called from inside
    // this wait.
    handle.WaitForCompletion();
    EXPECT_EQ(calls, 1);
    // The load is finished and already delivered, so OnCompleted calls this one before it returns
    // and the count goes from 1 to 2.
    handle.OnCompleted([&](const engine::AssetHandle&) { ++calls; });
    EXPECT_EQ(calls, 2);
    runtime.RunFrame();
    EXPECT_EQ(calls, 2);  // delivered once only
    handle.Release();
}

TEST_F(AssetStoreTest, KeyLoadGivesEveryAssetInCatalogueOrderWithRepeatedNames) {
    engine::AssetStore store(folder.string());
    auto handle = store.LoadAssetsAsync<engine::ByteAsset>("Group");
    handle.WaitForCompletion();
    ASSERT_TRUE(handle.Succeeded());
    // Results follow the key's list b, a, b2, so the names read second, first, second, and the
    // repeated name does not merge two assets into one.
    auto assets = handle.Results<engine::ByteAsset>();
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0].name, "second");
    EXPECT_EQ(Text(*assets[0].asset), "beta");
    EXPECT_EQ(assets[1].name, "first");
    EXPECT_EQ(assets[2].name, "second");
    EXPECT_EQ(Text(*assets[2].asset), "beta again");
    handle.Release();
}

// A replaced file reader (the web build fetches what the page did not preload) is what every load
// reads through, on the worker threads, with the type's cap; what it refuses is a failed load.
TEST_F(AssetStoreTest, AReplacedFileReaderServesTheLoadsAndItsRefusalsFailThem) {
    engine::AssetStore store(folder.string());
    std::mutex mutex;
    std::vector<std::pair<std::string, std::uintmax_t>> asked;
    store.SetFileReader([&](const fs::path& file, std::uintmax_t maxBytes) {
        // Loads run on several workers, which may call the reader at the same moment, so the
        // shared list needs the lock.
        std::lock_guard lock(mutex);
        asked.emplace_back(file.filename().string(), maxBytes);
        // There is no such file on disk, so a successful load proves that the bytes came from this
        // reader.
        if (file.filename() == "gone.bytes") return engine::RegularFileRead{engine::RegularFileRead::Outcome::Read, "fetched", {}};
        // This file does exist, so the failure shows that the store does not fall back to the
        // disk. The error text continues a sentence that the store begins with "it", as the log
        // line checked below shows.
        if (file.filename() == "a.bytes") return engine::RegularFileRead{engine::RegularFileRead::Outcome::Failed, {}, "cannot be fetched"};
        return engine::ReadRegularFile(file, maxBytes);
    });
    auto gone = store.LoadAssetAsync<engine::ByteAsset>("gone");
    auto a = store.LoadAssetAsync<engine::ByteAsset>("a");
    auto b = store.LoadAssetAsync<engine::ByteAsset>("b");
    for (auto* handle : {&gone, &a, &b}) handle->WaitForCompletion();
    ASSERT_TRUE(gone.Succeeded());
    EXPECT_EQ(Text(*gone.Result<engine::ByteAsset>()), "fetched");
    EXPECT_FALSE(a.Succeeded());
    EXPECT_TRUE(log.Contains("Data/a.bytes (address 'a'): it cannot be fetched"));
    ASSERT_TRUE(b.Succeeded());
    EXPECT_EQ(Text(*b.Result<engine::ByteAsset>()), "beta");
    // Read without the lock: all three loads have been waited for, so no worker is still in the
    // reader.
    ASSERT_EQ(asked.size(), 3u);
    for (const auto& [file, cap] : asked) EXPECT_EQ(cap, engine::AssetDecoder<engine::ByteAsset>::MaxFileBytes) << file;
    for (auto* handle : {&gone, &a, &b}) handle->Release();
}

TEST_F(AssetStoreTest, FailuresAreFailedLoadsWithOneErrorLine) {
    struct Case {
        const char* what;
        bool byKey;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"nowhere", false, "No asset at address 'nowhere'"},
        {"gone", false, "Cannot read"},
        {"Nokey", true, "No assets under key 'Nokey'"},
        {"Broken", true, "Cannot read"},
        {"Dangling", true, "Key 'Dangling' lists address 'nowhere'"},
        {"folder", false, "it is a folder, not a file"},
        {"fifo", false, "it is a FIFO (named pipe)"},
        {"zero", false, "it is a device"},
        {"huge", false, "more than the 16 MiB"},
    };
    engine::AssetStore store(folder.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so the count of one error below belongs to this case alone.
        log.Clear();
        auto handle = c.byKey ? store.LoadAssetsAsync<engine::ByteAsset>(c.what)
                              : store.LoadAssetAsync<engine::ByteAsset>(c.what);
        bool called = false;
        handle.OnCompleted([&](const engine::AssetHandle& done) {
            called = true;
            EXPECT_EQ(done.Status(), engine::AssetStatus::Failed);
        });
        handle.WaitForCompletion();
        EXPECT_TRUE(called);
        EXPECT_EQ(handle.Status(), engine::AssetStatus::Failed);
        EXPECT_EQ(handle.Result<engine::ByteAsset>(), nullptr);
        auto errors = log.Texts(engine::LogLevel::Error);
        // Exactly one line even for a key: "Broken" lists two addresses but reports only the one
        // that cannot be read.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expectedLog), std::string::npos) << errors[0];
        handle.Release();
    }
    // A failed load still counts as live until it is released, so this holds only because each row
    // releases its handle.
    EXPECT_EQ(store.LiveHandleCount(), 0);
}

TEST_F(AssetStoreTest, MissingCatalogueFailsEveryLoad) {
    // Has to happen before the store is built, since the constructor is what reads the catalogue
    // and logs the error.
    fs::remove(folder / engine::AssetCatalogue::FileName);
    engine::AssetStore store(folder.string());
    EXPECT_TRUE(log.Contains("Cannot open the asset catalogue"));
    auto handle = store.LoadAssetAsync<engine::ByteAsset>("a");
    handle.WaitForCompletion();
    EXPECT_EQ(handle.Status(), engine::AssetStatus::Failed);
    handle.Release();
}

TEST_F(AssetStoreTest, ReleaseInvalidatesEveryCopyAndStopsTheCallback) {
    engine::AssetStore store(folder.string());
    auto first = store.LoadAssetAsync<engine::ByteAsset>("a");
    auto second = store.LoadAssetAsync<engine::ByteAsset>("b");
    EXPECT_EQ(store.LiveHandleCount(), 2);
    bool called = false;
    first.OnCompleted([&](const engine::AssetHandle&) { called = true; });
    // Copies refer to the same load and do not count as further ones: releasing this copy takes
    // the count from 2 to 1 and makes first invalid as well.
    auto copy = first;
    copy.Release();
    copy.Release();  // a second release changes nothing
    EXPECT_FALSE(first.IsValid());
    // A released handle reports None, not Failed, so it can be told apart from a load that went
    // wrong.
    EXPECT_EQ(first.Status(), engine::AssetStatus::None);
    EXPECT_EQ(store.LiveHandleCount(), 1);
    second.WaitForCompletion();
    second.Release();
    // Gives a completion that was still queued for the released load several chances to be
    // delivered.
    for (int i = 0; i < 3; ++i) runtime.RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(store.LiveHandleCount(), 0);
    EXPECT_FALSE(engine::AssetHandle().IsValid());
}

TEST_F(AssetStoreTest, AnUndeliveredCallbackDoesNotKeepItsLoadAlive) {
    std::weak_ptr<const WordAsset> word;
    {
        // Declared outside the inner block so that it outlives the store, whose destruction must
        // leave the loaded result readable.
        engine::AssetHandle handle;
        {
            engine::AssetStore store(folder.string());
            handle = store.LoadAssetAsync<WordAsset>("a");
            handle.OnCompleted([](const engine::AssetHandle&) {});
        }  // the store finishes the load and goes before a frame delivers it
        // The weak pointer watches the asset without keeping it alive. It must still be there
        // while the handle exists and be gone after it, even though the runtime, which never ran a
        // frame, is still alive.
        word = handle.Result<WordAsset>();
        ASSERT_FALSE(word.expired());
    }
    EXPECT_TRUE(word.expired()) << "the last handle is gone, and the asset with it";
}

TEST_F(AssetStoreTest, AssetTypesDecodeOnWorkersThroughTheirDecoder) {
    engine::AssetStore store(folder.string());
    auto word = store.LoadAssetAsync<WordAsset>("a");
    auto empty = store.LoadAssetAsync<WordAsset>("empty");
    word.WaitForCompletion();
    empty.WaitForCompletion();
    ASSERT_TRUE(word.Succeeded());
    EXPECT_EQ(word.Result<WordAsset>()->text, "alpha");
    EXPECT_NE(word.Result<WordAsset>()->decodedOn, std::this_thread::get_id());
    EXPECT_EQ(word.Result<engine::ByteAsset>(), nullptr);  // loaded as another type
    EXPECT_EQ(empty.Status(), engine::AssetStatus::Failed);
    EXPECT_TRUE(log.Contains("empty word"));
    word.Release();
    empty.Release();
}

// Start-up's loads that cannot wait for a worker: done on the calling thread, finished on return,
// failing as the asynchronous ones do; their completion is still delivered once.
TEST_F(AssetStoreTest, LoadsNowRunOnTheCallingThreadAndAreFinishedOnReturn) {
    engine::AssetStore store(folder.string());
    auto word = store.LoadAssetNow<WordAsset>("a");
    ASSERT_TRUE(word.IsDone());
    ASSERT_TRUE(word.Succeeded());
    EXPECT_EQ(word.Result<WordAsset>()->decodedOn, std::this_thread::get_id());
    int calls = 0;
    // The count is read only after two frames, so this checks that there is one delivery, not the
    // moment at which it comes.
    word.OnCompleted([&](const engine::AssetHandle&) { ++calls; });
    runtime.RunFrame();
    runtime.RunFrame();
    EXPECT_EQ(calls, 1);

    auto group = store.LoadAssetsNow<engine::ByteAsset>("Group");
    ASSERT_TRUE(group.Succeeded());
    EXPECT_EQ(group.Results<engine::ByteAsset>().size(), 3u);
    // The list and the loop variable hold copies of the handles; releasing a copy releases the
    // load itself, which the final count of 0 relies on.
    for (auto failed : {store.LoadAssetNow<WordAsset>("empty"), store.LoadAssetNow<engine::ByteAsset>("nowhere"),
                        store.LoadAssetsNow<engine::ByteAsset>("Broken")}) {
        EXPECT_TRUE(failed.IsDone());
        EXPECT_EQ(failed.Status(), engine::AssetStatus::Failed);
        failed.Release();
    }
    word.Release();
    group.Release();
    EXPECT_EQ(store.LiveHandleCount(), 0);
}

TEST_F(AssetStoreTest, CatalogueTextRoundTrips) {
    std::string error;
    // Load reads the catalogue from the folder, ToJson writes it out and Parse reads that text
    // back, so an entry or key lost on either side shows below.
    auto catalogue = engine::AssetCatalogue::Parse(engine::AssetCatalogue::Load(folder.string()).ToJson(), error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_NE(catalogue->Find("b2"), nullptr);
    EXPECT_EQ(catalogue->Find("b2")->name, "second");
    EXPECT_EQ(*catalogue->AddressesOf("Group"), (std::vector<std::string>{"b", "a", "b2"}));
    // Valid JSON of the wrong shape, a number where the list belongs: Parse returns nothing and
    // gives the reason.
    EXPECT_FALSE(engine::AssetCatalogue::Parse("{\"assets\": 3}", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AssetStoreTest, ACatalogueNamingFilesOutsideTheFolderIsRefused) {
    // The file really exists, so a refusal cannot be mistaken for a failed read.
    std::ofstream(folder.parent_path() / "outside.bytes", std::ios::binary) << "secret";  // beside the folder
    // Three ways of naming a file: climbing out directly, an absolute path, which is refused even
    // though it points into the folder, and a path that enters Data and then climbs two levels,
    // ending beside the folder.
    for (const std::string& file :
         std::vector<std::string>{"../outside.bytes", (folder / "Data/a.bytes").string(), "Data/../../outside.bytes"}) {
        SCOPED_TRACE(file);
        Write(engine::AssetCatalogue::FileName,
              R"({"assets": [{"address": "a", "name": "a", "file": ")" + file + R"("}], "keys": {}})");
        log.Clear();
        // Built anew in each round, because the catalogue is read at construction and has just
        // been rewritten.
        engine::AssetStore store(folder.string());
        auto handle = store.LoadAssetAsync<engine::ByteAsset>("a");
        handle.WaitForCompletion();
        EXPECT_EQ(handle.Status(), engine::AssetStatus::Failed);
        EXPECT_TRUE(log.Contains("the file '" + file + "' is outside the asset folder"));
        handle.Release();
    }
}

}  // namespace
