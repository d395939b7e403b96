#pragma once

#include "script/display/tinted_variable.h"

namespace engine {
class Widget;
}

// A texture or a sprite. One that it creates is hidden until "Show".
class ScriptorVariableImage : public ScriptorVariableTinted {
 public:
  explicit ScriptorVariableImage(Ref<SceneObject> val = {}, bool independence = false);

  bool create(std::string_view tex_name, Vec3 tex_size);
  bool createSprite(std::string_view atlas_name, std::string tex_name, Vec3 tex_size);
  // Changes the texture, or the sprite's name.
  bool mod(std::string_view tex_name);

  void setSceneObject(Ref<SceneObject> obj) override;
  TYPE getType() const override { return TYPE::IMAGE; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  Color shownColor() const override;
  void showColor(Color color) override;
  bool execCreate(ScriptorBase& scriptor, const std::optional<std::string>& tex_name);
  bool execCreateSprite(ScriptorBase& scriptor);
  bool execMod(const std::optional<std::string>& tex_name);

  // The first texture widget on or below the object, or else the first sprite.
  Ref<Widget> m_widget;
};
