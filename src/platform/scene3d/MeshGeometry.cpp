#include "platform/scene3d/MeshGeometry.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include <GLES2/gl2.h>
#include <glm/common.hpp>

namespace brackmoor {
namespace {

// Software GL sets aside some 50 bytes a vertex for each draw, up to about 200 KB. From `LARGE_BLOCK_BYTES` on, that
// block comes straight from the system and goes back when the draw is over, so each of the map's markers, a model of
// thousands of vertices, would cost the frame thread 50 page faults and an unmapping that stops GL's drawing threads,
// every frame. Drawn in pieces of this many vertices, in the same order, the block stays in the heap; the pixels are
// the same.
constexpr int PIECE_VERTICES = 1536;
static_assert(PIECE_VERTICES % 3 == 0, "a piece ends with a whole triangle");

}  // namespace

MeshGeometry::MeshGeometry(std::vector<Vertex> vertices) : mVertices(std::move(vertices)) {
    if (!mVertices.empty()) mMin = mMax = mVertices.front().position;
    for (const auto& vertex : mVertices) {
        mMin = glm::min(mMin, vertex.position);
        mMax = glm::max(mMax, vertex.position);
    }
}

MeshGeometry::~MeshGeometry() {
    if (mBuffer != 0) glDeleteBuffers(1, &mBuffer);
}

Ref<MeshGeometry> MeshGeometry::plane(double width, double depth) {
    const auto corner = [&](double u, double v) { return Vertex{{(u - 0.5) * width, 0, (0.5 - v) * depth}, {u, v}}; };
    return make<MeshGeometry>(
        std::vector{corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 1), corner(1, 0), corner(0, 0)});
}

std::optional<double> MeshGeometry::intersect(const glm::dvec3& origin, const glm::dvec3& direction) const {
    double entry = 0;
    double exit = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (origin[axis] < mMin[axis] || origin[axis] > mMax[axis]) return std::nullopt;
            continue;
        }
        const double toMin = (mMin[axis] - origin[axis]) / direction[axis];
        const double toMax = (mMax[axis] - origin[axis]) / direction[axis];
        entry = std::max(entry, std::min(toMin, toMax));
        exit = std::min(exit, std::max(toMin, toMax));
    }
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

bool MeshGeometry::mayShow(const glm::dmat4& toClip) const {
    unsigned sidesAllAreBeyond = ~0U;
    for (int corner = 0; corner < 8; ++corner) {
        const auto clip = toClip * glm::dvec4((corner & 1 ? mMax : mMin).x, (corner & 2 ? mMax : mMin).y,
                                              (corner & 4 ? mMax : mMin).z, 1);
        unsigned sides = 0;
        for (int axis = 0; axis < 3; ++axis)
            sides = sides << 2 | (clip[axis] < -clip.w ? 1 : 0) | (clip[axis] > clip.w ? 2 : 0);
        sidesAllAreBeyond &= sides;
    }
    return sidesAllAreBeyond == 0;
}

void MeshGeometry::draw() {
    const bool uploaded = mBuffer != 0;
    if (!uploaded) glGenBuffers(1, &mBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    if (!uploaded) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)), mVertices.data(),
                     GL_STATIC_DRAW);
    }
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes buffer offsets as pointers
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    const auto count = static_cast<GLsizei>(mVertices.size());
    for (GLsizei first = 0; first < count; first += PIECE_VERTICES)
        glDrawArrays(GL_TRIANGLES, first, std::min(PIECE_VERTICES, count - first));
}

}  // namespace brackmoor
