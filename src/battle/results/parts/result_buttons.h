#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "shared/singleton/singleton.h"

namespace engine {
class BoxCollider;
}

namespace results {
class ResultData;
}

namespace ui::result {

// What the buttons of the result screen share: they slide in and out, and take one press until
// they slide in again.
class ResultButton : public OZMComponent {
 public:
  static constexpr std::string_view UI_IN02_ANIM00_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view UI_OUT02_ANIM00_NAME = "Cmn_Std_Out02_00";

  virtual void uiInOut(bool is_in);
  bool isAnimEnd() const;
  bool isPressable() const;

  void onCreate() override;

 protected:
  // Disables the collider; false when the button takes no press now.
  bool takePress();
  void setPressable(bool is_pressable);

  Ref<BoxCollider> m_collider;
};

// Goes on to the result flow's next step.
class NextBtn : public TComponentSingleton<NextBtn, ResultButton> {
 public:
  void onClick();

 private:
  COMPONENT(NextBtn, ResultButton, HANDLERS(onClick));
};

// The same, in the explore and PvP layouts.
class ExploreNextBtn : public TComponentSingleton<ExploreNextBtn, ResultButton> {
 public:
  void onClick();

 private:
  COMPONENT(ExploreNextBtn, ResultButton, HANDLERS(onClick));
};

// An explore retry, a PvP retry or a PvP replay, by its type.
class RetryBtn : public TComponentSingleton<RetryBtn, ResultButton> {
 public:
  NAMED_ENUM(BtnType, int32_t, None, Explore, PvP);

  BtnType btnType() const { return _btnType; }
  void set_btnType(BtnType type);

  void onClickRetry();
  void onClickReplay();

 private:
  void updateBtn();
  // False when the PvP reset period stops the press; it then shows why.
  bool checkPvPReset();

  Ref<SceneObject> ExploreRetryBtnObj;
  Ref<SceneObject> PvPRetryBtnObj;
  Ref<SceneObject> PvPReplayBtnObj;
  BtnType _btnType = BtnType::None;
  COMPONENT(RetryBtn, ResultButton,
            BIND_OPTIONAL(ExploreRetryBtnObj, PvPRetryBtnObj, PvPReplayBtnObj),
            HANDLERS(onClickRetry, onClickReplay));
};

// Opens the challenge results of a team battle; stays pressable.
class ChallengeResultBtn : public TComponentSingleton<ChallengeResultBtn, ResultButton> {
 public:
  Event<> click_callback;

  void uiInOut(bool is_in) override;
  void onClick();

 private:
  COMPONENT(ChallengeResultBtn, ResultButton, HANDLERS(onClick));
};

// The heading panel: the name of what was cleared.
class ClearInfoSet : public TComponentSingleton<ClearInfoSet> {
 public:
  static constexpr std::string_view UI_IN01_ANIM00_NAME = "Cmn_Std_In01_00";
  static constexpr std::string_view UI_OUT01_ANIM00_NAME = "Cmn_Std_Out01_00";

  bool initialize(const results::ResultData* res_data);
  void setName(std::string_view text) { m_name_lbl->set_text(text); }
  void setInfo(std::string_view text) { m_info_lbl->set_text(text); }
  void uiInOut(bool is_in);
  bool isAnimEnd() const;

  void onCreate() override;

 private:
  Ref<Label> m_name_lbl;
  Ref<Label> m_info_lbl;
  COMPONENT(ClearInfoSet, OZMComponent, BIND(m_name_lbl, m_info_lbl));
};

}  // namespace ui::result
