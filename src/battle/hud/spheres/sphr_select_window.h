#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "rules/rules_enums.h"
#include "shared/singleton/singleton.h"
#include "ui/sliding/ui_in_out.h"

namespace battle {
class MemberData;
}

namespace ui::common {
class Sphere20_00;
}

namespace ui::battle {

class DravelPanelBase;

// The running battle's member of that commander type, or of that member type, when it is a
// commander with its data; none otherwise.
Ptr<::battle::MemberData> commanderMemberOf(DRAVEL_TYPE type);
Ptr<::battle::MemberData> commanderMemberOf(BATTLE5_MEMBER_TYPE type);

// One sphere slot of a commander in the reserve window: its chalice sphere, whether it can be
// reserved now, the turns it still waits, and the mark of a reservation.
class SphrSelectBtn : public OZMComponent {
 public:
  // Slot `index` of the commander of that type.
  void SetSphrIocn(DRAVEL_TYPE type, int32_t index);
  void setSphrIcon(bool is_use);
  bool isUsed() const { return is_used; }
  bool isReady() const { return is_ready; }
  // Also shows or hides the reservation's mark.
  void set_isReady(bool b);
  BATTLE5_SPHR_SLOT slot() const { return sphrSlot; }
  bool hasSphere() const { return static_cast<bool>(sphrInfo); }

  void onClick();
  void onMouseOver();
  void onMouseOut();
  void onShowSkillInfo();
  void onFrame() override;

 private:
  void createSphrIcon();

  Ref<SceneObject> sphrIconLink;
  Ref<common::Sphere20_00> sphrIcon;  // made on first use
  Ref<SceneObject> readyIcon;
  Ref<SceneObject> emptyIcon;
  Ref<SceneObject> turnCountObj;
  Ref<Label> turnCountLbl;
  Ref<SceneObject> disableObj;
  Ptr<const proto::SphrInfo> sphrInfo;
  bool is_mouse_over = false;
  bool is_used = false;
  bool is_ready = false;

 public:
  DRAVEL_TYPE dravelType = DRAVEL_TYPE::NULL_;

 private:
  BATTLE5_SPHR_SLOT sphrSlot = BATTLE5_SPHR_SLOT::NONE;

 public:
  Callback<void(Ref<SphrSelectBtn>)> onStateChangeFunc;
  Callback<void(BATTLE5_MEMBER_TYPE, BATTLE5_SPHR_SLOT)> onShowSphrInfoFunc;

 private:
  bool m_is_icon_requested = false;
  COMPONENT(SphrSelectBtn, OZMComponent,
            BIND(sphrIconLink, readyIcon, emptyIcon, turnCountObj, turnCountLbl, disableObj),
            HANDLERS(onClick, onMouseOver, onMouseOut));
};

// One commander of the reserve window: its face and its three sphere slots.
class SphrSelectGroup : public OZMComponent {
 public:
  static constexpr std::string_view DRAVEL_ICON_SPRITE_FMT = "Battle_GrailSphr_Icon{0:d2}";
  static constexpr std::string_view BURST_DRAVEL_ICON_SPRITE_FMT = "Battle_T_GrailSphr_Icon{0:d2}";

  void Initialize();
  void setGroupData(DRAVEL_TYPE type, int32_t idx);
  bool isUseSphere() const;
  // Hands the reservation to the rules.
  void Exec();
  // The button of that slot is the reserved one; NONE clears them all.
  void setReady(BATTLE5_SPHR_SLOT slot);
  const std::vector<Ref<SphrSelectBtn>>& buttons() const { return sphrBtns; }

 private:
  void onSphrBtnStateChanged(Ref<SphrSelectBtn> btn);
  void onShowSphrInfoWindow(BATTLE5_MEMBER_TYPE member_type, BATTLE5_SPHR_SLOT slot);

  std::vector<Ref<SphrSelectBtn>> sphrBtns;
  Ref<SceneObject> sphrInfoLink;
  Ref<Sprite> dravelIcon;
  Ref<Sprite> burstIcon;

 public:
  DRAVEL_TYPE dravelType = DRAVEL_TYPE::NULL_;

 private:
  COMPONENT(SphrSelectGroup, OZMComponent, BIND(sphrBtns, sphrInfoLink, dravelIcon, burstIcon));
};

// The sphere reserved for a commander, beside its panel until the sphere has been played.
class SphrSelectReservedIcon : public UI_InOutObject {
 public:
  void setReserved(DRAVEL_TYPE type, int32_t index);
  // Shows the reserved sphere, or nothing when the slot holds none.
  void setSphrIcon();

 private:
  void createSphrIcon();

  Ref<SceneObject> icon_link;
  Ref<Sprite> dravelIcon;
  Ref<Sprite> burstIcon;
  Ref<common::Sphere20_00> sphrIcon;  // made on first use
  Ptr<const proto::SphrInfo> sphrInfo;
  bool m_is_icon_requested = false;
  COMPONENT(SphrSelectReservedIcon, UI_InOutObject, BIND(icon_link, dravelIcon, burstIcon));
};

// Reserves a chalice sphere of each commander during an attack: a switch slides in, and opens the
// window with a group for each commander; the reservations go to the rules at the phase's end,
// which play the spheres in the chalice sphere step.
class SphrSelectWindow : public TComponentSingleton<SphrSelectWindow> {
 public:
  void Initialize();
  bool isOpen() const;
  void Open();
  void Close();
  void Exec();
  void setReservedSphr(Ref<DravelPanelBase> panel, BATTLE5_SPHR_SLOT slot);
  void CloseReservedIcon();
  void CloseReservedIcon(BATTLE5_MEMBER_TYPE member_type);
  void SetBuddy(bool is_buddy);
  bool isUseSphere() const;
  Ref<UI_InOutBtn> switchButton() const { return switchWindowBtn; }
  const std::vector<Ref<SphrSelectGroup>>& groups() const { return controlGroup(); }
  const std::vector<Ref<SphrSelectReservedIcon>>& reserved() const { return reservedIcons; }

  void notifyUserAttack() { notifyAttack(); }
  void notifyEnemyAttack() { notifyAttack(); }
  void notifyUserPhaseEnd() { notifyPhaseEnd(); }
  void notifyEnemyPhaseEnd() { notifyPhaseEnd(); }
  void notifyChaliceSphrExecUserPhaseEnd() { CloseReservedIcon(); }
  void notifyChaliceSphrExecEnemyPhaseEnd() { CloseReservedIcon(); }
  void notifySphrSkill(BATTLE5_MEMBER_TYPE member_type) { CloseReservedIcon(member_type); }
  // By the turn's end every reserved sphere has been played and its icon closed at the chalice
  // sphere steps: nothing is left here to change.
  void notifyTurnEnd() {}
  // The battle has ended: everything goes.
  void notifyBattleEnd();

 private:
  void notifyAttack();
  void notifyPhaseEnd();
  void onSwitchWindow();
  Ref<UI_InOutObject> controlWindow() const;
  const std::vector<Ref<SphrSelectGroup>>& controlGroup() const;

  Ref<UI_InOutBtn> switchWindowBtn;
  Ref<SceneObject> switchWindowBtnAnimeObj;
  Ref<UI_InOutObject> soloSphrWindow;
  Ref<UI_InOutObject> multiSphrWindow;
  std::vector<Ref<SphrSelectGroup>> soloSphrGroup;
  std::vector<Ref<SphrSelectGroup>> multiSphrGroup;
  std::vector<Ref<SphrSelectReservedIcon>> reservedIcons;
  std::vector<Ref<SceneObject>> normalUIObj;
  std::vector<Ref<SceneObject>> buddyUIObj;

 public:
  // Some commander of the player carries a grail sphere; while false the window does nothing.
  bool isSetSphr = false;

 private:
  COMPONENT(SphrSelectWindow, OZMComponent,
            BIND(switchWindowBtn, switchWindowBtnAnimeObj, soloSphrWindow, multiSphrWindow,
                 soloSphrGroup, multiSphrGroup, reservedIcons),
            BIND_OPTIONAL(normalUIObj, buddyUIObj));
};

}  // namespace ui::battle
