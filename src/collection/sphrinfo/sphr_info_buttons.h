#pragma once

#include "collection/info/lv_max_cycle.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "shared/singleton/singleton.h"

// The side buttons of the sphere info screen. Each shows what its next press does.
namespace ui::sphrinfo {

// The template shows each button in its first mode, and the level-maximum button hidden.
class SphrInfoBackBtn : public TComponentSingleton<SphrInfoBackBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, BACK, CLOSE, NEXT);
  static constexpr std::string_view BACK_SPRITE_NAME = "SideBtn_Back_00";
  static constexpr std::string_view CLOSE_SPRITE_NAME = "SideBtn_Close_00";
  static constexpr std::string_view NEXT_SPRITE_NAME = "SideBtn_Next_00";

  Event<> onCloseFunc;

  MODE mode() const { return m_mode; }
  void setMode(MODE mode);
  void onClick() { onCloseFunc(); }

 private:
  Ref<Sprite> m_img;
  MODE m_mode = MODE::BACK;
  COMPONENT(SphrInfoBackBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Offers experience fusion or evolution of the shown sphere.
class SphrInfoDecideBtn : public TComponentSingleton<SphrInfoDecideBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, NONE, FUSION);
  static constexpr std::string_view FUSION_SPRITE_NAME = "SideBtn_ExpEvo_00";

  MODE mode() const { return m_mode; }
  void setMode(MODE mode);
  void onClick();

 private:
  Ref<Sprite> m_img;
  MODE m_mode = MODE::FUSION;
  COMPONENT(SphrInfoDecideBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Locks or unlocks the shown sphere; the mode is the action that it offers.
class SphrInfoProtectBtn : public OZMComponent {
 public:
  NAMED_ENUM(MODE, int32_t, LOCK, UNLOCK);
  static constexpr std::string_view LOCK_SPRITE_NAME = "SideBtn_Lock_00";
  static constexpr std::string_view UNLOCK_SPRITE_NAME = "SideBtn_Lock_01";

  // True asks for a lock.
  Event<bool> onChangeLock;

  MODE mode() const { return m_mode; }
  void setMode(MODE mode);
  void onClick() { onChangeLock(m_mode == MODE::LOCK); }

 private:
  Ref<Sprite> m_img;
  MODE m_mode = MODE::LOCK;
  COMPONENT(SphrInfoProtectBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Steps a chalice shown as a reward through the maximum level of each of its evolution stages,
// and back to its own level.
class SphrInfoLvMaxStateChangeBtn : public TComponentSingleton<SphrInfoLvMaxStateChangeBtn> {
 public:
  // A state below `Early` is the evolution count whose maximum level is shown.
  NAMED_ENUM(SphrState, int32_t, LevelMax, LevelMaxPlus1, LevelMaxPlus2, LevelMaxPlus3,
             LevelMaxPlus4, Early);
  static constexpr std::string_view LevelMaxSpriteNameString = "SideBtn_SphrMax_01";
  static constexpr std::string_view LevelMaxPlus1SpriteNameString = "SideBtn_SphrMax_02";
  static constexpr std::string_view LevelMaxPlus2SpriteNameString = "SideBtn_SphrMax_03";
  static constexpr std::string_view LevelMaxPlus3SpriteNameString = "SideBtn_SphrMax_04";
  static constexpr std::string_view LevelMaxPlus4SpriteNameString = "SideBtn_SphrMax_05";
  static constexpr std::string_view EarlySpriteNameString = "SideBtn_SphrMax_06";
  // Empty for a value outside the states.
  static std::string_view spriteOf(SphrState state);

  // The states alone, apart from the button.
  using States = info::LvMaxCycle<SphrState>;

  const States& states() const { return m_states; }
  std::string_view spriteName() const;

  void SetSphrInfo(const Ptr<proto::SphrInfo>& sphr_info);
  void UpdateSphrBtn();
  void onClick();
  void setVisible(bool visible) { object()->setActive(visible); }

 private:
  Ref<Sprite> btnImg;
  States m_states;
  COMPONENT(SphrInfoLvMaxStateChangeBtn, OZMComponent, BIND(btnImg), HANDLERS(onClick));
};

}  // namespace ui::sphrinfo
