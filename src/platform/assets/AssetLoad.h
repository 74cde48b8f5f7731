#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/assets/SendingPace.h"
#include "platform/assets/Xml.h"
#include "platform/core/Object.h"
#include "platform/display/Bitmap.h"
#include "platform/display/render/GpuImage.h"

namespace brackmoor {

class AssetManager;
class PictureReadAhead;
class Texture;

/// One queue of files on its way into an asset manager: read and decoded by worker threads, its pictures sent to GL a
/// few a frame, then handed over together on the frame thread, so that the order in which they finish never shows and
/// the first frame that shows a picture only draws it.
class AssetLoad {
public:
    /// With `lockstep` there are no threads: documents are read at once and pictures when they are first drawn.
    /// Without `readiesGl` the load sends nothing to GL: GL's warm-up sends the pictures later, with room for the
    /// sheets' smaller copies, and makes those, in frames that only wait. With `warmsUpGl` it warms GL up while the
    /// workers read. The workers take what `readAhead` has decoded of its pictures.
    AssetLoad(const std::vector<std::filesystem::path>& files, bool lockstep, bool readiesGl = true,
              bool warmsUpGl = false, std::shared_ptr<PictureReadAhead> readAhead = {});
    ~AssetLoad();

    bool isRead() const { return mNumRead == mItems.size(); }
    /// Whether all is read and sent, so that the next `upload` completes the load.
    bool isSent() const { return mPictures && mUnsent.empty(); }
    /// Neither a screen's opening nor the start's, so that what it sends is drawn beside frames that do not send.
    bool isUnderShownScreen() const { return mUnderShownScreen; }

    /// Below 1 even when all is read and sent.
    double getProgress() const;

    /// On the frame thread, once a frame, and answers whether all is read and sent. While the workers read, it may
    /// warm GL up for about `budget` (`GlWarmUp`); once all is read, it sends the decoded pictures to GL for about
    /// `budget`, at least one step a call; in a load under a shown screen (one that neither warms GL up nor leaves the
    /// sheets' smaller copies for later, as the start's does), a step that takes GL several milliseconds at once only
    /// as the call's first, no other that would pass the budget (`SendingPace`), and all is sent only in a call that
    /// sends nothing. Without a GL context they wait for their
    /// first drawing instead.
    bool upload(double scale, std::chrono::steady_clock::duration budget);

    /// Call once, when all is read and sent.
    void addTo(AssetManager& assets);

private:
    struct Item {
        std::filesystem::path file;
        std::optional<Xml> document;
        std::optional<Bitmap> picture;
        std::string error;
    };

    using Pictures = std::map<std::string, Ref<Texture>>;

    void readItems();
    void read(Item& item) const;
    void makePictures(double scale);
    static void addPicture(Item& item, double scale, Pictures& pictures);
    static void addDocument(const Item& item, Pictures& pictures, AssetManager& assets);

    bool mLockstep;
    bool mReadiesGl;
    bool mWarmsUpGl;
    // Under a shown screen: neither a screen's opening, which warms GL up, nor the start's, which leaves the sheets'
    // smaller copies for later and which the full percentage waits for, so that its frames show nothing to keep smooth.
    bool mUnderShownScreen;
    SendingPace mPace;
    std::vector<Item> mItems;
    std::size_t mNumPictures = 0;
    std::optional<Pictures> mPictures;                                // made on the frame thread, once all is read
    std::vector<std::pair<Ref<Texture>, GpuImage::Mipmaps>> mUnsent;  // sheets are mostly drawn small
    std::atomic<std::size_t> mNextItem = 0;
    std::atomic<std::size_t> mNumRead = 0;
    std::shared_ptr<PictureReadAhead> mReadAhead;
    std::vector<std::jthread> mWorkers;  // last, so that they are joined before the rest goes
};

}  // namespace brackmoor
