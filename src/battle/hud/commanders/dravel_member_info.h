#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/room/room_messages.h"
#include "ui/sliding/ui_in_out.h"

class Loading_Load02;

namespace ui::common {
class CardIcon20_00;
}  // namespace ui::common

namespace ui::battle {

// One of the seat's displays; the base shows nothing of the record.
class DravelMemberInfoDisp : public OZMComponent {
 public:
  virtual void SetInfo(const room::RoomMemberInfo&) {}

  COMPONENT(DravelMemberInfoDisp, OZMComponent);
};

// A seat that the computer holds: a loading mark turns until a player takes it.
class DravelMemberInfoDispEntry : public DravelMemberInfoDisp {
 public:
  void SetInfo(const room::RoomMemberInfo& info) override;
  Ref<AnimationState> mp_anim_state() const;

  void onDestroyed() override;

 private:
  void adoptLoading(Ref<SceneObject> made);

  Ref<SceneObject> m_link_loading;
  Ref<Loading_Load02> m_loading_obj;
  COMPONENT(DravelMemberInfoDispEntry, DravelMemberInfoDisp, BIND(m_link_loading));
};

// A player's seat: deck rank, leader card with its level and fame, honors, and the marks of a
// first matching and a rookie.
class DravelMemberInfoDispIn : public DravelMemberInfoDisp {
 public:
  struct HONOR_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    FIELDS(obj, lbl);
  };

  void SetInfo(const room::RoomMemberInfo& info) override;
  void OnSetupCardIcon();

 private:
  void adoptCardIcon(Ref<SceneObject> made);
  void setHonor(const room::RoomMemberInfo& info);

  Ref<Sprite> m_deck_rank_sprite;
  Ref<Label> m_fame_label;
  Ref<SceneObject> m_link_card;
  Ref<SceneObject> m_first_matching_icon;
  Ref<SceneObject> m_rookie_icon;
  HONOR_GROUP m_honor_grp;
  Ref<ui::common::CardIcon20_00> m_card_icon;
  int32_t m_card_id = 0;
  int32_t m_card_lv = 0;
  COMPONENT(DravelMemberInfoDispIn, DravelMemberInfoDisp,
            BIND(m_deck_rank_sprite, m_fame_label, m_link_card, m_first_matching_icon,
                 m_rookie_icon, m_honor_grp));
};

// What a room's seat holds: the computer, a reservation, or a player. A change slides the part
// out, swaps the displays and slides it in again.
class DravelMemberInfo : public OZMComponent {
 public:
  NAMED_ENUM(DISP, int32_t, ENTRY, RESERVE, IN, sizeof_DISP);

  DISP mp_disp() const { return m_mp_disp; }
  // Chooses the display without showing it: the slide shows the choice.
  void set_mp_disp(DISP disp) { m_mp_disp = disp; }
  Ref<DravelMemberInfoDisp> mp_disp_info() const { return m_disp.at(toInt(m_mp_disp)); }
  void RoomIn(const room::RoomMemberInfo& info);
  void RoomReserve(const room::RoomMemberReserveInfo& info);

  void onCreate() override;

 private:
  void change(DISP next);
  void swap(DISP from, DISP to);

  std::vector<Ref<DravelMemberInfoDisp>> m_disp;
  Ref<UI_InOutObject> m_inout;
  DISP m_mp_disp = DISP::ENTRY;
  COMPONENT(DravelMemberInfo, OZMComponent, BIND(m_disp));
};

}  // namespace ui::battle
