#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/raid/rooms.h"
#include "ui/lists/dynamic_picker.h"

namespace ui::common {
class RewardIcon;
}

// The challenges of a room's boss as a strip of stars, lit for those achieved, centred in the
// width of a full strip.
class TeamLoChallengeProgressIcon : public OZMComponent {
 public:
  static constexpr std::string_view PROGRESS_ICON_SPRITE_NAME_FMT = "TeamSlSt_Star_{:02d}";

  void onCreate() override;
  void updateIcon(const proto::ChallengeProgress& progress);
  void adjustPos();

 private:
  Ref<SceneObject> spriteGroup;
  std::vector<Ref<Sprite>> spriteNum;
  float spaceWidth = 24;
  float starWidth = 22;
  float maxWitdh = 0;
  int32_t challengeCnt = 3;
  Vec3 basePos{};
  COMPONENT(TeamLoChallengeProgressIcon, OZMComponent,
            BIND(spriteGroup, spriteNum, spaceWidth, starWidth));
};

// One room of the lobby: its host, which commanders' seats are taken, its boss and what a deck
// must bring to join. A tap picks the room.
class TeamLoListItem : public ui::common::DynamicPickerItem {
 public:
  static constexpr std::string_view MEMBER_SPRITE_FMT = "TeamLo_Job{:02d}_{:02d}";
  NAMED_ENUM(RULE_TYPE, int32_t, CONTINUE, TURN, sizeof_RULE_TYPE);
  static constexpr int32_t kRules = toInt(RULE_TYPE::sizeof_RULE_TYPE);

  // The icon of a boss group's stage type, as its sprites number them.
  static int32_t stageTypeIcon(STAGE_TYPE type);

  void onCreate() override;
  bool updateItem() override;
  void notifyClick(bool hit) override;
  void SetCardIcon(const proto::PartnerCardInfo& card_info);
  // The room that the row shows, or nothing.
  const proto::TeamBattleRoomInfo* room() const;

 private:
  void setSeats(const proto::TeamBattleRoomInfo& room);
  void setBoss(const proto::TeamBattleRoomInfo& room);
  void setRules(const proto::TeamBattleBossInfo* boss);

  Ref<Sprite> m_deck_rank_sprite;
  Ref<Label> m_deck_rank_label;
  Ref<Sprite> m_friend_mark_sprite;
  Ref<Label> m_comment_label;
  Ref<Label> m_host_name_label;
  Ref<Label> m_fame_label;
  Ref<SceneObject> m_rookie_obj;
  Ref<ui::common::RewardIcon> m_card_icon;
  std::vector<Ref<Sprite>> m_member_sprite;
  std::vector<Ref<Sprite>> m_host_sprite;
  Ref<Sprite> m_stage_type_sprite;
  Ref<Sprite> m_limit_deck_rank_sprite;
  Ref<Label> m_limit_deck_rank_label;
  Ref<Label> m_difficulty_label;
  Ref<Label> m_enemy_label;
  Ref<Label> m_limit_hp_label;
  Ref<Label> m_limit_fame_label;
  Ref<TeamLoChallengeProgressIcon> m_progress_icon;
  std::vector<Ref<SceneObject>> rouleObj;
  Ref<Label> turnLabel;
  std::vector<Vec3> defaultPos;
  std::vector<std::string> jobTList;
  COMPONENT(TeamLoListItem, DynamicPickerItem,
            BIND(m_deck_rank_sprite, m_deck_rank_label, m_limit_deck_rank_label,
                 m_friend_mark_sprite, m_comment_label, m_host_name_label, m_fame_label,
                 m_rookie_obj, m_card_icon, m_member_sprite, m_host_sprite, m_stage_type_sprite,
                 m_limit_deck_rank_sprite, m_difficulty_label, m_enemy_label, m_limit_hp_label,
                 m_limit_fame_label, m_progress_icon, rouleObj, turnLabel));
};
