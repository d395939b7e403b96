#pragma once

#include <GLES3/gl3.h>

#include "engine/render/shader.h"

namespace engine::gl {

enum Attribute : GLuint { kPosition, kUv, kVertexColor, kNormal };

// One pass of a shader, compiled, with or without clipping, and for quads of any colours or for
// white ones under a white material.
struct Program {
  struct Value {
    PropertyId id;
    GLint location;
    bool isFloat;
  };
  // Bound to the texture unit of its index.
  struct Sampler {
    PropertyId id;
    GLint tilingLocation;
  };

  Program(const Shader::Pass& pass, bool isClipped, bool isWhite);

  GLuint name = 0;
  GLint viewProjection = -1;
  GLint model = -1;
  GLint eye = -1;
  GLint time = -1;
  GLint clipRect = -1;
  GLint clipSharpness = -1;
  std::vector<Value> values;
  std::vector<Sampler> samplers;

 private:
  void findProperties();
};

}  // namespace engine::gl
