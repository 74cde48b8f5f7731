#include <cstdlib>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Window.h"

namespace {

thread_local double allocations = 0;

}  // namespace

// Counts what the frame thread allocates: a steady frame should allocate nothing.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace brackmoor {
namespace {

constexpr int SPRITES = 5000;
constexpr int WARM_UP_FRAMES = 30;
constexpr PixelArea SCREEN = {0, 0, 1024, 768};

/// Sprites of one picture that all move and turn in every frame.
class Swarm {
public:
    Swarm() {
        const auto texture = Texture::fromBitmap(Bitmap(16, 16, Pixel::of(0xD2A24C, 0.8)));
        for (int i = 0; i < SPRITES; ++i) mStage->addChild(make<Image>(texture));
    }
    Swarm(const Swarm&) = delete;
    Swarm& operator=(const Swarm&) = delete;
    ~Swarm() {
        disposeAll(mStage);
        releaseUnreferencedObjects();
    }

    void measure(benchmark::State& state) {
        // Software GL compiles more of its pipeline during the first few frames of a new context, which allocates
        // inside the driver; a steady frame comes after that.
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) runFrame();
        const double allocationsBefore = allocations;
        for ([[maybe_unused]] auto iteration : state) runFrame();
        const double allocated = allocations - allocationsBefore;
        state.counters["allocations"] = {allocated, benchmark::Counter::kAvgIterations};
        state.counters["batches"] = mStage->getDrawCallCount();
    }

private:
    void runFrame() {
        int step = ++mFrame;
        for (const auto& sprite : mStage->getChildren()) {
            step += 37;
            sprite->setPosition(step % SCREEN.width, step % (SCREEN.height - 1));
            sprite->setRotation(step % 300 * 0.01);
        }
        mStage->advance(1.0 / 60);
        mStage->draw(SCREEN);
        glFinish();
    }

    Window mWindow{Device(), Window::Mode::Headless};
    Ref<Stage> mStage = make<Stage>(SCREEN.width, SCREEN.height);
    int mFrame = 0;
};

void movingSpritesDrawn(benchmark::State& state) {
    Swarm().measure(state);
}

// GL drops what is drawn into a framebuffer without attachments, which leaves our own share of the frame.
void movingSpritesOwnWork(benchmark::State& state) {
    Swarm swarm;
    GLuint nowhere = 0;
    glGenFramebuffers(1, &nowhere);
    glBindFramebuffer(GL_FRAMEBUFFER, nowhere);
    swarm.measure(state);
}

BENCHMARK(movingSpritesOwnWork)->Unit(benchmark::kMillisecond);
BENCHMARK(movingSpritesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brackmoor
