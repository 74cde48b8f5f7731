#pragma once

#include <filesystem>
#include <optional>

#include "platform/display/Bitmap.h"

namespace brackmoor {

/// Reads the unpacked form that the baker keeps beside a PNG (`UnpackedPictureLayout`): its pixels decompress at memory
/// speed, where the PNG's are inflated, unfiltered and premultiplied, several times as long. Any thread may.
class UnpackedPicture {
public:
    /// Whether the file is such a form, which goes with its PNG and is no asset of its own.
    static bool isUnpackedForm(const std::filesystem::path& file);

    /// The pixels of the form beside `png`, where there is one that was made from that very PNG and is whole;
    /// otherwise none, and the PNG is to be read.
    static std::optional<Bitmap> readBeside(const std::filesystem::path& png);
};

}  // namespace brackmoor
