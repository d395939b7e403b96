#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/quest/tower_quest.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/sliding/ui_in_out.h"

namespace tower_quest {

// The ranking page of the tower: everyone's, or among friends.
class TowerQuestRanking : public TSceneBaseBehaviourSingleton<TowerQuestRanking> {
 public:
  enum class TowerRankingType { All, Friend };

  void Open();
  // From the manager when the reply is there: with rows or without.
  void onOpen(bool is_open);
  void Close();
  void ReturnTower();
  // The profile page has closed over the ranking.
  void onReturnFromProfile();
  bool isOpen() const { return open; }
  TowerRankingType rankingtype = TowerRankingType::All;

  void onCreate() override;

 private:
  void onClickBackButton();
  void onClickChangeFriendBtn();
  int32_t countOf(TowerRankingType type) const;
  void setSwitchSprite(int32_t suffix);

  Ref<UI_InOut> rankerList;
  Ref<UI_InOut> backButton;
  Ref<UI_InOut> errorLabel;
  Ref<UI_InOut> frendButton;
  Ref<ui::common::DynamicPicker> rankerListPicker;
  Ref<Label> errorLabelText;
  Ref<Sprite> frendButtonSprite;
  Ref<Label> frendButtonText;
  bool loadCheck = false;
  bool open = false;
  COMPONENT(TowerQuestRanking, SceneBaseBehaviour,
            BIND(rankerList, backButton, errorLabel, frendButton, rankerListPicker, errorLabelText,
                 frendButtonSprite, frendButtonText),
            HANDLERS(onClickBackButton, onClickChangeFriendBtn));
};

// One ranked player: the place with its mark, the leader card, the name and honor, the tower rank
// and floor reached, and the score.
class RankerListItem : public ui::common::DynamicPickerItem {
 public:
  // The name moves down by this much without an honor above it.
  static constexpr float NAME_ADJUST = 17;
  // Place 10 spreads its two digits and its marks apart by this much.
  static constexpr float RANK_ADJUST = 18;

  bool updateItem() override;
  // A tap on the row opens the ranked player's profile.
  void notifyClick(bool hit) override;
  void OnOpenProfile() { OpenProfile(); }

 private:
  void OpenProfile();
  void SetData(const proto::TowerRankingUserInfo& data);
  void SetMainData(const proto::TowerRankingUserInfo& data);
  void SetCard(const proto::TowerRankingUserInfo& data);

  Ref<Label> username;
  Ref<Label> floorBoss;
  Ref<ui::common::NumberTipSpriteLong> floor;
  Ref<ui::common::NumberTipSpriteLong> score;
  Ref<ui::common::NumberTipSpriteLong> ranking;
  Ref<Sprite> rankingOrd;
  Ref<Sprite> playerHead;
  Ref<Sprite> rankFrame;
  Ref<ui::common::CardIcon20_00> leaderCardIcon;
  Ref<Label> honor;
  Ref<SceneObject> honorObj;
  // Where the template puts them.
  Vec3 adjustNum{}, adjustFrame{}, adjustOrd{}, adjustName{};
  bool m_has_places = false;
  int32_t playerUserId = 0;
  COMPONENT(RankerListItem, DynamicPickerItem,
            BIND(username, floorBoss, floor, score, ranking, rankingOrd, playerHead, rankFrame,
                 leaderCardIcon, honor, honorObj));
};

}  // namespace tower_quest
