#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Bitmap.h"

namespace brackmoor {

class TouchedBlock;

/// One GL texture. It touches GL only from its first `bind` on, so pictures that are never drawn cost next to nothing.
class GpuImage {
public:
    /// `paint` is asked for the pixels once. Without it the image is blank, to be rendered into.
    explicit GpuImage(PixelSize size, std::function<Bitmap()> paint = {});
    ~GpuImage();
    GpuImage(const GpuImage&) = delete;
    GpuImage& operator=(const GpuImage&) = delete;

    /// How many images with pixels of their own exist. Render targets are caches and do not count.
    static int getLiveCount() { return smLiveCount; }
    /// How many steps of sending pixels to GL, and how many of making smaller copies, were taken on this thread so far:
    /// what a frame did, for the benches.
    static long getSendingStepCount() { return smSendingSteps; }
    static long getSmallerCopyStepCount() { return smSmallerCopySteps; }
    /// How many times GL was asked to make smaller copies its own way on this thread: only where the game cannot
    /// draw them (`SmallerCopyPass`).
    static long getGlCopyCount() { return smGlCopies; }

    PixelSize getSize() const { return mSize; }

    /// The GL name; 0 before the first `bind`.
    unsigned getName() const { return mName; }

    void bind();

    /// What `prepare` does about the smaller copies: nothing, leave room for them, or make them.
    enum class Mipmaps { None, Room, Made };

    /// Sends the pixels to GL now, unless that has happened, so that the first frame that shows them only draws. The
    /// decoded pixels are let go then. Smaller copies are for a picture that is likely to be drawn small: made here,
    /// they are only used from `useMipmaps` on, as if they were made then. Making them costs several times more
    /// where the pixels were sent without room for them, since software GL then moves the picture first. A picture
    /// whose sides are powers of two, or one that asks for it (`makeOwnCopiesAtOnce`), sent whole, has them made from
    /// its pixels as it is sent, the same as GL's.
    void prepare(Mipmaps mipmaps = Mipmaps::None);

    /// One step of `prepare`, so that a large picture can be sent over several frames: about `pixels` more of its
    /// pixels, or of the making of its smaller copies (all at once on GL ES 2). Answers whether all is done; the image
    /// draws whole meanwhile.
    bool prepareStep(Mipmaps mipmaps, std::size_t pixels);
    /// Whether the next `prepareStep` takes GL several milliseconds at once: it sets aside new memory for a picture of
    /// more than `pixels` pixels (not where a kept texture of a gone picture takes it), or makes the smaller copies of
    /// one, or a level of them from one of more than `pixels` pixels.
    bool isLongStep(Mipmaps mipmaps, std::size_t pixels) const;
    /// Whether the next `prepareStep` makes smaller copies rather than sending pixels.
    bool makesSmallerCopiesNext(Mipmaps mipmaps) const;

    /// Has the memory of a picture of more than `pixels` pixels touched ahead on a thread of its own, before any step,
    /// where the allocator allows (`TouchedBlock`); answers whether it does. GL's first step then takes that memory in
    /// about a millisecond, which is no long step.
    bool touchAhead(Mipmaps mipmaps, std::size_t pixels);
    /// Whether its memory is touched ahead and not yet taken.
    bool isTouchedAhead() const { return mTouched != nullptr; }

    /// Whether this thread has a GL context to send pictures to.
    static bool hasContext();
    /// Has GL begin on what it was asked for so far, so that its threads draw that while this one sends pictures.
    static void beginQueuedDrawing();

    /// For the bound image, from now on. Does nothing for a render target, or where GL cannot do it.
    void useMipmaps();
    bool hasSettledMipmaps() const { return mMipmapsSettled; }
    /// Has the game make this picture's smaller copies itself and send them with its pixels, where they come out the
    /// same as GL's (`Bitmap::halved`), whatever its sides: for a picture drawn small from its first frame on, before
    /// GL has built its code for copies of that shape, as the splash's spinner is. Before the first `bind`.
    void makeOwnCopiesAtOnce();
    /// Whether GL holds its smaller copies, used or not.
    bool hasMipmaps() const { return mMipmapsMade; }

private:
    void create(Mipmaps mipmaps, std::size_t pixels);
    /// Whether the first step would take the texture of a gone picture of this size (`SpareTextures`).
    bool takesKeptTexture(Mipmaps mipmaps) const;
    /// Whether the game makes the smaller copies rather than GL: always where both sides are powers of two.
    bool makesOwnCopies() const;
    /// Binds `spare`, or else a new texture, with the filters and edges that every picture starts with.
    void takeName(unsigned spare);
    void storeSmallerCopies(Bitmap above, int fromLevel, int toLevel);
    std::optional<Bitmap> readBack(int level) const;
    bool makeMipmapsStep(std::size_t pixels);
    /// The levels after those made so far up to `toLevel`, each from the one above, the texture bound.
    void drawSmallerCopies(int toLevel);

    static inline int smLiveCount = 0;
    static inline thread_local long smSendingSteps = 0;
    static inline thread_local long smSmallerCopySteps = 0;
    static inline thread_local long smGlCopies = 0;

    PixelSize mSize;
    std::function<Bitmap()> mPaint;
    bool mIsRenderTarget;
    bool mMipmapsSettled;
    bool mMipmapsMade = false;
    bool mOwnCopiesAtOnce = false;
    int mLevelsMade = 0;  // the smallest copy made so far, of those made a few at a time
    unsigned mName = 0;
    PixelSize mStored;  // what GL holds of level 0, which a corrupt picture leaves at a pixel
    bool mRoomForMipmaps = false;
    std::optional<Bitmap> mUnsent;  // of a picture sent in steps, from `mRowsSent` on
    int mRowsSent = 0;
    std::unique_ptr<TouchedBlock> mTouched;
};

}  // namespace brackmoor
