#include "raid/partner_select/team_sl_pl.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "battle/defs/battle_defs.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_parameters.h"
#include "decks/deck_utility.h"
#include "engine/io/stored_settings.h"
#include "home/honors/honor_deck.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(TeamSlPlInfo);
REGISTER_COMPONENT(TeamSlPlPlayerInfo);
REGISTER_COMPONENT(TeamSlPlMember);
REGISTER_COMPONENT(TeamSlPlList);
REGISTER_COMPONENT(TeamSlPlListItem);
REGISTER_COMPONENT(TeamSlPl);
REGISTER_COMPONENT(ui::teamsl::TeamSlPlAutoBtn);

namespace {

using teamslpl::PartnerData;
using teamslpl::PartnerDataList;

std::string withSuffix(const std::string& name, int32_t value) {
  return fmt::format("{}{:02d}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), value);
}

std::string commanderName(DRAVEL_TYPE type) {
  return StrTable::format(StrTable::STORY, 1, toInt(type) - 1);
}

void showCard(const Ref<ui::common::RewardIcon>& icon, int32_t cardid, int32_t lv) {
  if (!icon) return;
  icon->object()->setActive(cardid != 0);
  if (cardid == 0) return;
  icon->setReward(proto::RewardInfo{.type = REWARD_TYPE::CARD,
                                    .num = 1,
                                    .reward_typeid = cardid,
                                    .card_lv = static_cast<int16_t>(lv)},
                  false, false);
  icon->SetCardIconViewMode(ui::common::IconViewMode::Level);
}

bool isCompleteDeck(const proto::DeckInfo& deck) {
  return !deck.card_uniqid.empty() &&
         std::ranges::all_of(deck.card_uniqid, [](int64_t uniqid) { return uniqid != 0; });
}

// The deck limit's verdict on a candidate; a follow partner has none.
bool isWarned(const PartnerData& data) {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !data.is_mydeck || !data.deck) return false;
  return teams->isWarningDeckForDeckLimitInfo(teams->mp_select_bossid, data.deck->dravel_type,
                                              data.deck->idx);
}

int8_t rankOf(const PartnerData& data) {
  return data.partner ? data.partner->deck_rank : data.deck_rank;
}

}  // namespace

namespace teamslpl {

void PartnerData::SetPartnerData(const proto::PartnerInfo& partner_info) {
  partner = partner_info;
  select_info = {.userid = partner_info.userid,
                 .dravel_type = partner_info.dravel_type,
                 .deck_idx = partner_info.rental_idx};
  is_mydeck = false;
}

void PartnerData::SetDeckData(const Ptr<proto::DeckInfo>& deck_info) {
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  if (!deck_info || !user) return;
  deck = deck_info;
  select_info = {
      .userid = user->userid, .dravel_type = deck_info->dravel_type, .deck_idx = deck_info->idx};
  is_mydeck = true;
  name = StrTable::format(StrTable::DECK, 200, 1, deck_info->idx + 1);
  const auto& avatars = cardMgr().cardshow_data().avatars;
  const int32_t type_index = toInt(deck_info->dravel_type) - 1;
  if (type_index >= 0 && type_index < std::ssize(avatars)) {
    costume_id = avatars.at(type_index).costumeid;
  }
  deck_rank = static_cast<int8_t>(deck_info->deck_rank);
  job_type = deck_info->job_type;
  const auto params = DeckUtility::GetDeckParam(*deck_info);
  hp = params[0];
  atkp = params[1];
  intp = params[2];
  mndp = params[3];
  const int32_t leader = deck_info->leader_card_idx;
  if (leader >= 0 && leader < std::ssize(deck_info->card_uniqid)) {
    if (const auto card = cardMgr().GetCardInfoFromUniqID(deck_info->card_uniqid[leader])) {
      leader_card = *card;
    }
  }
  const auto attrs = DeckUtility::getAttrNums(deck_info);
  attr_nums = {0};
  attr_nums.insert(attr_nums.end(), attrs.begin(), attrs.end());
  const auto kinds = DeckUtility::getSkillKindNums(deck_info);
  kind_nums.assign(kinds.begin(), kinds.end());
}

void PartnerData::SetDataFromPartnerDeckInfo(const proto::PartnerDeckInfo& info) {
  if (!partner) return;
  proto::PartnerInfo& shown = *partner;
  shown.userid = info.userid;
  shown.hp = info.hp;
  shown.atkp = info.atkp;
  shown.intp = info.intp;
  shown.mndp = info.mndp;
  shown.play_log_turn = info.play_log_turn;
  shown.deck_name = info.name;
  shown.deck_rank = info.deck_rank;
  if (info.leader_card_idx >= 0 && info.leader_card_idx < std::ssize(info.deck)) {
    shown.leader_card = info.deck.at(info.leader_card_idx);
  }
  shown.job_type = info.job_type;
  shown.rental_idx = info.rental_idx;
  costume_id = info.avatar.costumeid;
  SetPartnerData(shown);
}

}  // namespace teamslpl

// A slot.

void TeamSlPlInfo::SetInfo(const Ptr<PartnerData>& info, int32_t info_idx) {
  if (info && info->partner) {
    m_name->set_text(info->partner->name);
    SetFriendState(info->partner->friend_state);
    SetCard(info->partner->leader_card.cardid, info->partner->leader_card.lv);
    m_deckRank->set_spriteName(fmt::format("Deck_Rank_{:02d}", info->partner->deck_rank));
  } else if (info) {
    m_name->set_text(info->name);
    m_my_deck_idx = info_idx;
    SetFriendState(FRIEND_STATE::MYSELF);
    SetCard(info->leader_card.cardid, info->leader_card.lv);
    m_deckRank->set_spriteName(fmt::format("Deck_Rank_{:02d}", info->deck_rank));
  } else {
    m_name->set_text("");
    SetFriendState(FRIEND_STATE::OTHER);
    SetCard(0, 0);
  }
  m_deckRank->object()->setActive(info != nullptr);
  m_empty_obj->setActive(info == nullptr);
  m_partner_info = info;
  m_partner_info_idx = info ? info_idx : -1;
}

void TeamSlPlInfo::Clear() {
  if (m_partner_info) m_is_my_deck = m_partner_info->is_mydeck;
  SetBG(false);
  SetInfo(nullptr, -1);
}

void TeamSlPlInfo::SetBG(bool select) {
  m_bg->set_spriteName(withSuffix(m_bg->spriteName(), select ? 1 : 0));
}

void TeamSlPlInfo::SetDravel(DRAVEL_TYPE type) {
  if (type != m_dravel_type) Clear();
  m_dravel_type = type;
  m_dravel->set_spriteName(withSuffix(m_dravel->spriteName(), toInt(type)));
  m_type_label->set_text(commanderName(type));
  SetBG(false);
}

void TeamSlPlInfo::SetFriendState(FRIEND_STATE state) {
  const bool shown = state == FRIEND_STATE::FRIEND || state == FRIEND_STATE::FOLLOW;
  m_friend_mark->object()->setActive(shown);
  if (shown) {
    m_friend_mark->set_spriteName(state == FRIEND_STATE::FRIEND ? FRIEND_ICON_SPRITE_NAME
                                                                : FOLLOW_ICON_SPRITE_NAME);
  }
}

void TeamSlPlInfo::SetCard(int32_t cardid, int32_t lv) { showCard(m_card_icon, cardid, lv); }

void TeamSlPlInfo::onClick() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance())
    screen->member()->SelectMemeber(idx, true);
}

void TeamSlPlPlayerInfo::SetInfo(const Ptr<PartnerData>& data) {
  if (!data || !data->deck) return;
  m_dravel_type = data->deck->dravel_type;
  m_dravel_type_spr->set_spriteName(
      withSuffix(m_dravel_type_spr->spriteName(), toInt(m_dravel_type)));
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  m_name->set_text(user ? user->name : "");
  m_deck_label->set_text(fmt::format("{}  {}", commanderName(m_dravel_type), data->name));
  showCard(m_card_icon, data->leader_card.cardid, data->leader_card.lv);
}

// The row.

void TeamSlPlMember::onFirstFrame() {
  for (int32_t i = 0; i < member_num(); ++i) m_infos[i]->idx = i;
}

std::vector<TeamSlPlMember::Choice> TeamSlPlMember::carryChoices(
    const std::vector<Choice>& before, const std::vector<DRAVEL_TYPE>& types) {
  std::vector<Choice> after;
  for (const DRAVEL_TYPE type : types) {
    const auto found = std::ranges::find(before, type, &Choice::type);
    // The choice keeps the list it was made from: one of the player's own decks stays one after
    // the commander types have moved between the slots.
    after.push_back(found == before.end() ? Choice{.type = type}
                                          : Choice{type, found->index, found->is_mydeck});
  }
  return after;
}

void TeamSlPlMember::SetPlayerDravel(const Ptr<PartnerData>& data) {
  if (!data || !data->deck) return;
  for (int32_t i = 0; i < member_num(); ++i) m_infos[i]->idx = i;
  m_player->SetInfo(data);
  std::vector<Choice> before;
  for (const Ref<TeamSlPlInfo>& slot : m_infos) {
    before.push_back({slot->dravel_type(), slot->partner_info_idx(), slot->is_mydeck()});
  }
  std::vector<DRAVEL_TYPE> types;
  int32_t type = 1;
  for (const Ref<TeamSlPlInfo>& slot : m_infos) {
    if (type == toInt(data->deck->dravel_type)) ++type;
    types.push_back(static_cast<DRAVEL_TYPE>(type++));
    slot->SetDravel(types.back());
  }
  const std::vector<Choice> after = carryChoices(before, types);
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  for (int32_t i = 0; i < member_num() && screen; ++i) {
    const Choice& choice = after.at(i);
    PartnerDataList* list = screen->GetDravelPartnerList(choice.type);
    if (!list || choice.index < 0) {
      m_infos[i]->SetInfo(nullptr, -1);
      continue;
    }
    const auto& candidates = choice.is_mydeck ? list->my_decks : list->follow_decks;
    const bool is_inside = choice.index < std::ssize(candidates);
    m_infos[i]->SetInfo(is_inside ? candidates[choice.index] : nullptr,
                        is_inside ? choice.index : -1);
  }
  m_select_idx = -1;
}

void TeamSlPlMember::SelectMemeber(int32_t idx, bool is_forcus) {
  if (idx == m_select_idx) return;
  if (const auto previous = GetMemberInfo(m_select_idx)) previous->SetBG(false);
  const auto chosen = GetMemberInfo(idx);
  if (chosen) chosen->SetBG(true);
  m_select_idx = idx;
  if (is_forcus) {
    if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onMemberSelection(chosen);
  }
}

void TeamSlPlMember::MoveCursorMember(int32_t start_idx, bool is_forcus) {
  if (member_num() == 0) return;
  start_idx = std::clamp(start_idx, 0, member_num() - 1);
  if (MemberSelectionExitConfirmation() || !is_forcus) {
    const int32_t previous = std::exchange(m_select_idx, -2);
    if (const auto old = GetMemberInfo(previous)) old->SetBG(false);
    SelectMemeber(start_idx, is_forcus);
    return;
  }
  for (int32_t step = 0; step < member_num(); ++step) {
    const int32_t at = (start_idx + step) % member_num();
    if (!m_infos[at]->partner_info()) {
      const int32_t previous = std::exchange(m_select_idx, -2);
      if (const auto old = GetMemberInfo(previous)) old->SetBG(false);
      SelectMemeber(at, true);
      return;
    }
  }
}

void TeamSlPlMember::SetMemberInfo(int32_t idx, const Ptr<PartnerData>& info, int32_t info_idx,
                                   bool next) {
  const auto slot = GetMemberInfo(idx);
  if (!slot) return;
  slot->SetInfo(info, info_idx);
  if (next) MoveCursorMember(m_select_idx, true);
}

void TeamSlPlMember::SetMemberInfo(DRAVEL_TYPE type, const Ptr<PartnerData>& info,
                                   int32_t info_idx) {
  if (const auto slot = GetMemberInfo(type)) slot->SetInfo(info, info_idx);
}

bool TeamSlPlMember::MemberSelectionExitConfirmation() const {
  return std::ranges::all_of(
      m_infos, [](const Ref<TeamSlPlInfo>& slot) { return slot->partner_info() != nullptr; });
}

Ref<TeamSlPlInfo> TeamSlPlMember::GetMemberInfo(int32_t idx) const {
  return idx >= 0 && idx < member_num() ? m_infos[idx] : Ref<TeamSlPlInfo>{};
}

Ref<TeamSlPlInfo> TeamSlPlMember::GetMemberInfo(DRAVEL_TYPE type) const {
  for (const Ref<TeamSlPlInfo>& slot : m_infos) {
    if (slot->dravel_type() == type) return slot;
  }
  return {};
}

void TeamSlPlMember::Recommended() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (!screen) return;
  for (int32_t i = 0; i < member_num(); ++i) {
    const PartnerDataList* list = screen->GetDravelPartnerList(m_infos[i]->dravel_type());
    const int32_t best = StrongestPartnerSelection(list);
    if (best < 0) continue;
    const auto& data =
        screen->now_deck_tag() == TeamSlPl::DECK_TAG::MY_DECK ? list->my_decks : list->follow_decks;
    SetMemberInfo(i, data.at(best), best, false);
  }
}

int32_t TeamSlPlMember::StrongestPartnerSelection(const PartnerDataList* list) {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (!list || !screen) return -1;
  const auto& data =
      screen->now_deck_tag() == TeamSlPl::DECK_TAG::MY_DECK ? list->my_decks : list->follow_decks;
  std::vector<int32_t> order(data.size());
  for (int32_t i = 0; i < std::ssize(order); ++i) order[i] = i;
  const bool is_rookie = gameMgr().isRookie();
  const auto first = [&](int32_t a, int32_t b) {
    const PartnerData& x = *data[a];
    const PartnerData& y = *data[b];
    if (x.partner && y.partner) {
      const proto::PartnerInfo& p = *x.partner;
      const proto::PartnerInfo& q = *y.partner;
      if (p.deck_rank != q.deck_rank) return p.deck_rank > q.deck_rank;
      const bool p_log = p.play_log_turn > 0;
      const bool q_log = q.play_log_turn > 0;
      if (is_rookie) {
        if (p.lv != q.lv) return p.lv > q.lv;
        if (p.get_fp != q.get_fp) return p.get_fp > q.get_fp;
        if (p_log != q_log) return p_log;
      } else {
        if (p_log != q_log) return p_log;
        if (p.get_fp != q.get_fp) return p.get_fp > q.get_fp;
        if (p.lv != q.lv) return p.lv > q.lv;
      }
      return a < b;
    }
    if (x.partner.has_value() != y.partner.has_value()) return x.partner.has_value();
    if (x.is_mydeck && y.is_mydeck && rankOf(x) != rankOf(y)) return rankOf(x) > rankOf(y);
    return a < b;
  };
  std::ranges::sort(order, first);
  for (const int32_t index : order) {
    if (!isWarned(*data[index])) return index;
  }
  return -1;
}

void TeamSlPlMember::Clear() {
  for (const Ref<TeamSlPlInfo>& slot : m_infos) slot->Clear();
}

// The list.

void TeamSlPlList::onCreate() {
  UI_InOutObject::onCreate();
  m_display = gameMgr().isRookie() ? Display::Status : Display::Deck;
  if (StoredSettings::has(DECK_CHANGE_TOGGLE_STATE_KEY)) {
    m_display = static_cast<Display>(
        std::clamp(StoredSettings::getInt(DECK_CHANGE_TOGGLE_STATE_KEY, 0), 0, sizeof_Display - 1));
  }
}

void TeamSlPlList::onDestroyed() {
  StoredSettings::setInt(DECK_CHANGE_TOGGLE_STATE_KEY, toInt(m_display));
  UI_InOutObject::onDestroyed();
}

void TeamSlPlList::Close(Action callback) {
  StoredSettings::setInt(DECK_CHANGE_TOGGLE_STATE_KEY, toInt(m_display));
  StoredSettings::save();
  UI_InOutObject::Close(std::move(callback));
}

void TeamSlPlList::DravelSelectionChange(int32_t item_count, int32_t data_idx) {
  m_picker->setItemCount(item_count, true);
  m_picker->setItemIndex(std::max(data_idx, 0), false);
  m_picker->updateItems();
  m_empty_label->object()->setActive(item_count == 0);
}

void TeamSlPlList::DisplaySwitch() {
  m_display = static_cast<Display>((toInt(m_display) + 1) % sizeof_Display);
  m_picker->updateItems();
}

bool TeamSlPlListItem::updateItem() {
  m_active = false;
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  const auto* list = screen ? screen->data() : nullptr;
  if (!list || m_index < 0 || m_index >= std::ssize(*list) || !list->at(m_index)) return false;
  const PartnerData& data = *list->at(m_index);
  m_active = true;
  const auto set_mark = [&](FRIEND_STATE state) {
    const bool shown = state == FRIEND_STATE::FRIEND || state == FRIEND_STATE::FOLLOW;
    m_friend_mark->object()->setActive(shown);
    if (shown)
      m_friend_mark->set_spriteName(state == FRIEND_STATE::FRIEND ? "FriendMark" : "FollowMark");
  };
  std::array<int32_t, 4> params{};
  std::string comment;
  std::string deck_name;
  std::vector<int32_t> honors;
  std::vector<int32_t> attrs;
  std::vector<int32_t> kinds;
  if (data.partner) {
    const proto::PartnerInfo& partner = *data.partner;
    m_friend_point->object()->setActive(partner.get_fp > 0);
    m_friend_point->set_text(fmt::format("+{}", partner.get_fp));
    set_mark(partner.friend_state);
    m_name->set_text(partner.name);
    showCard(m_card_icon, partner.leader_card.cardid, partner.leader_card.lv);
    m_deckRank->set_spriteName(fmt::format("Deck_Rank_{:02d}", partner.deck_rank));
    params = {partner.hp, partner.atkp, partner.intp, partner.mndp};
    comment = partner.comment;
    deck_name = partner.deck_name;
    honors = partner.deck_honorids;
    attrs = partner.attr_nums;
    kinds = partner.kind_nums;
  } else {
    m_friend_point->object()->setActive(false);
    set_mark(FRIEND_STATE::MYSELF);
    m_name->set_text(data.name);
    showCard(m_card_icon, data.leader_card.cardid, data.leader_card.lv);
    m_deckRank->set_spriteName(fmt::format("Deck_Rank_{:02d}", data.deck_rank));
    params = {data.hp, data.atkp, data.intp, data.mndp};
    deck_name = data.deck ? data.deck->name : "";
    attrs = data.attr_nums;
    kinds = data.kind_nums;
  }
  m_deck_name->set_text(deck_name);
  const std::string honor = honor::HonorDefs::getHonorDeckName(honors);
  m_honor->set_text(honor);
  m_honor->object()->setActive(!honor.empty());
  for (int32_t i = 0; i < std::ssize(m_status) && i < std::ssize(params); ++i) {
    m_status[i]->set_text(std::to_string(params.at(i)));
  }
  m_comment->set_text(comment);
  for (int32_t k = 0; k < std::ssize(attrLabels); ++k) {
    attrLabels[k]->set_text(std::to_string(k + 1 < std::ssize(attrs) ? attrs[k + 1] : 0));
  }
  for (int32_t k = 0; k < std::ssize(skillTypeNumLabels); ++k) {
    skillTypeNumLabels[k]->set_text(std::to_string(k + 1 < std::ssize(kinds) ? kinds[k + 1] : 0));
  }
  m_warned = isWarned(data);
  m_warningPlate->setActive(m_warned);
  m_card_icon->SetColor(m_warned);
  applyDisplay();
  return DynamicPickerItem::updateItem();
}

void TeamSlPlListItem::applyDisplay() {
  const Ref<TeamSlPlList> list = getComponentInParents<TeamSlPlList>();
  const int32_t shown = list ? toInt(list->display()) : 0;
  for (int32_t i = 0; i < std::ssize(m_views); ++i) m_views[i]->setActive(i == shown);
}

void TeamSlPlListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  if (!hit || !m_active || m_warned) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onMembersDecision(m_index);
}

// The screen.

Routine TeamSlPl::PostStart() {
  // The choice of operate mode stays hidden until its button is first pressed.
  m_auto_btn->m_on_click_callback += bind(this, &TeamSlPl::onClickAutoBtn);
  m_auto_btn_window->m_on_change_operate_callback += bind(this, &TeamSlPl::onChangeOperateMode);
  m_auto_btn_window->m_on_close_callback += bind(this, &TeamSlPl::onCloseAutoBtnWindow);
  m_auto_btn_window->object()->setActive(false);
  if (sceneMgr().now_scene_id() != SCENE_STAGE_START) {
    TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", m_bg_tex);
  } else {
    // The stage quest shows its own background; an empty one here would cover it.
    m_bg_tex->object()->setActive(false);
  }
  co_await nextFrame();
}

void TeamSlPl::SetDravelPartnerInfo(const std::vector<proto::DravelPartnerInfo>& dravels,
                                    bool is_only_my_deck) {
  m_partners_list.clear();
  m_partners = -1;
  m_member->Clear();
  const std::vector<std::pair<DRAVEL_TYPE, bool>> bursts = gameMgr().IsBurstDravelChecks();
  for (const proto::DravelPartnerInfo& dravel : dravels) {
    PartnerDataList& list =
        m_partners_list.emplace_back(PartnerDataList{.type = dravel.dravel_type});
    if (!is_only_my_deck) {
      for (const proto::PartnerInfo& partner : dravel.partners) {
        auto data = makePtr<PartnerData>();
        data->SetPartnerData(partner);
        list.follow_decks.push_back(data);
      }
    }
    const auto burst =
        std::ranges::find(bursts, dravel.dravel_type, &std::pair<DRAVEL_TYPE, bool>::first);
    const bool needs_buddy = burst != bursts.end() && burst->second;
    std::vector<Ptr<proto::DeckInfo>> decks;
    for (const Ptr<proto::DeckInfo>& deck : cardMgr().cardshow_data().decks) {
      if (!deck || deck->dravel_type != dravel.dravel_type || !isCompleteDeck(*deck)) continue;
      if (needs_buddy && (deck->buddy_uniqid.empty() || deck->buddy_uniqid.front() == 0)) continue;
      decks.push_back(deck);
    }
    std::ranges::stable_sort(decks, {}, &proto::DeckInfo::idx);
    for (const Ptr<proto::DeckInfo>& deck : decks) {
      auto data = makePtr<PartnerData>();
      data->SetDeckData(deck);
      list.my_decks.push_back(data);
    }
  }
}

void TeamSlPl::SetDravelPartnerInfoMyDeckOnly() {
  m_partners_list.clear();
  m_partners = -1;
  m_member->Clear();
  for (int32_t type = 1; type <= 4; ++type) {
    PartnerDataList& list =
        m_partners_list.emplace_back(PartnerDataList{.type = static_cast<DRAVEL_TYPE>(type)});
    for (const Ptr<proto::DeckInfo>& deck : cardMgr().cardshow_data().decks) {
      if (!deck || toInt(deck->dravel_type) != type || !isCompleteDeck(*deck)) continue;
      auto data = makePtr<PartnerData>();
      data->SetDeckData(deck);
      list.my_decks.push_back(data);
    }
  }
}

void TeamSlPl::setDravelPartnerInfo(const proto::PartnerDeckInfo& info) {
  PartnerDataList* list = GetDravelPartnerList(info.dravel_type);
  if (!list) return;
  const auto found = std::ranges::find_if(list->follow_decks, [&](const Ptr<PartnerData>& data) {
    return data->partner && data->partner->userid == info.userid;
  });
  if (found == list->follow_decks.end()) return;
  (*found)->SetDataFromPartnerDeckInfo(info);
  const auto index = static_cast<int32_t>(found - list->follow_decks.begin());
  const auto slot = m_member->GetMemberInfo(info.dravel_type);
  if (slot && slot->partner_info_idx() == index && !slot->is_mydeck()) {
    m_member->SetMemberInfo(info.dravel_type, *found, index);
  }
}

teamslpl::PartnerDataList* TeamSlPl::GetDravelPartnerList(DRAVEL_TYPE type) {
  const auto found = std::ranges::find(m_partners_list, type, &PartnerDataList::type);
  return found == m_partners_list.end() ? nullptr : &*found;
}

std::vector<Ptr<teamslpl::PartnerData>>* TeamSlPl::data() {
  if (m_partners < 0 || m_partners >= std::ssize(m_partners_list)) return nullptr;
  PartnerDataList& list = m_partners_list[m_partners];
  return m_now_deck_tag == DECK_TAG::MY_DECK ? &list.my_decks : &list.follow_decks;
}

void TeamSlPl::Open(bool is_forcus_space) {
  ScreenEffectMgr::Instance()->wall();
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::BattleSelectParty, true);
  }
  m_member->Open();
  m_list->Open();
  m_sidebtn->Open();
  m_backbtn->Open([] { ScreenEffectMgr::Instance()->clearWall(); });
  m_deck_tag->Open();
  m_auto_btn->setMode(m_mode);
  m_auto_btn->Open();
  const bool has_follow = std::ranges::any_of(
      m_partners_list, [](const PartnerDataList& list) { return !list.follow_decks.empty(); });
  m_now_deck_tag = has_follow ? DECK_TAG::FOLLOW_DECK : DECK_TAG::MY_DECK;
  showTags();
  auto player = makePtr<PartnerData>();
  player->SetDeckData(cardMgr().select_deck());
  m_member->SetPlayerDravel(player);
  m_member->MoveCursorMember(m_last_select_member_index, is_forcus_space);
  if (!is_forcus_space) onMemberSelection(m_member->GetSelectMember());
  m_is_open = true;
}

void TeamSlPl::Close() {
  if (!m_is_open) return;
  m_member->Close();
  m_list->Close();
  m_sidebtn->Close();
  m_backbtn->Close();
  m_deck_tag->Close();
  m_auto_btn_window->Close();
  m_auto_btn->Close();
  m_is_open = false;
}

void TeamSlPl::onClickAutoBtn() {
  m_auto_btn->Hide();
  m_auto_btn_window->Open();
}

void TeamSlPl::onChangeOperateMode(::battle::DRAVEL_OPERATE_MODE mode) {
  m_auto_btn->setDravelOperateMode(mode);
  m_auto_btn->Show();
}

void TeamSlPl::onCloseAutoBtnWindow() {
  // Closed with the screen, the button slides out with it instead.
  if (m_is_open) m_auto_btn->Show();
}

void TeamSlPl::onMemberSelection(const Ref<TeamSlPlInfo>& member) {
  m_partners = -1;
  m_list->DravelSelectionChange(0, -1);
  if (!member) return;
  const auto found =
      std::ranges::find(m_partners_list, member->dravel_type(), &PartnerDataList::type);
  if (found == m_partners_list.end()) return;
  m_partners = static_cast<int32_t>(found - m_partners_list.begin());
  m_list->DravelSelectionChange(static_cast<int32_t>(data()->size()), member->partner_info_idx());
  m_last_select_member_index = member->idx;
}

void TeamSlPl::setTag(DECK_TAG tag) {
  m_now_deck_tag = tag;
  showTags();
  if (const auto* shown = data())
    m_list->DravelSelectionChange(static_cast<int32_t>(shown->size()), 0);
}

void TeamSlPl::showTags() {
  for (int32_t i = 0; i < std::ssize(m_tag_sprites); ++i) {
    m_tag_sprites[i]->set_spriteName(
        withSuffix(m_tag_sprites[i]->spriteName(), i == toInt(m_now_deck_tag) ? 1 : 0));
  }
}

void TeamSlPl::onMembersDecision(int32_t idx) {
  const auto* shown = data();
  if (!m_is_open || !shown || idx < 0 || idx >= std::ssize(*shown)) return;
  m_member->SetSelectMemberInfo(shown->at(idx), idx);
}

void TeamSlPl::onMembersDecision(const proto::PartnerDeckInfo& info) {
  const auto* shown = data();
  if (!shown) return;
  for (int32_t i = 0; i < std::ssize(*shown); ++i) {
    const auto& candidate = shown->at(i)->partner;
    if (candidate && candidate->dravel_type == info.dravel_type &&
        candidate->userid == info.userid) {
      return m_member->SetSelectMemberInfo(shown->at(i), i);
    }
  }
}

void TeamSlPl::onMyDeckMembersDecision(DRAVEL_TYPE type, int32_t idx) {
  PartnerDataList* list = GetDravelPartnerList(type);
  if (!list || idx < 0 || idx >= std::ssize(list->my_decks)) return;
  m_member->SetMemberInfo(type, list->my_decks[idx], idx);
}

void TeamSlPl::OnClickRecommend() { m_member->Recommended(); }

void TeamSlPl::OnClickDisplaySwitch() { m_list->DisplaySwitch(); }

void TeamSlPl::onNext(NEXT next_type) {
  if (m_member->MemberSelectionExitConfirmation()) return next(next_type);
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::getString(StrTable::COMMON, 0, 13),
      StrTable::convTag(StrTable::getString(StrTable::TEAM_BATTLE, 20, 2)),
      StrTable::getString(StrTable::COMMON, 0, 0), StrTable::getString(StrTable::COMMON, 0, 10),
      bind(this, [this, next_type] {
        m_member->Recommended();
        if (!m_member->MemberSelectionExitConfirmation()) {
          DialogMgr::Instance()->openOneBtnDialog(
              StrTable::getString(StrTable::COMMON, 0, 30),
              StrTable::getString(StrTable::TEAM_BATTLE, 21, 16),
              StrTable::getString(StrTable::COMMON, 0, 12));
          return;
        }
        next(next_type);
      }));
}

void TeamSlPl::next(NEXT next_type) {
  if (!next_callback) return;
  Party party;
  for (int32_t i = 0; i < m_member->member_num(); ++i)
    party.push_back(m_member->GetMemberInfo(i)->partner_info());
  m_select_partners = party;
  std::vector<Ptr<proto::DeckInfo>> decks = select_partners_mydecks();
  decks.push_back(cardMgr().select_deck());
  if (!DeckUtility::IsCanBattleStart(decks)) return;
  next_callback(m_select_partners, next_type);
}

std::vector<Ptr<proto::DeckInfo>> TeamSlPl::select_partners_mydecks() const {
  std::vector<Ptr<proto::DeckInfo>> decks;
  for (const Ptr<PartnerData>& data : m_select_partners) {
    if (data && data->is_mydeck && data->deck) decks.push_back(data->deck);
  }
  return decks;
}

void TeamSlPl::onReturn() {
  m_last_select_member_index = 0;
  return_callback();
}

namespace ui::teamsl {

void TeamSlPlAutoBtn::onCreate() {
  UI_InOutObject::onCreate();
  m_operate_mode = static_cast<DRAVEL_OPERATE_MODE>(StoredSettings::getInt(
      ::battle::BattleDefs::DRAVEL_OPERATE_MODE_NAME, toInt(DRAVEL_OPERATE_MODE::ONE_MANUAL)));
  update();
}

void TeamSlPlAutoBtn::Open(Action callback) {
  // PvP battles are played by hand.
  if (mode == teamslpl::SelectMode::PVP) {
    Hide();
    return;
  }
  UI_InOutObject::Open(std::move(callback));
}

void TeamSlPlAutoBtn::set_operate_mode(DRAVEL_OPERATE_MODE mode) {
  m_operate_mode = mode;
  update();
}

void TeamSlPlAutoBtn::setDravelOperateMode(DRAVEL_OPERATE_MODE mode) {
  set_operate_mode(mode);
  StoredSettings::setInt(::battle::BattleDefs::DRAVEL_OPERATE_MODE_NAME, toInt(mode));
}

void TeamSlPlAutoBtn::update() {
  if (!m_btn_img) return;
  m_btn_img->set_spriteName(withSuffix(m_btn_img->spriteName(), toInt(m_operate_mode)));
}

}  // namespace ui::teamsl
