#include "platform/backend/FileDownload.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "platform/backend/Backend.h"

namespace brackmoor {
namespace {

/// Empty for a record that is not a part of a file.
std::string bytesOf(const nlohmann::json& part) {
    if (!part.contains("data") || !part["data"].is_string()) return {};
    if (!part.contains("fileSize") || !part["fileSize"].is_number_integer()) return {};

    const auto& text = part["data"].get_ref<const std::string&>();
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    const int error = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                        text.size(), nullptr, &size, nullptr, sodium_base64_VARIANT_ORIGINAL);
    bytes.resize(error == 0 ? size : 0);
    return bytes;
}

}  // namespace

FileDownload::FileDownload(std::string fileId, std::filesystem::path destination, Listeners listeners)
    : mFileId(std::move(fileId)), mDestination(std::move(destination)), mListeners(std::move(listeners)) {}

void FileDownload::resume() {
    mPaused = false;
    if (mFinished || std::exchange(mAsking, true)) return;
    Backend::get().readRecord("fileParts", fmt::format("{}-{}", mFileId, mNextPart), {this, &FileDownload::onPart});
}

void FileDownload::onPart(bool success, const nlohmann::json& part) {
    mAsking = false;
    if (mPaused) return;  // the part is asked for again on resuming
    if (!success) return stopFor(Failure::NoConnectivity);

    const std::string bytes = bytesOf(part);
    if (bytes.empty()) return stopFor(Failure::Expired);
    if (!append(bytes)) return stopFor(Failure::NoFreeSpace);
    ++mNextPart;
    mReceived += std::ssize(bytes);

    const auto expected = part["fileSize"].get<std::int64_t>();
    mFinished = mReceived >= expected;
    mListeners.onData(mReceived, expected);
    if (mFinished) return mListeners.onFinished();
    if (!mPaused) resume();
}

// A write that failed may have left half a part behind, so the file is first cut to what has been counted.
bool FileDownload::append(const std::string& bytes) {
    std::error_code ignored;  // whatever matters makes the write fail too
    std::filesystem::create_directories(mDestination.parent_path(), ignored);
    std::filesystem::resize_file(mDestination, static_cast<std::uintmax_t>(mReceived), ignored);
    std::ofstream file(mDestination, std::ios::binary | std::ios::app);
    return file.write(bytes.data(), std::ssize(bytes)).flush().good();
}

void FileDownload::stopFor(Failure failure) {
    pause();
    mListeners.onFailed(failure);
}

}  // namespace brackmoor
