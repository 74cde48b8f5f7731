#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"

namespace brackmoor {

/// Triangles that any number of meshes share. They go to the GPU when they are first drawn.
class MeshGeometry : public Object {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;  ///< (0, 0) is the picture's top left corner
    };

    /// Three vertices a triangle, running anticlockwise as seen from its front.
    explicit MeshGeometry(std::vector<Vertex> vertices);
    ~MeshGeometry() override;

    /// A rectangle about the origin that lies in x-z and faces up, with the picture's top edge at +z.
    static Ref<MeshGeometry> plane(double width, double depth);

    /// How many lengths of `direction` the ray runs before it enters the box around the triangles.
    std::optional<double> intersect(const glm::dvec3& origin, const glm::dvec3& direction) const;

    /// False when the box around the triangles lies wholly outside one side of clip space.
    bool mayShow(const glm::dmat4& toClip) const;

    /// Draws with the program in use, whose attributes 0 and 1 are the position and the texture coordinates.
    void draw();

private:
    std::vector<Vertex> mVertices;
    glm::vec3 mMin{0};
    glm::vec3 mMax{0};
    unsigned mBuffer = 0;
};

}  // namespace brackmoor
