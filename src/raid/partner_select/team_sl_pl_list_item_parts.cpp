/*
 * Writes one candidate's data into the labels and sprites of its list row. Each SetInfo picks its
 * source by `data.partner`: when set, the figures come from it, otherwise from the PartnerData's
 * own fields, its deck or the logged-in user. The parts don't keep the candidate, so SetInfo has
 * to run again when the row shows another one.
 */
#include "raid/partner_select/team_sl_pl_list_item_parts.h"

#include "app/session/game_mgr.h"
#include "decks/limit/deck_limit_parts.h"
#include "home/honors/honor_deck.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(TeamSlPlListItemDeck);
REGISTER_COMPONENT(TeamSlPlListItemStatus);
REGISTER_COMPONENT(TeamSlPlListItemComment);
REGISTER_COMPONENT(TeamSlPlListItemAttr);
REGISTER_COMPONENT(TeamSlPlListItemSkillKind);
REGISTER_COMPONENT(TeamSlPlListItemDeckRank);
REGISTER_COMPONENT(TeamSlPlListItemPlayLog);

namespace {

// The count at `index`, 0 when the array is too short.
int32_t countAt(const std::vector<int32_t>& counts, int32_t index) {
  // Counts are indexed by the enum value itself, unlike the labels, which start one place lower.
  return index >= 0 && index < std::ssize(counts) ? counts[index] : 0;
}

// Value 3 writes labels[2]; value 0 gives -1 and is dropped, as is a value past the last label.
void showCount(const std::vector<Ref<Label>>& labels, int32_t value, int32_t count) {
  const int32_t at = value - 1;
  if (at >= 0 && at < std::ssize(labels)) labels[at]->set_text(std::to_string(count));
}

}  // namespace

void TeamSlPlListItemDeck::SetInfo(const teamslpl::PartnerData& data) {
  if (data.partner) {
    SetDeckName(data.partner->deck_name);
    SetHonor(honor::HonorDefs::getHonorDeckName(data.partner->deck_honorids));
  } else {
    SetDeckName(data.deck ? data.deck->name : std::string());
    // Clears the honor that a partner shown earlier in this row would leave behind.
    SetHonor({});
  }
}

void TeamSlPlListItemDeck::SetHonor(const std::string& name) {
  m_honor_obj->setActive(!name.empty());
  m_honor_lbl->set_text(name);
}

void TeamSlPlListItemStatus::SetInfo(const teamslpl::PartnerData& data) {
  if (data.partner) {
    SetHP(data.partner->hp);
    SetInt(data.partner->intp);
    SetAtk(data.partner->atkp);
    SetMnd(data.partner->mndp);
  } else {
    SetHP(data.hp);
    SetInt(data.intp);
    SetAtk(data.atkp);
    SetMnd(data.mndp);
  }
}

void TeamSlPlListItemComment::SetInfo(const teamslpl::PartnerData& data) {
  if (data.partner) return SetComment(data.partner->comment);
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  SetComment(user ? user->comment : std::string());
}

void TeamSlPlListItemAttr::SetInfo(const teamslpl::PartnerData& data) {
  const std::vector<int32_t>& counts = data.partner ? data.partner->attr_nums : data.attr_nums;
  // Relies on consecutive enum values from FIRE to DARK. A missing count is written as 0, so no
  // old number stays.
  for (int32_t value = toInt(ATTR::FIRE); value <= toInt(ATTR::DARK); ++value) {
    SetAttr(static_cast<ATTR>(value), countAt(counts, value));
  }
}

void TeamSlPlListItemAttr::SetAttr(ATTR attr, int32_t count) {
  showCount(attrLabels, toInt(attr), count);
}

void TeamSlPlListItemSkillKind::SetInfo(const teamslpl::PartnerData& data) {
  const std::vector<int32_t>& counts = data.partner ? data.partner->kind_nums : data.kind_nums;
  // The number of bound labels sets the range: with 4 labels, kinds 1 to 4 fill labels[0] to
  // labels[3].
  for (int32_t kind = 1; kind <= std::ssize(skillTypeNumLabels); ++kind) {
    SetSkillKindNum(static_cast<SKILL_KIND>(kind), countAt(counts, kind));
  }
}

void TeamSlPlListItemSkillKind::SetSkillKindNum(SKILL_KIND kind, int32_t count) {
  showCount(skillTypeNumLabels, toInt(kind), count);
}

Ref<ui::decksl::Rank> TeamSlPlListItemDeckRank::rank() {
  // `m_rank` is not bound, so the first call searches for it by type and later calls reuse the
  // result.
  if (!m_rank) m_rank = object()->getComponentInChildren<ui::decksl::Rank>(Search::All);
  return m_rank;
}

void TeamSlPlListItemDeckRank::SetInfo(const teamslpl::PartnerData& data) {
  SetRank(data.partner ? data.partner->deck_rank : data.deck_rank);
}

void TeamSlPlListItemDeckRank::SetRank(int32_t rank) {
  // `this->` is needed because the parameter hides the method of the same name.
  this->rank()->SetRank(rank);
  m_dackRankUI->object()->setActive(true);
}

void TeamSlPlListItemDeckRank::ChangeActive(bool is_active) {
  rank()->object()->setActive(is_active);
  m_dackRankUI->object()->setActive(is_active);
}

void TeamSlPlListItemPlayLog::SetTurn(int32_t turn) {
  m_turn_num->set_paramNum(turn);
  // Turn 3 shows icon and number; 0 or less hides both.
  ShowHide(turn > 0);
}

void TeamSlPlListItemPlayLog::ShowHide(bool is_show) {
  m_icon->object()->setActive(is_show);
  m_turn_num->object()->setActive(is_show);
}
