#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace brackmoor::UnpackedPictureLayout {

// The unpacked form of a PNG, which the baker writes beside it and the game reads in its stead (`UnpackedPicture`):
// "BKPX", the width and the height as 32-bit little-endian numbers, a 16-byte BLAKE2b hash of the PNG's bytes, then
// one zstd frame of the premultiplied RGBA pixels, top row first, with its checksum. The hash ties it to that one PNG,
// so that a form left beside a PNG that has since changed is passed over.

/// Appended to the PNG's whole name.
inline constexpr std::string_view SUFFIX = ".pixels";
inline constexpr std::array<char, 4> MAGIC = {'B', 'K', 'P', 'X'};
inline constexpr std::size_t WIDTH_AT = 4;
inline constexpr std::size_t HEIGHT_AT = 8;
inline constexpr std::size_t HASH_AT = 12;
inline constexpr std::size_t HASH_SIZE = 16;
inline constexpr std::size_t PIXELS_AT = HASH_AT + HASH_SIZE;
inline constexpr std::size_t BYTES_PER_PIXEL = 4;

}  // namespace brackmoor::UnpackedPictureLayout
