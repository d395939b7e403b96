#pragma once

#include "collection/info/lv_max_cycle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "shared/singleton/singleton.h"

// The side buttons of the buddy info screen. Each shows what its next press does.
namespace ui::buddyinfo {

// Closes the screen: a press goes to the listeners of `onCloseFunc`.
class BuddyInfoBackBtn : public TComponentSingleton<BuddyInfoBackBtn> {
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
  COMPONENT(BuddyInfoBackBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Switches between the status and the profile; the mode is the view that a press shows.
class BuddyInfoBtn : public TComponentSingleton<BuddyInfoBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, PROFILE, STATUS);
  static constexpr std::string_view PROFILE_SPRITE_NAME = "SideBtn_CardInfo_00";
  static constexpr std::string_view STATUS_SPRITE_NAME = "SideBtn_CardInfo_01";

  MODE mode() const { return m_mode; }
  void setMode(MODE mode);
  void setVisible(bool visible) { object()->setActive(visible); }
  void onClick();

 private:
  Ref<Sprite> m_img;
  Ref<Label> m_lbl;
  MODE m_mode = MODE::PROFILE;
  COMPONENT(BuddyInfoBtn, OZMComponent, BIND(m_img, m_lbl), HANDLERS(onClick));
};

// Locks or unlocks the shown buddy; the mode is the action that it offers.
class BuddyInfoProtectBtn : public OZMComponent {
 public:
  NAMED_ENUM(MODE, int32_t, LOCK, UNLOCK);
  static constexpr std::string_view LOCK_SPRITE_NAME = "SideBtn_Lock_00";
  static constexpr std::string_view UNLOCK_SPRITE_NAME = "SideBtn_Lock_01";

  // True asks for a lock.
  Event<bool> onChangeLock;

  MODE mode() const { return m_mode; }
  void setMode(MODE mode);
  void setVisible(bool visible) { object()->setActive(visible); }
  void onClick() { onChangeLock(m_mode == MODE::LOCK); }

 private:
  Ref<Sprite> m_img;
  Ref<Label> m_lbl;
  MODE m_mode = MODE::LOCK;
  COMPONENT(BuddyInfoProtectBtn, OZMComponent, BIND(m_img, m_lbl), HANDLERS(onClick));
};

// Hands the shown buddy to fusion, or closes the screen.
class BuddyInfoDecideBtn : public TComponentSingleton<BuddyInfoDecideBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, NONE, FUSION, OK);
  static constexpr std::string_view FUSION_SPRITE_NAME = "SideBtn_ExpEvo_00";
  static constexpr std::string_view OK_SPRITE_NAME = "SideBtn_Ok_10";

  MODE mode() const { return m_mode; }
  void setMode(MODE mode);
  void setVisible(bool visible) { object()->setActive(visible); }
  void onClick();

 private:
  Ref<Sprite> m_img;
  Ref<Label> m_lbl;
  MODE m_mode = MODE::FUSION;
  COMPONENT(BuddyInfoDecideBtn, OZMComponent, BIND(m_img, m_lbl), HANDLERS(onClick));
};

// Plays one of the buddy's voices, or stops the one that is playing.
class BuddyInfoVoiceBtn : public TComponentSingleton<BuddyInfoVoiceBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, PLAY, STOP);

  MODE mode() const { return m_mode; }
  void setMode(MODE mode) { m_mode = mode; }
  void setVisible(bool visible) { object()->setActive(visible); }
  void onClick();

 private:
  MODE m_mode = MODE::PLAY;
  COMPONENT(BuddyInfoVoiceBtn, OZMComponent, HANDLERS(onClick));
};

// Steps the shown buddy through the maximum level of each of its further limit-break stages, and
// back to its own level.
class BuddyInfoLvMaxStateChangeBtn : public TComponentSingleton<BuddyInfoLvMaxStateChangeBtn> {
 public:
  NAMED_ENUM(BuddyState, int32_t, LevelMax, LevelMaxPlus1, LevelMaxPlus2, LevelMaxPlus3,
             LevelMaxPlus4, Early);
  // Empty for a value outside the states.
  static std::string_view spriteOf(BuddyState state);

  // The view now shown, and the stage count that it stands for.
  BuddyState shownState() const { return nowState; }
  int32_t shownCount() const { return nowCount; }
  std::string_view spriteName() const;

  void SetBuddyInfo(const Ptr<proto::BuddyInfo>& buddy_info);
  void onClick();
  void setVisible(bool visible) { object()->setActive(visible); }

 private:
  void updateSprite();

  template <class Counters>
  friend void info::prepareLvMaxCycle(Counters& counters, int32_t low_count, int32_t limit_count);
  template <class Counters>
  friend void info::pressLvMaxCycle(Counters& counters);

  Ref<Sprite> btnImg;
  BuddyState nowState = BuddyState::Early;
  BuddyState nowBtnState = BuddyState::Early;
  int32_t nowCount = 0;
  int32_t lowCount = 0;
  int32_t limitCount = 0;
  COMPONENT(BuddyInfoLvMaxStateChangeBtn, OZMComponent, BIND(btnImg), HANDLERS(onClick));
};

}  // namespace ui::buddyinfo
