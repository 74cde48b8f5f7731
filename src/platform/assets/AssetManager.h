#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Xml.h"
#include "platform/core/Callback.h"

namespace brackmoor {

class AssetLoad;
class Font;
class PictureReadAhead;
class Sound;
class Texture;
class TextureAtlas;

/// Loads files and folders in the background and keeps what they hold by name: the file's name less its last
/// extension. Textures, atlases, sounds and XML documents each have names of their own.
///
/// PNG and JPG files become textures, MP3 files sounds. An atlas or bitmap-font description takes the picture of the
/// same name with it, which is then no texture of its own; a font is registered with the text fields under that name.
/// Removing or reloading an asset never breaks those who still hold it.
class AssetManager : public Object {
public:
    /// Called with the share loaded. The ratio 1 comes exactly once, last.
    using ProgressCallback = Callback<double>;

    /// `scaleFactor` is the number of texture pixels to a stage unit.
    explicit AssetManager(double scaleFactor = 1);
    ~AssetManager() override;

    static std::string getAssetName(const std::filesystem::path& file);

    double getScaleFactor() const { return mScaleFactor; }

    // Loading

    /// Queues a file, or every file in a folder and below it but the hidden ones. A missing one is skipped.
    void enqueue(const std::filesystem::path& fileOrFolder);

    const std::vector<std::filesystem::path>& getQueue() const { return mQueue; }
    int getNumQueuedAssets() const { return static_cast<int>(mQueue.size()); }

    /// Loads what is queued, after any load under way. An empty queue completes at once if there is none, any other on
    /// a later frame. An unreadable file is traced and skipped.
    void loadQueue(const ProgressCallback& onProgress);

    /// Whether the loads queued from now on send their pictures to GL and make the smaller copies of their sheets
    /// before they complete, which they do unless told; otherwise GL's warm-up does both later (`AssetLoad`).
    void setReadyingGl(bool ready) { mReadiesGl = ready; }

    /// Whether the player waits for the loads queued from now on with nothing else to watch, as for a screen's opening.
    /// Only such a load warms GL up while its files are read (`GlWarmUp`), since a piece of that may take a tenth of a
    /// second, and it sends its pictures to GL for most of a frame rather than a quarter of one.
    void setWaitedFor(bool waitedFor) { mWaitedFor = waitedFor; }

    /// Decodes the pictures queued so far ahead, on worker threads, for a load still to come, and empties the queue:
    /// the next load that queues any of them finds those decoded, while one that the player waits for and that queues
    /// none of them lets them go, as does another read ahead of other pictures. In lockstep nothing is read ahead,
    /// since the driver's pictures are decoded when they are first drawn.
    void readQueueAhead();
    /// Whether pictures read ahead are still being decoded.
    bool isReadingAhead() const;

    /// Already false in the last load's final callback, which may start another.
    bool isLoading() const { return !mLoads.empty(); }

    // Lookup. A `get` is for what must be there: it answers none for a missing texture or sound too, but reports it.

    bool hasTexture(std::string_view name) const;
    bool hasSound(std::string_view name) const;

    /// A texture of its own, or else a region of any atlas.
    Ref<Texture> getTexture(std::string_view name) const;
    /// The same for a texture that may well be absent.
    Ref<Texture> findTexture(std::string_view name) const;

    /// Those whose names begin with `prefix`, in name order.
    std::vector<Ref<Texture>> getTextures(std::string_view prefix) const;

    Ref<TextureAtlas> getTextureAtlas(std::string_view name) const;
    Ref<Sound> getSound(std::string_view name) const;

    /// The document's root element.
    std::optional<Xml> getXml(std::string_view name) const;

    // Adding and removing. Removing an absent name, or an atlas's region, does nothing.

    void addTexture(const std::string& name, const Ref<Texture>& texture);
    void addTextureAtlas(const std::string& name, const Ref<TextureAtlas>& atlas);
    void addFont(const std::string& name, const Ref<Font>& font);
    void addSound(const std::string& name, const Ref<Sound>& sound);
    void addXml(const std::string& name, const Xml& xml);

    /// A bitmap font goes with its picture.
    void removeTexture(std::string_view name);
    void removeTextureAtlas(std::string_view name);
    void removeSound(std::string_view name);
    void removeXml(std::string_view name);

    /// Drops every asset and the queue. Loads under way never complete.
    void purge();
    void dispose() override { purge(); }

    bool isVerbose() const { return mVerbose; }
    void setVerbose(bool verbose) { mVerbose = verbose; }

protected:
    /// Traces the line while verbose.
    void log(std::string_view line) const;

private:
    template <class Asset>
    using Table = std::map<std::string, Asset, std::less<>>;

    struct PendingLoad {
        std::unique_ptr<AssetLoad> files;
        ProgressCallback onProgress;
        bool waitedFor;
    };

    void scheduleLoading();
    void continueLoading();
    bool leavesSendingToDrawing(const AssetLoad& files) const;
    void sendAfterDrawing();
    static std::chrono::steady_clock::duration chooseBudget(const AssetLoad& files, bool waitedFor);

    double mScaleFactor;
    bool mVerbose = false;
    bool mLoadingScheduled = false;
    bool mReadiesGl = true;
    bool mWaitedFor = false;
    std::vector<std::filesystem::path> mQueue;
    std::shared_ptr<PictureReadAhead> mReadAhead;
    std::deque<PendingLoad> mLoads;
    Table<Ref<Texture>> mTextures;
    Table<Ref<TextureAtlas>> mAtlases;
    Table<Ref<Font>> mFonts;
    Table<Ref<Sound>> mSounds;
    Table<Xml> mXmls;
};

}  // namespace brackmoor
