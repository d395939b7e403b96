#pragma once

#include "engine/widgets/label.h"
#include "net/room/room_messages.h"
#include "shared/singleton/ozm_component.h"

namespace ui::battle {

// The local player's own title, which the player's seat carries in a battle room.
class DravelPlayerInfo : public OZMComponent {
 public:
  struct HONOR_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    FIELDS(obj, lbl);
  };

  // An empty name hides the title.
  void setHonor(std::string_view honor_name);
  // Shows the local player's title; whose seat it is does not matter.
  void RoomIn(const room::RoomMemberInfo& info);

 private:
  HONOR_GROUP m_honor_grp;
  COMPONENT(DravelPlayerInfo, OZMComponent, BIND(m_honor_grp));
};

}  // namespace ui::battle
