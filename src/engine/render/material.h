#pragma once

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

// A shader with values for its properties. `makePtr<Material>(*other)` makes a copy.
class Material : public Asset, public PropertyBlock {
 public:
  // What is drawn with when there is no material: `Shader::kTransparent`.
  static const Ptr<Material>& standard();

  // Without a shader: `Shader::kTransparent`.
  explicit Material(Ptr<Shader> shader = {});
  // Throws when there is no such shader.
  explicit Material(std::string_view shaderName);

  const Ptr<Shader>& shader() const { return m_shader; }
  // Keeps the values that are set.
  void set_shader(Ptr<Shader> shader);

  // The shader's, unless one was set; a negative one goes back to that.
  int32_t renderQueue() const { return m_queue >= 0 ? m_queue : m_shader->renderQueue(); }
  void set_renderQueue(int32_t queue) { m_queue = queue; }

  Color color() const { return getColor(kColorProperty); }
  void set_color(Color color) { setColor(kColorProperty, color); }
  Ptr<Texture> mainTexture() const { return getTexture(kMainTextureProperty); }
  void set_mainTexture(Ptr<Texture> texture) { setTexture(kMainTextureProperty, texture); }
  Vec2 mainTextureOffset() const { return getTextureOffset(kMainTextureProperty); }
  void set_mainTextureOffset(Vec2 offset) { setTextureOffset(kMainTextureProperty, offset); }
  Vec2 mainTextureScale() const { return getTextureScale(kMainTextureProperty); }
  void set_mainTextureScale(Vec2 scale) { setTextureScale(kMainTextureProperty, scale); }

  // Shader keywords. Some shaders keep a property behind a keyword of the same name: the
  // material's value of it is drawn only while the material has that keyword switched on, and
  // the shader's default otherwise. The character shader keeps "_OutlineColor" so. Copies of a
  // material, such as a renderer's own, start with its keywords.
  void enableKeyword(std::string_view keyword);
  void disableKeyword(std::string_view keyword);
  bool isKeywordEnabled(std::string_view keyword) const;

  // What is drawn for a property: the value that a renderer puts over the material's, when it has
  // one, else the material's; for a property behind a keyword that is off, the shader's default.
  const Entry* findDrawn(PropertyId id, const PropertyBlock* over = nullptr) const;

 private:
  bool isBehindKeyword(PropertyId id) const;

  Ptr<Shader> m_shader;
  int32_t m_queue = -1;
  std::set<std::string, std::less<>> m_keywords;
};

}  // namespace engine
