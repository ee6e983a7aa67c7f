// Pictures as asset-store assets: decoded on a worker thread, with the handle rules of every asset
// (status, release, live-handle count); a file that is no picture is a failed load.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "PictureComposition.h"
#include "PictureRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/PictureAsset.h"
#include "engine/assets/PictureDecoder.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder with a real PNG, a text file under a .png name, and a catalogue
// entry whose file is not written. A test that needs more files writes them and extends the
// catalogue before it makes a store on the folder.
class PictureAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps tests from overwriting each other's
        // files, and emptying it first stops files of an earlier run from being found by this one.
        folder = fs::path(TANDLE_BINARY_DIR) / "test-picture-assets" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder / "Pictures");
        // The emoji is centred and half the picture's height (0.5 x 768 = 384 px), so the corners
        // keep the plain background 33 66 99 that the decoding test looks for at the top left.
        const auto composition = cook::PictureComposition::FromJson(
            nlohmann::json::parse(R"({"background": "#336699", "layers": [{"emoji": "🍶", "x": 0.5, "y": 0.5, "size": 0.5}]})"),
            "test.json", "picture");
        const auto png = cook::PictureRenderer(TANDLE_TWEMOJI_DIR).EncodePng(composition);
        std::ofstream(folder / "Pictures/good.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(folder / "Pictures/text.png") << "not a picture";
        // Kept in memory so that tests can make damaged copies without reading the file back.
        good = png;
        engine::AssetCatalogue catalogue;
        catalogue.Add({"good", "good", "Pictures/good.png"});
        catalogue.Add({"text", "text", "Pictures/text.png"});
        // This address is known to the catalogue but has no file behind it, so a load of it fails
        // for the missing file and not for an unknown address.
        catalogue.Add({"gone", "gone", "Pictures/gone.png"});
        std::ofstream(folder / engine::AssetCatalogue::FileName) << catalogue.ToJson();
    }

    // Writes a copy of the good picture whose header declares another size (the rest left as it is).
    void WriteDeclaring(const std::string& name, std::uint32_t width, std::uint32_t height, std::size_t keepBytes) {
        // SIZE_MAX keeps the whole file, as the count is capped at its size. A smaller count must
        // be at least 24, because the loop below writes bytes 16 to 23 whatever is kept.
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + std::ptrdiff_t(std::min(keepBytes, good.size())));
        for (int i = 0; i < 4; ++i) {
            // Width and height are big-endian numbers at offsets 16 and 20, after the 8-byte
            // signature and the length and type of the IHDR chunk. 4097 is written as 0, 0, 16, 1.
            // The chunk's checksum is left alone and no longer matches, so the size has to be
            // refused before the checksum is looked at.
            bytes[std::size_t(16 + i)] = std::uint8_t(width >> (24 - 8 * i));
            bytes[std::size_t(20 + i)] = std::uint8_t(height >> (24 - 8 * i));
        }
        std::ofstream(folder / "Pictures" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path folder;
    std::vector<std::uint8_t> good;
};

// A 2x2 PNG of 8-bit samples, rows unfiltered, with an optional palette and transparency chunk.
std::vector<std::uint8_t> TinyPng(std::uint8_t colourType, const std::vector<std::uint8_t>& samples, std::size_t perPixel,
                                  const std::vector<std::uint8_t>& palette = {}, const std::vector<std::uint8_t>& transparency = {}) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Appends one chunk: big-endian length, four-letter type, data, checksum. The length counts
    // the data alone.
    const auto chunk = [&png](const char* type, const std::vector<std::uint8_t>& data) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(data.size() >> shift));
        // The checksum covers the type and the data but not the length, so its start is taken
        // after the length is written.
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        const auto crc = crc32(0, png.data() + start, uInt(png.size() - start));
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(std::uint8_t(crc >> shift));
    };
    // Width 2, height 2, 8 bits a sample and the colour type; the last three zeros are the
    // standard compression and filter methods and no interlacing.
    chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 2, 8, colourType, 0, 0, 0});
    // The order matters: PNG wants the palette before its transparency, and both before the image
    // data.
    if (!palette.empty()) chunk("PLTE", palette);
    if (!transparency.empty()) chunk("tRNS", transparency);
    std::vector<std::uint8_t> rows;
    for (std::size_t row = 0; row < 2; ++row) {
        rows.push_back(0);  // no filter
        // Each row takes two pixels of perPixel bytes. With 3 bytes a pixel, row 0 is samples 0 to
        // 5 and row 1 is samples 6 to 11.
        rows.insert(rows.end(), samples.begin() + std::ptrdiff_t(row * 2 * perPixel), samples.begin() + std::ptrdiff_t((row + 1) * 2 * perPixel));
    }
    std::vector<std::uint8_t> packed(compressBound(uLong(rows.size())));
    // Goes in as the room available and comes back as the bytes used; the resize then cuts the
    // unused tail, which would otherwise end up inside the IDAT chunk.
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, rows.data(), uLong(rows.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

// Every colour type a PNG may have comes out as the same RGBA rows, top to bottom.
TEST(PictureDecoder, EveryColourTypeDecodesToRgbaRows) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> png;
        std::vector<std::uint8_t> rgba;
    };
    // Colours are expected as stored, not multiplied by alpha: 10, 20, 30 with alpha 0 keeps its
    // colour. In the palette case index 3 picks colour 9, 9, 9 and the fourth transparency value
    // 0, giving 9, 9, 9, 0. Types without alpha get 255.
    const Case cases[] = {
        {"rgb", TinyPng(2, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 3), {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255}},
        {"rgba", TinyPng(6, {10, 20, 30, 0, 40, 50, 60, 85, 70, 80, 90, 170, 100, 110, 120, 255}, 4), {10, 20, 30, 0, 40, 50, 60, 85, 70, 80, 90, 170, 100, 110, 120, 255}},
        {"palette", TinyPng(3, {0, 1, 2, 3}, 1, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, {255, 255, 255, 0}), {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 0}},
        {"grey", TinyPng(0, {0, 85, 170, 255}, 1), {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
        {"grey and alpha", TinyPng(4, {0, 255, 85, 0, 170, 128, 255, 255}, 2), {0, 0, 0, 255, 85, 85, 85, 0, 170, 170, 170, 128, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto picture = engine::PictureDecoder::Decode(c.png, error);
        ASSERT_NE(picture, nullptr) << c.what << ": " << error;
        EXPECT_EQ(picture->Width(), 2) << c.what;
        EXPECT_EQ(picture->Height(), 2) << c.what;
        // Comparing the whole buffer, 2 x 2 x 4 = 16 bytes, also shows that there is no padding
        // between rows.
        EXPECT_EQ(std::vector<std::uint8_t>(picture->Pixels(), picture->Pixels() + picture->ByteSize()), c.rgba) << c.what;
    }
}

// A handle counts as live from the request on, before the load is done, and stops counting at its
// release, after which it gives no result.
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
              (std::vector<std::uint8_t>{0x33, 0x66, 0x99, 0xFF}));  // the top-left pixel is background
    handle.Release();
    EXPECT_EQ(store.LiveHandleCount(), 0);
    EXPECT_EQ(handle.Result<engine::Picture>(), nullptr);
}

// A failed load still holds its handle: both count as live until they are released.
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

// A small file may declare a picture of gigabytes: the header is checked before anything is decoded.
TEST_F(PictureAssetTest, PicturesDeclaringASizePastTheCapAreRefusedUndecoded) {
    // 16384 x 16384 at 4 bytes a pixel would take 1 GiB. Keeping 33 bytes leaves the signature (8)
    // and the IHDR chunk (25) with no image data, so the header alone must be enough to refuse it.
    // The wide and tall cases pass the cap by one pixel on one side only, so each side has to be
    // checked by itself.
    const struct {
        const char* name;
        std::uint32_t width, height;
        std::size_t keepBytes;
        const char* expected;
    } cases[] = {
        {"square.png", 16384, 16384, SIZE_MAX, "the picture is 16384x16384, larger than the 4096x4096 a picture may be"},
        {"header_only.png", 30000, 30000, 33, "the picture is 30000x30000, larger than the 4096x4096"},
        {"wide.png", 4097, 768, SIZE_MAX, "the picture is 4097x768, larger than"},
        {"tall.png", 1024, 4097, SIZE_MAX, "the picture is 1024x4097, larger than"},
    };
    engine::AssetCatalogue catalogue = engine::AssetCatalogue::Load(folder.string());
    for (const auto& c : cases) {
        WriteDeclaring(c.name, c.width, c.height, c.keepBytes);
        catalogue.Add({c.name, c.name, std::string("Pictures/") + c.name});
    }
    // Starts with the two letters of a BMP file, so it is refused for its signature, before any
    // size is read.
    std::ofstream(folder / "Pictures/picture.bmp") << "BM" << std::string(60, '\0');
    catalogue.Add({"bmp", "bmp", "Pictures/picture.bmp"});
    std::ofstream(folder / engine::AssetCatalogue::FileName) << catalogue.ToJson();

    engine::AssetStore store(folder.string(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the single error counted below belongs to this load.
        log.Clear();
        auto handle = store.LoadAssetAsync<engine::Picture>(c.name);
        handle.WaitForCompletion();
        EXPECT_EQ(handle.Status(), engine::AssetStatus::Failed);
        const auto errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        handle.Release();
    }
    log.Clear();
    auto bmp = store.LoadAssetAsync<engine::Picture>("bmp");
    bmp.WaitForCompletion();
    EXPECT_EQ(bmp.Status(), engine::AssetStatus::Failed);
    EXPECT_TRUE(log.Contains("not a PNG file"));
    bmp.Release();
}

// The PNG reader trusts each chunk's declared length: a flipped bit there once had it checksum
// gigabytes past the end of a 24 KB file for ever. Every chunk must lie within the file.
TEST_F(PictureAssetTest, AChunkLongerThanWhatIsLeftOfTheFileIsRefusedWithOneReason) {
    // Offset 33 is where the second chunk begins: 8 bytes of signature, then IHDR with 4 of
    // length, 4 of type, 13 of data and 4 of checksum.
    const auto withLength = [this](std::uint32_t length) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) bytes[std::size_t(33 + i)] = std::uint8_t(length >> (24 - 8 * i));  // the chunk after IHDR
        return bytes;
    };
    const auto cut = [this](std::size_t dropped) { return std::vector<std::uint8_t>(good.begin(), good.end() - std::ptrdiff_t(dropped)); };
    // The 12 bytes are the second chunk's own length, type and checksum. What remains is the
    // largest length that still fits in the file, so left + 1 is the smallest that must be
    // refused.
    const auto left = std::uint32_t(good.size() - 33 - 12);
    // 536870918 is 6 with bit 29 set. 0x80000010 lies above 2^31 - 1, the longest chunk PNG
    // allows. The closing IEND chunk takes 12 bytes: dropping 20 also cuts 8 off the chunk before
    // it, while dropping 12 leaves whole chunks but no end.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {"a flipped high bit", withLength(536870918), "declares 536870918 bytes, more than the " + std::to_string(left) + " left"},
        {"one byte too long", withLength(left + 1), "declares " + std::to_string(left + 1) + " bytes, more than the"},
        {"past the longest chunk a PNG may have", withLength(0x80000010u), "declares 2147483664 bytes"},
        {"cut inside its last chunk", cut(20), "more than the"},
        {"cut before IEND", cut(12), "the file ends before its IEND chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(engine::PictureDecoder::Decode(c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // The untouched picture still decodes, so the refusals above come from the damage alone.
    EXPECT_NE(engine::PictureDecoder::Decode(good, error), nullptr) << error;
}

// A worker that does not come back (a reader stuck on a device) holds a bounded wait for its bound
// once; later waits on the same load do not wait again until it finishes.
TEST_F(PictureAssetTest, ABoundedWaitGivesUpOnAStuckLoadOnceAndSeesItFinishLater) {
    // Declared before the store, so they are destroyed after it and outlive the store whose reader
    // uses them.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    engine::AssetStore store(folder.string(), 1);
    store.SetFileReader([&](const fs::path& file, std::uintmax_t maxBytes) {
        std::unique_lock lock(mutex);
        // The condition is checked before sleeping and after each wake-up, so neither a release
        // that comes first nor a spurious wake-up goes wrong.
        changed.wait(lock, [&] { return released; });
        return engine::ReadRegularFile(file, maxBytes);
    });
    auto handle = store.LoadAssetAsync<engine::Picture>("good");
    EXPECT_FALSE(handle.WaitForCompletion(std::chrono::milliseconds(50)));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(handle.WaitForCompletion(std::chrono::hours(1)));  // given up on: no second wait
    // A second real wait would last the full hour; the one-minute limit tells the two apart even
    // on a very slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::minutes(1));
    EXPECT_EQ(handle.Result<engine::Picture>(), nullptr);
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the reader cannot see false and then miss the notification
        // before it falls asleep.
        released = true;
    }
    changed.notify_all();
    // A wait without a bound does wait again, even though the bounded ones gave up; after it a
    // bound of zero is enough to see the load finished.
    handle.WaitForCompletion();
    EXPECT_TRUE(handle.WaitForCompletion(std::chrono::milliseconds(0)));
    EXPECT_NE(handle.Result<engine::Picture>(), nullptr);
    handle.Release();
}

}  // namespace
