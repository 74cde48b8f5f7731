#include "platform/assets/AssetLoad.h"

#include <algorithm>
#include <ranges>
#include <set>

#include <fmt/format.h>

#include "platform/assets/AssetManager.h"
#include "platform/assets/PictureReadAhead.h"
#include "platform/audio/Sound.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/core/Trace.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/render/GlWarmUp.h"
#include "platform/display/render/GpuImage.h"
#include "platform/storage/Files.h"
#include "platform/text/BitmapFont.h"

namespace brackmoor {
namespace {

constexpr std::size_t MAX_WORKERS = 4;

// A large picture is sent in parts of about a millisecond of software GL's copying, so that a frame that sends keeps
// to its budget.
constexpr std::size_t SEND_STEP_PIXELS = 1 << 18;

enum class Kind { Picture, Document, Sound, Other };

Kind kindOf(const std::filesystem::path& file) {
    const auto extension = toLowerCase(file.extension().string());
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return Kind::Picture;
    if (extension == ".xml" || extension == ".fnt") return Kind::Document;
    return extension == ".mp3" ? Kind::Sound : Kind::Other;
}

/// Runs one step on an item that has not failed yet, and keeps the cause if this one does.
template <class Step>
void attempt(std::string& error, Step step) {
    try {
        if (error.empty()) step();
    } catch (const std::exception& cause) {
        error = cause.what();
    }
}

}  // namespace

AssetLoad::AssetLoad(const std::vector<std::filesystem::path>& files, bool lockstep, bool readiesGl, bool warmsUpGl,
                     std::shared_ptr<PictureReadAhead> readAhead)
    : mLockstep(lockstep),
      mReadiesGl(readiesGl),
      mWarmsUpGl(warmsUpGl),
      mUnderShownScreen(readiesGl && !warmsUpGl),
      mPace(mUnderShownScreen),
      mReadAhead(std::move(readAhead)) {
    for (std::set<std::string> seen; const auto& file : files)
        if (seen.insert(file.string()).second) mItems.push_back({.file = file});
    mNumPictures = static_cast<std::size_t>(
        std::ranges::count_if(mItems, [](const Item& item) { return kindOf(item.file) == Kind::Picture; }));

    if (lockstep)
        readItems();
    else
        while (mWorkers.size() < std::min(MAX_WORKERS, mItems.size())) mWorkers.emplace_back([this] { readItems(); });
}

AssetLoad::~AssetLoad() {
    mNextItem = mItems.size();
}

double AssetLoad::getProgress() const {
    const std::size_t sent = mPictures ? mNumPictures - mUnsent.size() : 0;
    return static_cast<double>(mNumRead + sent) / static_cast<double>(mItems.size() + mNumPictures + 1);
}

void AssetLoad::readItems() {
    for (auto index = mNextItem++; index < mItems.size(); index = mNextItem++) {
        attempt(mItems[index].error, [&] { read(mItems[index]); });
        ++mNumRead;
    }
}

void AssetLoad::read(Item& item) const {
    const Kind kind = kindOf(item.file);
    if (kind == Kind::Document) item.document = Xml::parse(readFile(item.file), item.file.string());
    if (kind != Kind::Picture || mLockstep) return;
    if (mReadAhead) item.picture = mReadAhead->take(item.file);
    if (!item.picture) item.picture = Bitmap::load(item.file);
}

bool AssetLoad::upload(double scale, std::chrono::steady_clock::duration budget) {
    if (!isRead()) {
        // The frame thread has nothing else to do while the workers decode.
        if (!mLockstep && mWarmsUpGl) GlWarmUp::run(budget);
        return false;
    }
    mPace.beginFrame(std::chrono::steady_clock::now(), budget);
    const bool touchesAhead = !mPictures;
    if (touchesAhead) makePictures(scale);
    while (!mUnsent.empty()) {
        const auto& [texture, mipmaps] = mUnsent.back();
        auto& image = *texture->getGpuImage();
        // The memory touched ahead has this frame to be touched, so that the next need not wait for it.
        if (touchesAhead && image.isTouchedAhead()) return false;
        // A large picture's new memory or its smaller copies take GL several milliseconds in one step: under a shown
        // screen that step begins a frame's sending, so that it never comes on top of the frame's other steps, and a
        // step that would pass the budget waits for the next frame.
        const bool longStep = image.isLongStep(mipmaps, SEND_STEP_PIXELS);
        const auto work =
            image.makesSmallerCopiesNext(mipmaps) ? SendingPace::Work::SmallerCopies : SendingPace::Work::Pixels;
        const auto begun = std::chrono::steady_clock::now();
        if (!mPace.mayBegin(begun, work, longStep)) return false;
        const bool done = image.prepareStep(mipmaps, SEND_STEP_PIXELS);
        mPace.stepped(work, begun, std::chrono::steady_clock::now());
        if (done) mUnsent.pop_back();
    }
    // What the screen builds once the load is complete is drawn in that frame too: under a shown screen it waits for
    // a frame that sends nothing.
    return !(mPace.hasStepped() && mUnderShownScreen);
}

void AssetLoad::makePictures(double scale) {
    mPictures.emplace();
    for (auto& item : mItems)
        if (kindOf(item.file) == Kind::Picture) attempt(item.error, [&] { addPicture(item, scale, *mPictures); });
    if (mLockstep || !GpuImage::hasContext()) return;

    // The regions of an atlas and the glyphs of a font are drawn at many sizes, most of them small: their smaller
    // copies are made here rather than in the frame that first shrinks them.
    std::set<std::string> sheets;
    for (const auto& item : mItems)
        if (item.document && (item.document->getName() == "atlas" || item.document->getName() == "font"))
            sheets.insert(AssetManager::getAssetName(item.file));
    // A load that leaves GL alone leaves the sending, with room for the copies, and their making to the warm-up, for
    // the frames that only wait: the start's completes once its files are read, and the pause at its full percentage
    // sends them.
    using enum GpuImage::Mipmaps;
    for (const auto& [name, texture] : *mPictures) {
        const bool sheet = sheets.contains(name);
        if (mReadiesGl)
            mUnsent.emplace_back(texture, sheet ? Made : None);
        else
            GlWarmUp::addPicture(texture->getGpuImage(), sheet);
    }
    // Under a shown screen the memory of a large sheet is touched ahead, off the frame thread, while the rest is sent;
    // those others are sent first (from the back), so that the frame that touches it ahead has no use for it. That
    // memory stays in the heap once freed, for the next sheet: pictures that come and go as the player scrolls would
    // leave the heap larger each time.
    if (!mUnderShownScreen) return;
    for (auto& [texture, mipmaps] : mUnsent)
        if (mipmaps != None) texture->getGpuImage()->touchAhead(mipmaps, SEND_STEP_PIXELS);
    std::ranges::stable_partition(mUnsent,
                                  [](const auto& unsent) { return unsent.first->getGpuImage()->isTouchedAhead(); });
}

void AssetLoad::addTo(AssetManager& assets) {
    if (!mPictures) makePictures(assets.getScaleFactor());
    Pictures pictures = std::move(*mPictures);
    for (auto& item : mItems) {
        if (item.document) attempt(item.error, [&] { addDocument(item, pictures, assets); });
        if (kindOf(item.file) == Kind::Sound)
            assets.addSound(AssetManager::getAssetName(item.file), make<Sound>(item.file));
        if (!item.error.empty())
            trace(contains(item.error, item.file.string()) ? item.error : item.file.string() + ": " + item.error);
    }

    for (const auto& [name, texture] : pictures) assets.addTexture(name, texture);
}

void AssetLoad::addPicture(Item& item, double scale, Pictures& pictures) {
    const auto texture =
        item.picture ? Texture::fromBitmap(std::move(*item.picture), scale) : Texture::fromFile(item.file, scale);
    pictures[AssetManager::getAssetName(item.file)] = texture;
}

void AssetLoad::addDocument(const Item& item, Pictures& pictures, AssetManager& assets) {
    const auto name = AssetManager::getAssetName(item.file);
    const Xml& document = *item.document;
    const bool isAtlas = document.getName() == "atlas";
    if (!isAtlas && document.getName() != "font") return assets.addXml(name, document);

    const auto sheet = pictures.extract(name);
    if (!sheet) fail(fmt::format("the picture '{}' that it describes was not loaded", name));
    if (isAtlas)
        assets.addTextureAtlas(name, make<TextureAtlas>(sheet.mapped(), document));
    else
        assets.addFont(name, make<BitmapFont>(sheet.mapped(), document));
}

}  // namespace brackmoor
