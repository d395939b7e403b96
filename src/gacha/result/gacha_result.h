#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "gacha/draw/gacha_executor.h"
#include "gacha/result/gacha_re_have_info.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"

struct CardCsvData;
class GachaMgr;
class SoundData2D;

// The draw result scene: it reveals the rewards of the draw reply that the gacha manager holds, one
// at a time, then lists them. Its way back returns to where the draw began.
class GachaResult : public TSceneBaseBehaviourSingleton<GachaResult> {
 public:
  NAMED_ENUM(STEP, int32_t, Initialize, GachaEffect, GachaExtendEffect, GetSingle, GetSingleEnded,
             GetMultiPreparation, GetMultiOnce, GetMultiOnceEnded, Character, GetHonor,
             CharacterEnded, GetEnd, ShowResult, Ended);

  // One drawn reward.
  struct ResultData {
    int64_t uniqid = 0;
    proto::RewardInfo reward_info;
    int32_t num = 0;
    bool is_new = false;
    bool is_present_box = false;
    int32_t auto_fusion_used_num = 0;
    int32_t auto_loveup_used_num = 0;
    Ptr<const CardCsvData> card_csv;

    bool isCard() const { return static_cast<bool>(card_csv); }
    bool isNewCharacter() const { return isCard() && is_new; }
  };

  static std::vector<ResultData> CreateResultDataList(const proto::GachaPlay2ReceiveData& reply);

  std::optional<ResultData> GetResultData(int32_t index) const;
  int32_t resultCount() const { return static_cast<int32_t>(m_result_data_list.size()); }
  STEP step() const { return m_step; }

  void NextStep(STEP next_step, int32_t next_substep = 0);
  void notifyBack() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  void Initialize();
  void StopEffectFunc() { m_running.stop(); }
  Routine runStep(STEP step);
  Routine LoadResources();
  Routine GachaEffect();
  Routine GetOneEffect(STEP ended);
  Routine PreCharacterEffect();
  Routine CharacterEndedEffect();
  void stopVoice();
  Routine ShowResult();
  void centreFewRewards();
  void showReward(const ResultData& result);
  void createGetEffectFx(const ResultData& result);
  void deleteEffects();
  bool isMulti() const;
  void showHoldings();

  // A tap that hit no control. The touch message of the same name is the engine's own.
  void OnClick();
  void OnRevealTap() { OnClick(); }
  void OnSkipButton();
  void OnBackButton() { BackPrevScene(); }
  void OnAgainButton();
  void OnGachaPlayReceive(const proto::GachaPlay2ReceiveData& reply);
  void BackPrevScene();
  void ShowGiftItem(const proto::GachaPlay2ReceiveData& receive_data);

  Ref<Animation> skipButtonAnimation;
  Ref<Animation> cardGetListAnimation;
  Ref<Animation> backButtonAnimation;
  Ref<SceneObject> againButtonObject;
  Ref<SceneObject> tapCatcher;
  Ref<Animation> rewardIconAnimation;
  Ref<ui::common::RewardIconL> rewardIconL;
  Ref<Label> rewardNameLabel;
  Ref<Label> rewardRarityLabel;
  Ref<Label> progressLabel;
  Ref<SceneObject> commentObject;
  Ref<Label> commentLabel;
  Ref<ui::common::DynamicList> cardGetList;
  Ref<ui::gacha::GachaRe_HaveInfo> haveInfo;

  Ref<GachaMgr> m_gacha_mgr;
  GachaSelector gachaSelector;
  std::unique_ptr<GachaExecutor> gachaExecutor;
  std::vector<ResultData> m_result_data_list;
  STEP m_step = STEP::Initialize;
  int32_t m_substep = 0;
  RoutineHandle m_running;
  // Shows what the server fused by itself with the cards drawn.
  std::unique_ptr<AutoFusionResultExecutor> m_auto_fusion_executor;
  int32_t m_play_num = 0;
  // Where the list stands in its template.
  std::optional<Vec3> m_list_home;
  int32_t m_play_count = 0;
  bool m_is_skip = false;
  // A draw made here waits for the fade to show its reveal.
  bool m_is_again = false;
  bool m_is_open_belt_window = false;
  Ref<SceneObject> m_effect_fx2d;
  Ref<SceneObject> m_get_fx;
  Ref<SceneObject> m_rarity_fx;
  Ptr<SoundData2D> m_voice;
  COMPONENT(GachaResult, SceneBaseBehaviour,
            BIND(skipButtonAnimation, cardGetListAnimation, backButtonAnimation, againButtonObject,
                 tapCatcher, rewardIconAnimation, rewardIconL, rewardNameLabel, rewardRarityLabel,
                 progressLabel, commentObject, commentLabel, cardGetList, haveInfo),
            HANDLERS(OnRevealTap, OnSkipButton, OnBackButton, OnAgainButton));
};

namespace ui::gacha {

// One reward in the final list of a draw.
class GachaRe_RewardPickerItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<common::RewardIcon> m_reward_icon;
  Ref<Label> m_name_label;
  COMPONENT(GachaRe_RewardPickerItem, DynamicListItem, BIND(m_reward_icon, m_name_label));
};

}  // namespace ui::gacha
