#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "raid/select/team_sl_pl_auto_btn_window.h"
#include "rules/battle_enums.h"
#include "shared/global/const.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

using ::battle::DRAVEL_OPERATE_MODE;

// The button that ends the operated commander's choice, or the turn's input. Its face tells what a
// press does: pass, decide this commander, finish, or select with the commander's number; it calls
// attention to itself when no further card can be played.
class EndBtn : public TComponentSingleton<EndBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, FINISH = 0, DECIDE = 2, PASS = 3, SELECT = 4);

  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";
  static constexpr std::string_view CHANGE_ANIM00_NAME = "Battle_EndBtn_Change_00";
  static constexpr std::string_view CHANGE_ANIM01_NAME = "Battle_EndBtn_Change_01";

  using ModeArray = std::array<MODE, Const::BATTLE5_USER_MAX + 1>;
  // [0] carries the face-change clips, [1] the attention animation.
  using AnimObjs = std::vector<Ref<Animation>>;

  // What a press does, by the operate mode.
  class BaseMode {
   public:
    virtual ~BaseMode() = default;
    virtual void initialize(Ref<EndBtn> end_btn) { m_end_btn = end_btn; }
    virtual void finalize() { m_end_btn = nullptr; }
    virtual void reset(ModeArray&) {}
    virtual void update(ModeArray&, const AnimObjs&) {}
    virtual void onClick() {}

   protected:
    Ref<EndBtn> m_end_btn;
  };
  // Only the own commander is chosen by hand: the button finishes the input.
  class OneDravelMode : public BaseMode {
   public:
    void reset(ModeArray& modes) override;
    void update(ModeArray& mode, const AnimObjs& anim_objs) override;
    void onClick() override;
  };
  // Every commander is chosen by hand, one after another.
  class AllDravelMode : public BaseMode {
   public:
    void reset(ModeArray& modes) override;
    void update(ModeArray& mode, const AnimObjs& anim_objs) override;
    void onClick() override;
  };

  void inout(bool b);
  void update();
  void reset();
  void changeMode(int32_t dravel_type_idx, MODE mode, bool is_skip, bool is_force);
  void onClick();
  void onChangeAction();
  void UpdateCanselBtnState();
  void SetBuddy(bool is_buddy);
  void OnPassActive(bool is_active);
  void OnGoActive(bool is_active);
  // Freezes the attention animation, or starts it.
  void setAttention(bool b);
  static void playAttention(const AnimObjs& anim_objs);

  MODE mode(int32_t dravel_type_idx) const { return m_mode.at(dravel_type_idx); }
  bool isAttention() const;
  bool isPassFace() const;
  bool isSlideEnd() const { return !m_anim->isPlaying(); }
  const BaseMode* mode_action() const { return m_mode_action.get(); }
  // The operated commander's type minus one, 0 without one.
  static int32_t localIndex();

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  void createModeAction();
  void showFace(bool is_pass);
  void nameSprites(bool is_go, const std::string& suffix);

  Ref<Sprite> m_pass_sprite;
  Ref<Sprite> m_pass_buddy_sprite;
  Ref<Sprite> m_go_sprite;
  Ref<Sprite> m_go_buddy_sprite;
  AnimObjs m_anim_objs;
  Ref<Animation> m_anim;
  ModeArray m_mode{};
  std::string m_sprite_name;
  std::string m_sprite_buddy_name;
  bool m_is_buddy = false;
  std::unique_ptr<BaseMode> m_mode_action;

  COMPONENT(EndBtn, OZMComponent,
            BIND(m_pass_sprite, m_pass_buddy_sprite, m_go_sprite, m_go_buddy_sprite, m_anim_objs,
                 m_anim),
            HANDLERS(onClick));
};

// Beside the change clips: takes their key events to the end button.
class EndBtnAnimKey : public OZMComponent {
 public:
  void OnPassActive(std::string params_str);
  void OnGoActive(std::string params_str);

  // The button whose faces the clips change; the one above when the template names none.
  Ref<EndBtn> endBtn;

 private:
  Ref<EndBtn> button();
  COMPONENT(EndBtnAnimKey, OZMComponent, BIND_OPTIONAL(endBtn), HANDLERS(OnPassActive, OnGoActive));
};

class AutoBtnWindow : public ui::teamsl::TeamSlPlAutoBtnWindow {
 public:
  void SetBuddy(bool is_buddy);
  void onCreate() override;

 private:
  std::vector<Ref<Sprite>> normalSprite;
  std::vector<Ref<Sprite>> buddySprite;
  COMPONENT(AutoBtnWindow, ui::teamsl::TeamSlPlAutoBtnWindow,
            BIND_OPTIONAL(normalSprite, buddySprite));
};

// Chooses how the commanders are operated, through a small window, and keeps the choice.
class AutoBtn : public TComponentSingleton<AutoBtn> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_AutoBtn_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_AutoBtn_Out_00";
  static constexpr std::string_view OPERATE_MODE_KEY = "OPERATE_MODE";
  static constexpr std::string_view ALCHEMIST_OPERATE_MODE_KEY = "ALCHEMIST_OPERATE_MODE";

  void updateBtnIcon(DRAVEL_OPERATE_MODE mode);
  void inout(bool b);
  void onClick();
  void onChangeOperateMode(DRAVEL_OPERATE_MODE mode);
  void onCloseAutoWindow();
  void SetBuddy(bool is_buddy);
  DRAVEL_OPERATE_MODE getModeBuf() const { return modeBuf; }
  bool is_in() const { return isIn; }
  const Ref<AutoBtnWindow>& window() const { return m_auto_btn_window; }

  void onFirstFrame() override;

 private:
  static std::string_view storedKey();

  Ref<Sprite> m_btn_img;
  Ref<Sprite> m_btn_buddy_img;
  Ref<AutoBtnWindow> m_auto_btn_window;
  Ref<Animation> m_anim;
  Ref<SceneObject> m_btn_obj;
  bool isIn = false;
  DRAVEL_OPERATE_MODE modeBuf = DRAVEL_OPERATE_MODE::ALL_MANUAL;

  COMPONENT(AutoBtn, OZMComponent, BIND(m_btn_img, m_btn_buddy_img, m_anim, m_btn_obj),
            BIND_OPTIONAL(m_auto_btn_window), HANDLERS(onClick));
};

// Withdraws every choice of the operated commander.
class CancelBtn : public TComponentSingleton<CancelBtn> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";

  void inout(bool b);
  void SetVisible(bool visible);
  void onClick();
  void SetBuddy(bool is_buddy);
  bool is_visible() const { return isVisible; }

  void onFirstFrame() override;

 private:
  Ref<Sprite> m_normal_base;
  Ref<Sprite> m_buddy_base;
  Ref<Animation> m_anim;
  bool isVisible = false;
  COMPONENT(CancelBtn, OZMComponent, BIND(m_anim), BIND_OPTIONAL(m_normal_base, m_buddy_base),
            HANDLERS(onClick));
};

}  // namespace ui::battle
