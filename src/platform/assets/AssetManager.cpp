#include "platform/assets/AssetManager.h"

#include <algorithm>
#include <chrono>
#include <ranges>

#include <fmt/format.h>

#include "platform/assets/AssetLoad.h"
#include "platform/assets/MissingAssets.h"
#include "platform/assets/PictureReadAhead.h"
#include "platform/assets/SendingPace.h"
#include "platform/audio/Sound.h"
#include "platform/core/Trace.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/UnpackedPicture.h"
#include "platform/display/render/GpuImage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "platform/storage/Files.h"
#include "platform/text/Font.h"

namespace brackmoor {
namespace {

// What sending pictures to GL may take of a frame while a load is under way, beyond its first step. A large picture
// goes in parts (`AssetLoad`), so only making room for it or its smaller copies may take longer. Frames that only wait
// for the load keep the rest of a 60 Hz frame for themselves. Under a shown screen a frame takes a share of its last
// drawing's time, up to the first (`SendingPace`).
constexpr std::chrono::milliseconds UPLOAD_BUDGET{4};
constexpr std::chrono::milliseconds WAITED_UPLOAD_BUDGET{10};

/// The entry of that name, or an empty `Result`.
template <class Result>
Result lookUp(const auto& table, std::string_view name) {
    const auto found = table.find(name);
    return found == table.end() ? Result() : Result(found->second);
}

void remove(auto& table, std::string_view name) {
    if (const auto found = table.find(name); found != table.end()) table.erase(found);
}

}  // namespace

AssetManager::AssetManager(double scaleFactor) : mScaleFactor(scaleFactor) {}

AssetManager::~AssetManager() = default;

std::string AssetManager::getAssetName(const std::filesystem::path& file) {
    return file.stem().string();
}

void AssetManager::enqueue(const std::filesystem::path& fileOrFolder) {
    std::error_code unusablePath;
    if (!std::filesystem::exists(fileOrFolder, unusablePath))
        return log(fmt::format("File or directory not found: '{}'", fileOrFolder.string()));
    // A picture's unpacked form is read with it.
    std::ranges::copy_if(listFiles(fileOrFolder), std::back_inserter(mQueue),
                         [](const auto& file) { return !UnpackedPicture::isUnpackedForm(file); });
}

void AssetManager::loadQueue(const ProgressCallback& onProgress) {
    if (mQueue.empty() && !isLoading()) return onProgress(1);

    const bool lockstep = Runtime::exists() && Runtime::get().getEnvironment().lockstep;
    std::shared_ptr<PictureReadAhead> readAhead;
    if (mReadAhead && std::ranges::any_of(mQueue, [&](const auto& file) { return mReadAhead->covers(file); }))
        readAhead = std::exchange(mReadAhead, {});
    else if (mWaitedFor)
        mReadAhead.reset();
    mLoads.push_back(
        {std::make_unique<AssetLoad>(std::exchange(mQueue, {}), lockstep, mReadiesGl, mWaitedFor, std::move(readAhead)),
         onProgress.retained(), mWaitedFor});
    if (Runtime::exists() && !lockstep)
        Runtime::get().addEventListener(Runtime::DRAWN, this, &AssetManager::sendAfterDrawing);
    scheduleLoading();
}

void AssetManager::readQueueAhead() {
    const bool lockstep = Runtime::exists() && Runtime::get().getEnvironment().lockstep;
    if (mReadAhead && mReadAhead->coversAll(mQueue)) return mQueue.clear();
    mReadAhead.reset();
    if (!lockstep) mReadAhead = std::make_shared<PictureReadAhead>(mQueue);
    mQueue.clear();
}

bool AssetManager::isReadingAhead() const {
    return mReadAhead && !mReadAhead->isRead();
}

void AssetManager::scheduleLoading() {
    if (!std::exchange(mLoadingScheduled, true)) Timers::nextFrame({this, &AssetManager::continueLoading});
}

void AssetManager::continueLoading() {
    mLoadingScheduled = false;
    if (!isLoading()) return;

    const auto& [files, onProgress, waitedFor] = mLoads.front();
    if (leavesSendingToDrawing(*files) || !files->upload(mScaleFactor, chooseBudget(*files, waitedFor))) {
        scheduleLoading();
        return ProgressCallback(onProgress)(files->getProgress());
    }

    const auto load = std::move(mLoads.front());
    mLoads.pop_front();
    if (isLoading()) scheduleLoading();
    load.files->addTo(*this);
    load.onProgress(1);
}

// Under a shown screen a frame's sending waits until its drawing is asked of GL, whose threads draw it meanwhile,
// rather than holding that drawing up; the frame thread would only wait for them at the frame's end. A frame that is
// not drawn sends in its step, as does a load that the player waits for, and the load still completes in the step of a
// frame that sends nothing, so that what the screen then builds is not drawn on top of the last sending. In lockstep
// nothing is sent ahead, so that the driver's pictures of the screen change no frame of the game.
bool AssetManager::leavesSendingToDrawing(const AssetLoad& files) const {
    return files.isUnderShownScreen() && !files.isSent() && Runtime::exists() &&
           !Runtime::get().getEnvironment().lockstep && Runtime::get().wasLastFrameDrawn() && GpuImage::hasContext();
}

void AssetManager::sendAfterDrawing() {
    if (!isLoading()) return;
    auto& files = *mLoads.front().files;
    if (!files.isUnderShownScreen() || !files.isRead() || files.isSent() || !GpuImage::hasContext()) return;
    GpuImage::beginQueuedDrawing();
    files.upload(mScaleFactor, chooseBudget(files, false));
}

std::chrono::steady_clock::duration AssetManager::chooseBudget(const AssetLoad& files, bool waitedFor) {
    if (waitedFor) return WAITED_UPLOAD_BUDGET;
    if (!files.isUnderShownScreen() || !Runtime::exists()) return UPLOAD_BUDGET;
    return SendingPace::budgetBeside(Runtime::get().getLastDrawTime(), UPLOAD_BUDGET);
}

bool AssetManager::hasTexture(std::string_view name) const {
    return findTexture(name) != nullptr;
}

bool AssetManager::hasSound(std::string_view name) const {
    return mSounds.contains(name);
}

Ref<Texture> AssetManager::getTexture(std::string_view name) const {
    auto texture = findTexture(name);
    if (!texture) reportMissingAsset("texture", name);
    return texture;
}

Ref<Texture> AssetManager::findTexture(std::string_view name) const {
    if (auto texture = lookUp<Ref<Texture>>(mTextures, name)) return texture;
    for (const auto& atlas : mAtlases | std::views::values)
        if (auto region = atlas->getTexture(name)) return region;
    return nullptr;
}

std::vector<Ref<Texture>> AssetManager::getTextures(std::string_view prefix) const {
    Table<Ref<Texture>> found;
    const auto gather = [&](const auto& table) {
        for (auto entry = table.lower_bound(prefix); entry != table.end() && entry->first.starts_with(prefix); ++entry)
            found.insert(*entry);
    };
    gather(mTextures);
    for (const auto& atlas : mAtlases | std::views::values) gather(atlas->getRegions());

    const auto textures = found | std::views::values;
    return {textures.begin(), textures.end()};
}

Ref<TextureAtlas> AssetManager::getTextureAtlas(std::string_view name) const {
    return lookUp<Ref<TextureAtlas>>(mAtlases, name);
}

Ref<Sound> AssetManager::getSound(std::string_view name) const {
    if (!hasSound(name)) reportMissingAsset("sound", name);
    return lookUp<Ref<Sound>>(mSounds, name);
}

std::optional<Xml> AssetManager::getXml(std::string_view name) const {
    return lookUp<std::optional<Xml>>(mXmls, name);
}

void AssetManager::addTexture(const std::string& name, const Ref<Texture>& texture) {
    texture->setName(name);
    mTextures.insert_or_assign(name, texture);
}

void AssetManager::addTextureAtlas(const std::string& name, const Ref<TextureAtlas>& atlas) {
    mAtlases.insert_or_assign(name, atlas);
}

void AssetManager::addFont(const std::string& name, const Ref<Font>& font) {
    mFonts.insert_or_assign(name, font);
    Font::add(name, font);
}

void AssetManager::addSound(const std::string& name, const Ref<Sound>& sound) {
    mSounds.insert_or_assign(name, sound);
}

void AssetManager::addXml(const std::string& name, const Xml& xml) {
    mXmls.insert_or_assign(name, xml);
}

void AssetManager::removeTexture(std::string_view name) {
    remove(mTextures, name);
    if (mFonts.erase(std::string(name)) > 0) Font::remove(name);
}

void AssetManager::removeTextureAtlas(std::string_view name) {
    remove(mAtlases, name);
}

void AssetManager::removeSound(std::string_view name) {
    remove(mSounds, name);
}

void AssetManager::removeXml(std::string_view name) {
    remove(mXmls, name);
}

void AssetManager::purge() {
    mQueue.clear();
    mReadAhead.reset();
    mLoads.clear();
    mTextures.clear();
    mAtlases.clear();
    for (const auto& name : mFonts | std::views::keys) Font::remove(name);
    mFonts.clear();
    mSounds.clear();
    mXmls.clear();
}

void AssetManager::log(std::string_view line) const {
    if (mVerbose) trace(fmt::format("[AssetManager] {}", line));
}

}  // namespace brackmoor
