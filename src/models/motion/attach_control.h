#pragma once

#include "engine/prelude.h"

// Hangs up to ten weapons and items on a model's nodes. An attachment's name says which slot is
// its own: "sword_weapon03".
class AttachControl : public Component {
 public:
  NAMED_ENUM(ATTACH_TYPE, int32_t, weapon00, weapon01, weapon02, weapon03, weapon04, weapon05,
             weapon06, weapon07, weapon08, weapon09, none);

  // The first slot, for a name that holds none.
  static ATTACH_TYPE ConvertName2Type(std::string_view name);

  // Destroys a model that it cannot attach.
  bool AddAttach(std::string_view attach_name, Ref<SceneObject> model, bool is_active);
  // On this object, when the model has no node of that name.
  bool SetAttach(Ref<SceneObject> model, std::string_view attach_name);
  bool ChangeActive(std::string_view attach_name, bool is_active);
  bool ChangeAnimation(std::string_view attach_name, std::string_view anim_name);

  // Both act only for the ten slots.
  Ref<SceneObject> GetAttach(ATTACH_TYPE type) const;
  // Empties the slot; the object stays.
  void ReleaseAttach(ATTACH_TYPE type);

 private:
  static bool isSlot(ATTACH_TYPE type) {
    return type >= ATTACH_TYPE::weapon00 && type < ATTACH_TYPE::none;
  }

  // By slot.
  std::array<Ref<SceneObject>, toInt(ATTACH_TYPE::none)> m_attachList;
  COMPONENT(AttachControl, Component);
};
