#pragma once

#include "engine/core/math.h"
#include "engine/core/ptr.h"

namespace engine {

class DrawList;
class Texture;
struct Element;

// A figure of layered pictures that named parameters move, bend and fade. Its canvas has the origin
// at the top left, and y down. docs/puppets.md describes the file.
class PuppetModel {
 public:
  // Throws an error that names `path` when the text is damaged.
  PuppetModel(std::string_view text, std::string_view path);

  Vec2 canvasSize() const { return m_canvasSize; }
  // Layers of a texture that is not set are not drawn.
  void setTexture(size_t index, Ptr<Texture> texture);

  // A value stays within its parameter's range. An unknown parameter reads 0 and ignores changes.
  float parameter(std::string_view id) const;
  void setParameter(std::string_view id, float value, float weight = 1);
  void addToParameter(std::string_view id, float value, float weight = 1);
  void saveParameters();
  void restoreParameters();

  // A part is any group or layer with an id.
  float partOpacity(std::string_view id) const;
  void setPartOpacity(std::string_view id, float opacity);

  // Places the layers by the parameters as they are now.
  void update();
  // The box around a layer as last placed.
  std::optional<Rect> boundsOf(std::string_view id) const;
  void draw(DrawList& list, const Mat4& canvasToWorld) const;

 private:
  struct Parameter {
    float low = 0;
    float high = 1;
    float value = 0;
    float saved = 0;
  };

  // A change of shape about a part's pivot.
  struct Warp {
    Vec2 move;
    Vec2 scale{1, 1};
    float turn = 0;
    float bend = 0;
    float opacity = 1;
  };

  // The warps for rising values of one parameter.
  struct Drive {
    std::string parameter;
    std::vector<float> stops;
    std::vector<Warp> warps;

    Warp at(float value) const;
  };

  struct Part {
    std::string id;
    std::optional<size_t> parent;
    Vec2 pivot;
    std::vector<Drive> drives;
    float opacity = 1;
    Warp warp;
  };

  struct Layer {
    size_t part = 0;
    float order = 0;
    Rect area;
    // Without a texture, it is only a hit area.
    std::optional<size_t> texture;
    Rect pixels;
    // The left and right end of each row of its strip, from the top.
    std::vector<Vec2> points;
    float opacity = 1;
  };

  static Drive readDrive(const Element& element);
  void readParameter(const Element& element);
  void readPart(const Element& element, std::optional<size_t> parent, int32_t depth);
  void readLayer(const Element& element, size_t part);
  void place(Layer& layer) const;

  Vec2 m_canvasSize;
  std::map<std::string, Parameter, std::less<>> m_parameters;
  std::vector<Part> m_parts;
  // In drawing order.
  std::vector<Layer> m_layers;
  std::map<size_t, Ptr<Texture>> m_textures;
};

// Puts a canvas in the space of its object: a scale and an offset. It starts centred and upright,
// two units wide.
class PuppetMatrix {
 public:
  explicit PuppetMatrix(Vec2 canvasSize = {1, 1});

  void setWidth(float width) { m_scale = Vec2(1, -1) * width / m_canvasSize.x; }
  void setHeight(float height) { m_scale = Vec2(1, -1) * height / m_canvasSize.y; }
  // Moves the point at that share of the canvas (0 is its left or top) to the coordinate.
  void alignX(float share, float x) { m_offset.x = x - m_canvasSize.x * m_scale.x * share; }
  void alignY(float share, float y) { m_offset.y = y - m_canvasSize.y * m_scale.y * share; }

  Vec2 toCanvas(Vec2 point) const { return (point - m_offset) / m_scale; }
  Mat4 matrix() const { return composeMatrix(Vec3(m_offset, 0), {}, Vec3(m_scale, 1)); }

 private:
  Vec2 m_canvasSize;
  Vec2 m_scale;
  Vec2 m_offset;
};

}  // namespace engine
