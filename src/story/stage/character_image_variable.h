#pragma once

#include "script/display/image_variable.h"

namespace ui::story {
class CharacterImage;
}

// A character on the stage of a story. Its members "chr_img", "face_img" and "em_icon" are
// pictures, and the script pauses after "SetChr" until they have loaded.
class ScriptorVariableCharacterImage : public ScriptorVariableTinted {
 public:
  Ref<ui::story::CharacterImage> _chr_img() const { return m_chr_img; }

  void setSceneObject(Ref<SceneObject> obj) override;
  bool isValid() const override { return m_val && m_chr_img; }
  TYPE getType() const override { return TYPE::CHARCTER; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isWaitAsync() const override;

 private:
  Color shownColor() const override;
  void showColor(Color color) override;
  void updateParts(float time) override;
  bool execSetChr(ScriptorBase& scriptor);
  bool execSetEm(ScriptorBase& scriptor);

  Ref<ui::story::CharacterImage> m_chr_img;
  Ptr<ScriptorVariableImage> m_chrbase_img;
  Ptr<ScriptorVariableImage> m_chrface_img;
  Ptr<ScriptorVariableImage> m_em_img;
};
