#pragma once

#include "decks/limit/deck_limit_parts.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/core/profile.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/parts/pictures/linked_pict_image.h"
#include "ui/sliding/ui_in_out.h"

namespace profile {

NAMED_ENUM(USER, int32_t, Player, Friend, Others_NoticeFriend, Others_SearchFriend,
           Others_SearchMenu, Follow, Follower);

// The name, title, level, experience and comment of the shown player.
class Profile_Info : public OZMComponent {
 public:
  void Setup(USER open_user, const proto::UserProfileInfo& info);
  void SetActiveExpGroup(bool b) { m_exp_group->setActive(b); }
  void SetHonor(const std::string& honor_name);
  void SetName(std::string_view name) { m_player_name->set_text(name); }
  void SetLvNum(int32_t num);
  void SetComment(std::string_view text) { m_comment_label->set_text(text); }
  void SetExp(int32_t now, int32_t max);
  void SetNextExp(int32_t exp);
  // The player's own honor deck.
  void UpdateHonor();

  void onCreate() override;
  void onFrame() override;

 private:
  // The bar's sheet may still be on its way when the figures come: they wait for it.
  void fillExpBar();

  // What the bar is to show, once it can; the profile may be set up before this component's
  // creation runs.
  std::optional<double> m_exp_ratio;
  bool m_is_exp_filled = false;
  Ref<SceneObject> m_honor_grp_obj;
  Ref<Label> m_honor_label;
  Ref<Label> m_player_name;
  Ref<Label> m_lv_label;
  Ref<SceneObject> m_exp_group;
  Ref<ui::common::SpriteBar> m_exp_bar;
  Ref<Label> m_next_exp_num;
  Ref<Label> m_comment_label;
  COMPONENT(Profile_Info, OZMComponent,
            BIND(m_honor_grp_obj, m_honor_label, m_player_name, m_lv_label, m_exp_group, m_exp_bar,
                 m_next_exp_num, m_comment_label));
};

// The commander and the figures of the shown player's deck.
class Profile_Status : public OZMComponent {
 public:
  // The commander's face and fame, in the normal or the burst look.
  struct PROFILE_STATUS {
    Ref<SceneObject> statusBase;
    Ref<Sprite> dravelFace;
    Ref<Label> famelabel;
    FIELDS(statusBase, dravelFace, famelabel);

    void Set(bool is_burst, DRAVEL_TYPE dravelType, int32_t num);
    void SetActive(bool isActive);
  };

  void Setup(USER open_user, const proto::UserProfileInfo& info);
  void SetStatus(bool is_burst, DRAVEL_TYPE dravelType, int32_t num);
  void SetJob(JOB_TYPE job);
  void SetHpNum(int32_t num) { m_hp_label->set_text(std::to_string(num)); }
  void SetAtkNum(int32_t num) { m_atk_label->set_text(std::to_string(num)); }
  void SetIntNum(int32_t num) { m_int_label->set_text(std::to_string(num)); }
  void SetMndNum(int32_t num) { m_mnd_label->set_text(std::to_string(num)); }
  void SetRank(int32_t rank) { m_deck_rank->SetRank(rank); }
  void SetPvPPoint(int32_t pvp_point);
  void SetActiveInfoGroup(bool b) { m_info_group->setActive(b); }

 private:
  Ref<SceneObject> m_info_group;
  Ref<Label> m_job_label;
  Ref<Label> m_hp_label;
  Ref<Label> m_atk_label;
  Ref<Label> m_int_label;
  Ref<Label> m_mnd_label;
  Ref<ui::decksl::Rank> m_deck_rank;
  Ref<Label> m_pvp_rank_label;
  PROFILE_STATUS status;
  PROFILE_STATUS status_T;
  COMPONENT(Profile_Status, OZMComponent,
            BIND(m_info_group, m_job_label, m_hp_label, m_atk_label, m_int_label, m_mnd_label,
                 m_deck_rank, m_pvp_rank_label, status, status_T));
};

}  // namespace profile

// The leader card's picture, which slides with the profile.
class Profile_Image : public ui::common::LinkedPictImage {
  COMPONENT(Profile_Image, LinkedPictImage);
};
