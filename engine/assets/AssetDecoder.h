#pragma once
// AssetDecoder<T>: how the asset store turns a file's bytes into an asset of type T. Each asset type
// brings its own specialisation in its own header (ByteAsset.h, a picture decoder, an audio decoder):
//
//   template <> struct AssetDecoder<Picture> {
//       static constexpr std::uintmax_t MaxFileBytes = ...;   // files past it are refused unread
//       static std::shared_ptr<const Picture> Decode(std::vector<std::uint8_t> bytes, std::string& error);
//   };
//
// Decode runs on an asset worker thread: it must not touch the engine's objects. It answers nullptr
// and sets `error` when the bytes are not a valid asset of that type.
namespace engine {

template <class T>
struct AssetDecoder;  // no generic form: loading a type without a decoder does not compile

}  // namespace engine
