#pragma once

#include <initializer_list>
#include <string>

namespace brackmoor {

/// A linked pair of GLSL ES shaders. Needs a current GL context for its whole life.
class ShaderProgram {
public:
    /// The attributes get the locations 0, 1, 2 and so on, in the order given. Throws with the compiler's message.
    ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource,
                  std::initializer_list<const char*> attributes);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    int getUniform(const char* name) const;

private:
    unsigned mName;
};

}  // namespace brackmoor
