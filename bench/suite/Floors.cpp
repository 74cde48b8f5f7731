/*
 * Measures the least that a frame and a server call can cost on this machine, as floors to hold
 * the benchmarks' figures against. The GL part opens a headless window and times an empty frame, a
 * full-screen textured quad, and that quad drawn into a framebuffer without attachments. The ping
 * part calls a test server from many threads at once, then from one. Each part runs on its own, so
 * a failure in one leaves its floor empty, adds a line to the problems and lets the other go on.
 */
#include "Floors.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/runtime/Window.h"
#include "support/TestServer.h"

namespace brackmoor::bench {
namespace {

using namespace std::chrono_literals;
using WallClock = std::chrono::steady_clock;

constexpr int FRAMES = 300;
constexpr int PING_CLIENTS = 32;  // as the server benchmark calls
constexpr auto PING_DURATION = 2s;
constexpr auto ONE_CLIENT_DURATION = 1s;

double millisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

// Needs a sorted list with at least one value. With an even count it takes the upper of the middle
// two: index 150 of 300.
double median(const std::vector<double>& sorted) {
    return sorted[sorted.size() / 2];
}

// Needs a sorted, non-empty list too. Of 300 values it takes index 297, which leaves two slower
// ones above it.
double percentile99(const std::vector<double>& sorted) {
    return sorted[sorted.size() * 99 / 100];
}

FrameTimes timeFrames(const std::function<void()>& draw) {
    std::vector<double> milliseconds;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const auto start = WallClock::now();
        draw();
        // GL may only queue the commands, so without waiting here the time would leave out the
        // drawing itself.
        glFinish();
        milliseconds.push_back(millisecondsSince(start));
    }
    std::ranges::sort(milliseconds);
    return {median(milliseconds), percentile99(milliseconds)};
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) fail("The floor's shader does not compile");
    return shader;
}

/// The plainest textured quad that GL can draw: no batching, no blending, no matrix, the picture stretched over the
/// whole window as a screen's background is.
class FullScreenQuad {
public:
    FullScreenQuad() {
        mProgram = glCreateProgram();
        glAttachShader(mProgram, compile(GL_VERTEX_SHADER, R"(
            attribute vec2 corner;
            varying vec2 place;
            void main() {
                place = corner * 0.5 + 0.5;
                gl_Position = vec4(corner, 0.0, 1.0);
            })"));
        glAttachShader(mProgram, compile(GL_FRAGMENT_SHADER, R"(
            precision mediump float;
            uniform sampler2D picture;
            varying vec2 place;
            void main() { gl_FragColor = texture2D(picture, place); })"));
        // A location takes effect at the next link, so this must come before glLinkProgram. draw()
        // relies on the corners being attribute 0.
        glBindAttribLocation(mProgram, 0, "corner");
        glLinkProgram(mProgram);

        // In the order of a triangle strip: bottom left, bottom right, top left, top right. The
        // vertex shader maps -1..1 to the picture's 0..1, so -1 becomes 0 and 1 stays 1.
        constexpr std::array<GLfloat, 8> CORNERS = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &mCorners);
        glBindBuffer(GL_ARRAY_BUFFER, mCorners);
        glBufferData(GL_ARRAY_BUFFER, sizeof(CORNERS), CORNERS.data(), GL_STATIC_DRAW);

        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        // The default filter reads mipmaps, and only level 0 is uploaded, so without this line the
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const auto pixels = gradient();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PICTURE_WIDTH, PICTURE_HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }
    FullScreenQuad(const FullScreenQuad&) = delete;
    FullScreenQuad& operator=(const FullScreenQuad&) = delete;
    ~FullScreenQuad() {
        glDeleteTextures(1, &mTexture);
        glDeleteBuffers(1, &mCorners);
        glDeleteProgram(mProgram);
    }

    // Sets all the state that it uses, but not the framebuffer, so the caller decides where the
    // quad lands.
    void draw() const {
        glUseProgram(mProgram);
        glBindBuffer(GL_ARRAY_BUFFER, mCorners);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

private:
    // As large as the screen at 1x, so that each pixel of the window reads about one of the picture.
    static constexpr int PICTURE_WIDTH = 1024;
    static constexpr int PICTURE_HEIGHT = 768;

    // Four bytes a pixel, opaque. The casts keep the low eight bits, so the pattern repeats every
    // 256 pixels: x = 300 gives a red of 44.
    static std::vector<std::uint8_t> gradient() {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(std::size_t{PICTURE_WIDTH} * PICTURE_HEIGHT * 4);
        for (int y = 0; y < PICTURE_HEIGHT; ++y) {
            for (int x = 0; x < PICTURE_WIDTH; ++x) {
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                             static_cast<std::uint8_t>(x ^ y), 255});
            }
        }
        return pixels;
    }

    GLuint mProgram = 0;
    GLuint mCorners = 0;
    GLuint mTexture = 0;
};

void clearWindow() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlFloors measureGl() {
    GlFloors floors;
    // The opening's time includes the first clear and the wait for it, so that work which GL put
    // off until then is counted.
    const auto opening = WallClock::now();
    const Window window(Device(), Window::Mode::Headless);
    clearWindow();
    glFinish();
    floors.windowOpeningMs = millisecondsSince(opening);

    floors.emptyFrame = timeFrames(clearWindow);
    // Declared after the window so that it is destroyed before it, while the GL context that its
    // deletions need still exists.
    const FullScreenQuad quad;
    floors.quadFrame = timeFrames([&quad] {
        clearWindow();
        quad.draw();
    });

    // GL drops what is drawn into a framebuffer without attachments, as the frame benchmarks do for their own share.
    GLuint nowhere = 0;
    glGenFramebuffers(1, &nowhere);
    glBindFramebuffer(GL_FRAMEBUFFER, nowhere);
    floors.quadOwnWork = timeFrames([&quad] { quad.draw(); });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &nowhere);
    return floors;
}

/// Each client pings again as soon as it is answered, until the time is up.
std::vector<double> ping(const TestServer& server, int clients, std::chrono::seconds duration) {
    // One list for each client, all made before the threads start: each thread adds to its own
    // without a lock, and the references stay valid.
    std::vector<std::vector<double>> times(static_cast<std::size_t>(clients));
    const auto end = WallClock::now() + duration;
    {
        // The jthreads join at the end of this block, so the lists are complete before they are
        // merged below.
        std::vector<std::jthread> callers;
        callers.reserve(times.size());
        for (auto& own : times) {
            callers.emplace_back([&server, &own, end] {
                ServerClient client = server.connect();
                // Connecting is not timed as a ping, but it uses up part of the duration. A ping
                // begun before the end is still finished and counted.
                for (auto start = WallClock::now(); start < end; start = WallClock::now()) {
                    client.must("GET", "/v1/ping");
                    own.push_back(millisecondsSince(start));
                }
            });
        }
    }
    std::vector<double> all;
    for (const auto& own : times) all.insert(all.end(), own.begin(), own.end());
    std::ranges::sort(all);
    return all;
}

PingFloors measurePing() {
    const TestServer server({}, TestServer::Log::Buffered);
    const auto all = ping(server, PING_CLIENTS, PING_DURATION);
    // Divides by the planned 2 s, not by the time really taken: 40000 pings give 20000 a second.
    // The single client calls only after the others have all finished, so its median is free of
    // their load.
    return {.perSecond = static_cast<double>(all.size()) / static_cast<double>(PING_DURATION.count()),
            .medianMs = median(all),
            .percentile99Ms = percentile99(all),
            .oneClientMs = median(ping(server, 1, ONE_CLIENT_DURATION))};
}

/// A floor that cannot be measured is left out and said why, and the figures are still run.
template <typename Value>
void attempt(std::optional<Value>& floor, std::string_view name, Value (*measure)(),
             std::vector<std::string>& problems) {
    try {
        // When the measuring throws, nothing is assigned and the floor stays empty.
        floor = measure();
    } catch (const std::exception& error) {
        problems.push_back(fmt::format("{}: {}", name, error.what()));
    }
}

}  // namespace

Floors measureFloors(bool ofGl, bool ofPing) {
    Floors floors;
    if (ofGl) attempt(floors.gl, "GL floors", measureGl, floors.problems);
    if (ofPing) attempt(floors.ping, "ping floor", measurePing, floors.problems);
    return floors;
}

}  // namespace brackmoor::bench
