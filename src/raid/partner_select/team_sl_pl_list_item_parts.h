#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "raid/partner_select/partner_data.h"
#include "shared/singleton/ozm_component.h"

namespace ui::decksl {
class Rank;
}
namespace ui::common {
class NumberTipSpriteLong;
}

// The parts of a partner candidate's row, each filled from the row's candidate: a follow partner
// shows what the server sent of it, an own deck the figures reckoned from the deck.

// The deck's name, and the honor that names it.
class TeamSlPlListItemDeck : public OZMComponent {
 public:
  struct HONOR_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
  };

  void SetInfo(const teamslpl::PartnerData& data);
  void SetDeckName(const std::string& name) { m_name->set_text(name); }
  // An empty name hides the honor.
  void SetHonor(const std::string& name);

 private:
  Ref<Label> m_name;
  Ref<SceneObject> m_honor_obj;
  Ref<Label> m_honor_lbl;
  COMPONENT(TeamSlPlListItemDeck, OZMComponent, BIND(m_name, m_honor_obj, m_honor_lbl));
};

// The four deck parameters.
class TeamSlPlListItemStatus : public OZMComponent {
 public:
  void SetInfo(const teamslpl::PartnerData& data);
  void SetHP(int32_t value) { m_hp->set_text(std::to_string(value)); }
  void SetInt(int32_t value) { m_int->set_text(std::to_string(value)); }
  void SetAtk(int32_t value) { m_atk->set_text(std::to_string(value)); }
  void SetMnd(int32_t value) { m_mnd->set_text(std::to_string(value)); }

 private:
  Ref<Label> m_hp, m_int, m_atk, m_mnd;
  COMPONENT(TeamSlPlListItemStatus, OZMComponent, BIND(m_hp, m_int, m_atk, m_mnd));
};

// The player's comment; for an own deck the player's own.
class TeamSlPlListItemComment : public OZMComponent {
 public:
  void SetInfo(const teamslpl::PartnerData& data);
  void SetComment(const std::string& comment) { m_comment->set_text(comment); }

 private:
  Ref<Label> m_comment;
  COMPONENT(TeamSlPlListItemComment, OZMComponent, BIND(m_comment));
};

// Cards per base attribute: label k-1 for attribute k.
class TeamSlPlListItemAttr : public OZMComponent {
 public:
  void SetInfo(const teamslpl::PartnerData& data);
  void SetAttr(ATTR attr, int32_t count);

 private:
  std::vector<Ref<Label>> attrLabels;
  COMPONENT(TeamSlPlListItemAttr, OZMComponent, BIND(attrLabels));
};

// Cards per skill kind: label k-1 for kind k.
class TeamSlPlListItemSkillKind : public OZMComponent {
 public:
  void SetInfo(const teamslpl::PartnerData& data);
  void SetSkillKindNum(SKILL_KIND kind, int32_t count);

 private:
  std::vector<Ref<Label>> skillTypeNumLabels;
  COMPONENT(TeamSlPlListItemSkillKind, OZMComponent, BIND(skillTypeNumLabels));
};

// The deck rank on its shield.
class TeamSlPlListItemDeckRank : public OZMComponent {
 public:
  void SetInfo(const teamslpl::PartnerData& data);
  void SetInfo(const proto::PartnerDeckInfo& info) { SetRank(info.deck_rank); }
  void SetRank(int32_t rank);
  void ChangeActive(bool is_active);

 private:
  Ref<ui::decksl::Rank> rank();

  // The rank below it, whose own picture takes the name of this field in a template.
  Ref<ui::decksl::Rank> m_rank;
  Ref<Sprite> m_dackRankUI;
  COMPONENT(TeamSlPlListItemDeckRank, OZMComponent, BIND(m_dackRankUI));
};

// In how many turns the partner last beat the boss; nothing when it has not.
class TeamSlPlListItemPlayLog : public OZMComponent {
 public:
  void SetTurn(int32_t turn);
  void ShowHide(bool is_show);

 private:
  Ref<Sprite> m_icon;
  Ref<ui::common::NumberTipSpriteLong> m_turn_num;
  COMPONENT(TeamSlPlListItemPlayLog, OZMComponent, BIND(m_icon, m_turn_num));
};
