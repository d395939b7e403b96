#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/long_press_list_item.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/quest/tower_quest.h"
#include "raid/stage_select/team_sl_st_drop_info_window.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

namespace tower_quest {

// The floor select page: the floor being challenged, or the floors of a past rank.
class TowerQuestSelect : public TSceneBaseBehaviourSingleton<TowerQuestSelect> {
 public:
  enum class ShowStatus { None, Challenge, Past };
  static constexpr int32_t STORY_PICT_ID = 60700000;

  // The callback runs once the first opening's buttons are in, to play the last battle's result.
  void Initialize(Action callback);
  void Open();
  void Close();
  void SetTowerQuestShowInfo();
  void ShowQuest(ShowStatus status);
  void ShowChallengeQuest(const proto::TowerQuestFloorInfo& info);
  void ShowPastQuest(int32_t floor);
  void ShowChallengeQuestLoseCount(int32_t num_lose, bool is_effect);
  void AdjustLoseCount(int32_t count);
  void SetPlayRankUpEffect();
  // Nothing for a count that names no mark of the page's.
  void SetPlayFailedEffect(int32_t lose_count);
  // Whether a loss with this count before it strikes a mark that the page has.
  bool isLoseMark(int32_t lose_count) const;
  void OnStartShowQuestAfterEffect();
  // After a result presentation.
  Event<> endedEffectFunc;
  bool isFirstOpen = false;
  void UpdateChallangeMode();
  void OnChangePastQuestList(const proto::TowerQuestFloorInfo& info);
  // The boss of a floor, whose entry leads on to the deck select.
  void OpenQuestInfoWindow(const proto::TeamBattleBossInfo& boss_info);
  // The callback runs once, when the window closes.
  void OpenItemInfoWindow(const proto::RewardInfo& info, Action callback = {});
  void changePastQuestRank(int32_t rank);
  bool isOpen() const { return m_is_open; }
  void onDestroyed() override;
  ShowStatus lastStatusShow = ShowStatus::Challenge;
  // Between the floor being climbed and the past floors.
  void OnClickChallenge();

 private:
  void OnClickHome();
  void OnClickNext();
  void OnClickRanking();
  void OnClickDeckEdit();
  void OnClickChangeRank();
  void OnDecideRank(int32_t index);
  void OnClickHint();
  Routine slideRank();
  void showBoss(const proto::TowerQuestFloorInfo& info);
  Routine playRankUp();
  Routine playFailed(int32_t mark);
  Routine playSmoke();
  static Routine waitForFade();

  Ref<UI_InOut> buttonHome;
  Ref<UI_InOut> buttonChallenge;
  Ref<UI_InOut> buttonRanking;
  Ref<UI_InOut> buttonDeckEdit;
  Ref<SceneObject> imageChallenge;
  Ref<SceneObject> imagePastQuest;
  Ref<UI_InOut> objChallenge;
  Ref<UI_InOut> objPastQuest;
  Ref<UI_InOut> objHint;
  Ref<SceneObject> buttonHint;
  Ref<UI_InOut> objListPastQuest;
  Ref<UI_InOut> objImageBossEnemy;
  Ref<TextureWidget> bossPicture;
  Ref<ui::common::NumberTipSpriteLong> numRank;
  Ref<ui::common::NumberTipSpriteLong> numFloor;
  Ref<Label> labelTarget;
  Ref<Label> labelPlayItem;
  Ref<Label> labelPlayBtn;
  Ref<Label> labelNoFirstReward;
  Ref<Label> labelFloorBtn;
  Ref<Label> labelHint;
  Ref<Label> labelExplain;
  Ref<Label> labelExplainPlay;
  Ref<Label> labelFixAllClearText;
  Ref<Label> labelAllClearText;
  Ref<ui::common::DynamicList> listFirstReward;
  Ref<ui::common::DynamicPicker> listPastQuest;
  Ref<SceneObject> objCallangeWindow;
  Ref<SceneObject> objCallangeAllClear;
  // The loss marks, slot by slot: the slot, its static mark and the parent of its effects.
  Ref<SceneObject> objLoseAll;
  std::vector<Ref<SceneObject>> objLose;
  std::vector<Ref<SceneObject>> loseMarks;
  std::vector<Ref<SceneObject>> loseEffectPos;
  std::vector<Ref<SceneObject>> effectObject;
  Ref<SceneObject> resultEffect;
  Ref<SceneObject> smokeEffect;
  Action callbackResultEffect;
  float lose_obj_pos_x = 0;
  int32_t effectLoseCount = -1;
  bool is_lose_effect_end = false;
  LazyWindow<ui::cmn::CmnTextPickerWindow> windowPastQuestRank{"Cmn_WindowPicker"};
  LazyWindow<TeamSlStDropInfoWindow> windowQuestInfo{"TeamSlSt_StageInfo"};
  LazyWindow<GachaLineupItemInfoWindow> windowItemInfo{"Gacha_WindowInfo"};
  int32_t numLoseMax = 1;
  bool isAllClear = false;
  bool m_is_open = false;
  COMPONENT(TowerQuestSelect, SceneBaseBehaviour,
            BIND(buttonHome, buttonChallenge, buttonRanking, buttonDeckEdit, imageChallenge,
                 imagePastQuest, objChallenge, objPastQuest, objHint, objListPastQuest,
                 objImageBossEnemy, bossPicture, numRank, numFloor, labelTarget, labelPlayItem,
                 labelPlayBtn, labelNoFirstReward, labelFloorBtn, labelHint, labelExplain,
                 labelExplainPlay, labelFixAllClearText, labelAllClearText, listFirstReward,
                 listPastQuest, objCallangeWindow, objCallangeAllClear, objLoseAll, objLose,
                 loseMarks, loseEffectPos, buttonHint),
            HANDLERS(OnClickHome, OnClickNext, OnClickChallenge, OnClickRanking, OnClickDeckEdit,
                     OnClickChangeRank, OnClickHint));
};

// A floor of a past rank.
class PastQuestListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifySelect(bool selected) override;
  void notifyClick(bool clicked) override;
  void OnClickHintInfo();

 private:
  Ref<Label> labelQuest;
  Ref<Label> labelQuestPoint;
  Ref<Label> labelItemName;
  Ref<Label> labelItemCnt;
  Ref<Sprite> spriteItemBg;
  Ref<Sprite> spriteStoryItemBg;
  Ref<SceneObject> hintBtnObj;
  // The cost: in BP, or in items.
  Ref<SceneObject> pointObj;
  Ref<SceneObject> itemObj;
  std::optional<proto::TowerQuestFloorInfo> infoQuest;
  std::optional<bool> isSelected;
  // The backgrounds' sprite names end in the selection, as two digits.
  void UpdateSpriteItemBg(bool selected);
  COMPONENT(PastQuestListItem, DynamicPickerItem,
            BIND(labelQuest, labelQuestPoint, labelItemName, labelItemCnt, spriteItemBg,
                 spriteStoryItemBg, hintBtnObj, pointObj, itemObj),
            HANDLERS(OnClickHintInfo));
};

// A reward of the floor's first clear; a long press tells more of it.
class FirstRewardListItem : public ui::gacha::LongPressListItem {
 public:
  bool updateItem() override;
  // Gold and crystals need no telling.
  static void OnOpenItemInfoWindow(const proto::RewardInfo& reward);

 private:
  void onLongPress() override;
  std::optional<proto::RewardInfo> reward() const;

  Ref<ui::common::RewardIcon> iconReward;
  COMPONENT(FirstRewardListItem, LongPressListItem, BIND(iconReward));
};

}  // namespace tower_quest
