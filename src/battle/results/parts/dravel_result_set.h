#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/singleton.h"

namespace results {
class ResultData;
}
class UI_InOutObject;
namespace ui::cmn {
class CmnLevelUp;
}
namespace ui::common {
class BarBase;
class DravelImage;
class DynamicList;
}  // namespace ui::common

namespace ui::result {

class NewBuddyAnimSet;
class NewCardAnimSet;

// The sliding notice that automatic fusion or love-up has used some of the rewards.
class AutoFusionInfoLabel : public OZMComponent {
 public:
  static constexpr int32_t BaseLineNum = 1;

  void Open();
  void SetText(std::string_view text);
  void Close();
  // Opens with the notice of what the server fused or loved up by itself; nothing when neither.
  void show(bool is_fusion, bool is_loveup);

  void onCreate() override;

 private:
  Ref<UI_InOutObject> infoObject;
  Ref<Label> infoLabel;
  Ref<SceneObject> backgroundTransform;
  Vec3 baseSize{1, 1, 1};
  float labelHeightPerLine = 0;
  COMPONENT(AutoFusionInfoLabel, OZMComponent, BIND(infoObject, infoLabel, backgroundTransform));
};

// The commander panel of the result screen: gold, BP and experience gained, the bars, and the
// drops. Its direction fills the experience bar level by level, plays the level-up window, then
// opens the drops one after another with a reveal for each new card or buddy. A touch skips ahead.
class DravelResultSet : public TComponentSingleton<DravelResultSet> {
 public:
  static constexpr float EXPPER_ADD_VALUE = 0.01f;
  static constexpr float OPEN_DROP_INTERVAL = 1.0f;
  static constexpr std::string_view UI_IN01_ANIM00_NAME = "Cmn_Std_In01_00";
  static constexpr std::string_view UI_OUT01_ANIM00_NAME = "Cmn_Std_Out01_00";
  static constexpr std::string_view CHR_IN_ANIM00_NAME = "Result_SlideChr_In_00";
  static constexpr std::string_view CHR_OUT_ANIM00_NAME = "Result_SlideChr_Out_00";
  static constexpr std::string_view LVUP_ANIM00_NAME = "Result_LevelUp_Disp_00";

  NAMED_ENUM(STEP, int32_t, LOAD, EXP, LV, DROP, UNLOCK_DRAVEL, END);
  struct DIRECTION {
    STEP step = STEP::LOAD;
    float expper_value = 0;  // bars still to fill; 1 is one level
    float expper_now = 0;
    float rest_time = 0;  // until the next drop opens
    int32_t open_idx = 0;
    int32_t last_open_idx = -1;
    int32_t unlock_dravel_idx = 0;
  };

  bool initialize(const Ptr<results::ResultData>& res_data);
  void uiInOut(bool is_in);
  bool isAnimEnd() const;
  void updateDirection();
  bool isDirectionEnd() const { return m_direction.step == STEP::END; }
  const DIRECTION& direction() const { return m_direction; }
  const Ref<common::BarBase>& exp_bar() const { return m_exp_bar; }

  void setDravelImage(DRAVEL_TYPE type, int32_t costume_id);
  void setGetMoney(int32_t value);
  void setGetBP(int32_t value);
  void setGetExp(int32_t value);
  void setNextLvExp(int32_t value);
  void setBp();
  void setBpBar(float value);
  void setExpBar(float value);
  void setDropItemIdx(int32_t idx, bool is_scroll);

  void onCreate() override;
  void onDestroyed() override;

 private:
  void initDirection();
  // The steps of `updateDirection`.
  void updateExpStep();
  void updateLevelUpStep();
  void updateDropStep();
  void updateUnlockStep();
  void hurryOnTouch();
  void lvupAnim();
  bool playLevelUpWindow();
  bool isOpenDropItemInfo() const;
  bool openDropItem();
  bool isOpenDropItemNew() const;
  bool openNewDropItem();
  bool isOpenDropItemEnd() const;
  void revealLastItem();
  void cbOpenNewCardInfo();
  void cbOpenNewBuddyInfo();
  void cbCloseNewCardInfo();
  void cbCloseNewBuddyInfo();
  bool isPetitRaid() const;
  int32_t dropCount() const;

  Ref<common::DravelImage> m_dravel_img;
  Ref<Animation> m_getpoint_obj;
  Ref<Animation> m_getlevelup_obj;
  Ref<Label> m_get_money_lbl;
  Ref<Label> m_get_bp_lbl;
  Ref<Label> m_bp_lbl;
  Ref<Label> m_get_exp_lbl;
  Ref<Label> m_nextlv_exp_lbl;
  Ref<common::BarBase> m_exp_bar;
  Ref<common::BarBase> m_bp_bar;
  Ref<common::DynamicList> m_dropitem_list;
  Ref<NewCardAnimSet> m_newcardanim_set;
  Ref<NewBuddyAnimSet> m_newbuddyanim_set;
  Ref<AutoFusionInfoLabel> autoFusionInfoLabel;
  Ptr<results::ResultData> m_res_data;
  DIRECTION m_direction;
  Ref<cmn::CmnLevelUp> m_lvup_direct;
  // The level-up window has come, or is known not to come.
  bool m_is_lvup_answered = false;
  bool isSkip = false;
  COMPONENT(DravelResultSet, OZMComponent,
            BIND(m_dravel_img, m_getpoint_obj, m_getlevelup_obj, m_get_money_lbl, m_get_bp_lbl,
                 m_bp_lbl, m_get_exp_lbl, m_nextlv_exp_lbl, m_exp_bar, m_bp_bar, m_dropitem_list,
                 m_newcardanim_set, m_newbuddyanim_set, autoFusionInfoLabel));
};

}  // namespace ui::result
