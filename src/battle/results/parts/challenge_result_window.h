#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/battle.h"
#include "ui/lists/variable_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::result {

// One condition of a challenge: its name, the value that was reached with its unit, and a tick
// when it was met.
class ChallengeResultCategoryItem : public OZMComponent {
 public:
  void SetParam(const proto::ChallengeCondition& condition);
  // Empty for a type that has none.
  static std::string getConditionTypeName(CHALLENGE_TYPE type);
  static std::string getConditionTypeParamUnit(CHALLENGE_TYPE type);

  void onCreate() override;

 private:
  Ref<SceneObject> checkIcon;
  Ref<Label> categoryName;
  Ref<Label> categoryParam;
  Ref<Label> categoryParamUnit;
  Vec3 categoryParamDefPos;
  COMPONENT(ChallengeResultCategoryItem, OZMComponent,
            BIND(checkIcon, categoryName, categoryParam, categoryParamUnit));
};

// A challenge of the finished battle, as tall as its conditions need.
class ChallengeResultListItem : public common::VariableListItem {
 public:
  static constexpr std::string_view CHALLENGE_NUMBER_SPRITE_FMT = "Cmn_ChallengeStar_{0:d2}_{1:d2}";
  static constexpr std::string_view JUDGE_SPRITE_FMT = "Cmn_ChallengeFont{0:d2}";

  // What every row shows: row n the element n.
  static inline std::vector<proto::ChallengeResultInfo> challenge_results;

  bool updateItem() override;
  void onCreate() override;
  int32_t itemCount() const { return m_item_count; }

 private:
  void makeLines();

  Ref<Label> challengeNameLbl;
  Ref<Sprite> challengeNumberIcon;
  Ref<SceneObject> clearBaseObject;
  Ref<Sprite> clearIcon;
  Ref<Sprite> judgeIcon;
  Ref<Animation> judgeIconAnimation;
  Ref<Sprite> itemBaseSprite;
  Ref<ChallengeResultCategoryItem> categoryTarget;
  int32_t targetHeight = 0;
  int32_t itemOffset = 0;
  int32_t defaultHeight = 0;
  int32_t m_item_count = 0;
  std::vector<Ref<ChallengeResultCategoryItem>> categoryItems;
  Vec3 baseClearIconPos;
  COMPONENT(ChallengeResultListItem, VariableListItem,
            BIND(challengeNameLbl, challengeNumberIcon, clearBaseObject, clearIcon, judgeIcon,
                 judgeIconAnimation, itemBaseSprite, categoryTarget, targetHeight, itemOffset));
};

// The challenges' rows, stacked by their own heights.
class ChallengeResultList : public common::VariableList {
 public:
  // After the rows have changed their heights.
  void UpdateList();

  COMPONENT(ChallengeResultList, VariableList);
};

// How the challenges of a finished battle went: "Result_ChallengeChk".
class ChallengeResultWindow : public cmn::CmnWindowBase {
 public:
  // Nothing without challenges.
  void setResult(const std::vector<proto::ChallengeResultInfo>& results);
  void OnClickClose() { Close(); }

 protected:
  void DoNotifyBack() override { Close(); }

 private:
  Routine setChallengeList(int32_t count);

  Ref<ChallengeResultList> challengeList;
  COMPONENT(ChallengeResultWindow, CmnWindowBase, BIND(challengeList), HANDLERS(OnClickClose));
};

}  // namespace ui::result
