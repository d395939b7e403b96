/*
 * Builds and runs the party selection screen: candidates per commander type are gathered into
 * lists, shown as rows, and put into the slots of a row beside the player's own deck. Selecting a
 * slot points m_partners at the list of its type, and the deck tag decides whether follow partners
 * or own decks are shown from it. A clicked row sends its index back through the screen to the
 * selected slot, and the cursor then looks for an empty one. Slots, rows and list share candidates
 * by pointer and index, so the lists must be filled before the screen opens, and rebuilding them
 * clears the slots.
 */
#include "raid/partner_select/team_sl_pl.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "battle/defs/battle_defs.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "engine/input/relays.h"
#include "engine/io/stored_settings.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/looks/color_change.h"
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
using ui::cmn::CmnWindow06;
using ui::common::ToggleState;

// The matching window's texts.
constexpr int32_t kMatchingTitleText = 20;
constexpr int32_t kMatchingBodyText = 21;
constexpr int32_t kMatchingButtonText = 11;

// The portrait of the player's commander: the plain one by its type, or its costume's picture.
constexpr int32_t kAvatarIconSize = 80;
constexpr int32_t kCommanderTopic = 30;
constexpr int32_t kCostumeTopic = 70;

// The single attributes, whose bits a skill's attribute is made of.
constexpr int32_t kSingleAttrMax = 9;

// Swaps the last two characters for a two-digit number, so "ListBase06_00" with 1 becomes
// "ListBase06_01". Sprite names passed here must end in such a number; a name of fewer than two
// characters is dropped and only the digits remain.
std::string withSuffix(std::string_view name, int32_t value) {
  return fmt::format("{}{:02d}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), value);
}

// Types count from 1 and their texts from 0, so type 3 reads entry 2.
std::string commanderName(DRAVEL_TYPE type) {
  return StrTable::format(StrTable::STORY, 1, toInt(type) - 1);
}

void showCard(const Ref<ui::common::RewardIcon>& icon, int32_t cardid, int32_t lv) {
  if (!icon) return;
  // Card id 0 stands for no card and hides the icon, so no record is built from it.
  icon->object()->setActive(cardid != 0);
  if (cardid == 0) return;
  // A card record made from its row, so that the icon shows its level against the card's highest.
  icon->SetCardIconViewMode(ui::common::IconViewMode::Level);
  icon->SetCardInfo(CardUtility::ConvPartnerCardInfoToCardInfo({.cardid = cardid, .lv = lv}),
                    false);
}

// Friends and followed players wear their mark; nobody else does.
void showFriendMark(const Ref<Sprite>& mark, FRIEND_STATE state) {
  const bool shown = state == FRIEND_STATE::FRIEND || state == FRIEND_STATE::FOLLOW;
  mark->object()->setActive(shown);
  // A hidden mark keeps its old sprite, which does no harm because the sprite is set again before
  // the mark is next seen.
  if (!shown) return;
  mark->set_spriteName(state == FRIEND_STATE::FRIEND ? TeamSlPlInfo::FRIEND_ICON_SPRITE_NAME
                                                     : TeamSlPlInfo::FOLLOW_ICON_SPRITE_NAME);
}

// The emptiness test is needed because all_of is true for an empty list. Ids {5, 0, 7} fail
// because of the gap in the middle.
bool isCompleteDeck(const proto::DeckInfo& deck) {
  return !deck.card_uniqid.empty() &&
         std::ranges::all_of(deck.card_uniqid, [](int64_t uniqid) { return uniqid != 0; });
}

bool isBurstOpen(DRAVEL_TYPE type) {
  const auto bursts = gameMgr().IsBurstDravelChecks();
  const auto found = std::ranges::find(bursts, type, &GameMgr::BurstCheck::first);
  // The second half of the pair is a function and runs only for the type that was found; a type
  // without an entry counts as closed.
  return found != bursts.end() && found->second();
}

// The deck limit's verdict on a candidate; a follow partner has none.
bool isWarned(const PartnerData& data) {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  // The verdict is asked for the boss selected at the moment of the call. Without a manager, or
  // for a candidate that carries no deck, there is no warning.
  if (!teams || !data.is_mydeck || !data.deck) return false;
  return teams->isWarningDeckForDeckLimitInfo(teams->mp_select_bossid, data.deck->dravel_type,
                                              data.deck->idx);
}

// A held finger that has not wandered more than ten units.
bool isStill(Vec3 press_pos) {
  const Vec3 moved = inputMgr().getPos() - press_pos;
  // Squared lengths are compared, which spares the root: a move of (6, 8) gives 100 and is still,
  // (8, 8) gives 128 and is not.
  return glm::dot(moved, moved) <= 100;
}

// A deck view that is up takes the touches; nothing opens behind it.
bool isDeckSelectOpen() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  return decks && decks->isOpen();
}

// The whole deck's normal skills, counted by attribute value and by kind into the summary's
// counts, whose lengths the server chose; a count beyond them is dropped.
void countNormalSkills(const std::vector<proto::PartnerCardInfo>& deck, proto::PartnerInfo& shown) {
  // The counts are zeroed but the vectors keep their lengths, so counting the same deck again does
  // not add up and the bounds test below still applies.
  std::ranges::fill(shown.attr_nums, 0);
  std::ranges::fill(shown.kind_nums, 0);
  const auto add = [](std::vector<int32_t>& counts, int32_t at) {
    if (at >= 0 && at < std::ssize(counts)) ++counts[at];
  };
  const auto& skills = *SkillDataContainer::Instance();
  for (const proto::PartnerCardInfo& card : deck) {
    const auto row = cardRow(card.cardid);
    const auto skill = row ? skills.getSkillCsvData(CardUtility::GetNormalSkillID(*row)) : nullptr;
    // A card without a row, or without a normal skill, adds to neither count.
    if (!skill) continue;
    // Attribute value v sits in bit v - 1, so bits 101 raise the counts at 1 and 3. A skill with
    // several attributes counts once for each, and entry 0 stays at zero.
    const int32_t bits = CardUtility::toAttrBit(skill->attr);
    for (int32_t value = 1; value <= kSingleAttrMax; ++value) {
      if ((bits >> (value - 1)) & 1) add(shown.attr_nums, value);
    }
    // Kinds are counted at their own value, without the shift by one that the attribute bits need.
    add(shown.kind_nums, toInt(skill->kind));
  }
}

}  // namespace

namespace teamslpl {

// Fills only the partner record, the ids for the start request and the own-deck flag. The name,
// rank, card and values of a partner are read from `partner`, not from the fields beside it, which
// only SetDeckData fills.
void PartnerData::SetPartnerData(const proto::PartnerInfo& partner_info) {
  // SetDataFromPartnerDeckInfo passes the very record held here. The optional already has a value
  // then, so this assigns it in place to itself and the reference stays valid for the lines below.
  partner = partner_info;
  select_info = {.userid = partner_info.userid,
                 .dravel_type = partner_info.dravel_type,
                 .deck_idx = partner_info.rental_idx};
  is_mydeck = false;
}

void PartnerData::SetDeckData(const Ptr<proto::DeckInfo>& deck_info) {
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Leaves before anything is written, so the candidate keeps its former state, including a null
  // deck when it is new.
  if (!deck_info || !user) return;
  deck = deck_info;
  select_info = {
      .userid = user->userid, .dravel_type = deck_info->dravel_type, .deck_idx = deck_info->idx};
  is_mydeck = true;
  // Deck indices start at 0 and the shown number at 1: index 0 is named as deck 1.
  name = StrTable::format(StrTable::DECK, 200, 1, deck_info->idx + 1);
  const auto& avatars = cardMgr().cardshow_data().avatars;
  // Avatars are stored from 0 in type order, so type 1 reads entry 0. A type outside the list
  // leaves costume_id as it was.
  const int32_t type_index = toInt(deck_info->dravel_type) - 1;
  if (type_index >= 0 && type_index < std::ssize(avatars)) {
    costume_id = avatars.at(type_index).costumeid;
  }
  deck_rank = static_cast<int8_t>(deck_info->deck_rank);
  job_type = deck_info->job_type;
  // The four values come in a fixed order: hp, atkp, intp, mndp.
  const auto params = DeckUtility::GetDeckParam(*deck_info);
  hp = params[0];
  atkp = params[1];
  intp = params[2];
  mndp = params[3];
  // The leader is a position within the deck's card ids, not an id itself. A position out of
  // range, or an id without a card, leaves leader_card untouched.
  const int32_t leader = deck_info->leader_card_idx;
  if (leader >= 0 && leader < std::ssize(deck_info->card_uniqid)) {
    if (const auto card = cardMgr().GetCardInfoFromUniqID(deck_info->card_uniqid[leader])) {
      leader_card = *card;
    }
  }
  const auto attrs = DeckUtility::getAttrNums(deck_info);
  // One zero goes ahead of the counts, so the first of them lands at index 1. That is the layout
  // countNormalSkills produces for partners, where entry 0 is not used, and both kinds of
  // candidate can be shown by the same view.
  attr_nums = {0};
  attr_nums.insert(attr_nums.end(), attrs.begin(), attrs.end());
  const auto kinds = DeckUtility::getSkillKindNums(deck_info);
  kind_nums.assign(kinds.begin(), kinds.end());
}

// Refreshes the summary of a partner with the contents of its full deck. The fields the deck does
// not bring, such as the friend state, friend points and level, keep their values, so the partner
// must have been set before; otherwise nothing happens.
void PartnerData::SetDataFromPartnerDeckInfo(const proto::PartnerDeckInfo& info) {
  if (!partner) return;
  // A reference into the optional, so every line below changes the stored record directly.
  proto::PartnerInfo& shown = *partner;
  shown.userid = info.userid;
  shown.hp = info.hp;
  shown.atkp = info.atkp;
  shown.intp = info.intp;
  shown.mndp = info.mndp;
  shown.play_log_turn = info.play_log_turn;
  shown.deck_name = info.name;
  shown.deck_rank = info.deck_rank;
  // A leader position outside the deck keeps the leader card already shown.
  if (info.leader_card_idx >= 0 && info.leader_card_idx < std::ssize(info.deck)) {
    shown.leader_card = info.deck.at(info.leader_card_idx);
  }
  shown.job_type = info.job_type;
  shown.rental_idx = info.rental_idx;
  countNormalSkills(info.deck, shown);
  costume_id = info.avatar.costumeid;
  // The start request must name the rental deck just received, so select_info is built again from
  // the updated record.
  SetPartnerData(shown);
}

}  // namespace teamslpl

// A slot.

void TeamSlPlInfo::SetInfo(const Ptr<PartnerData>& info, int32_t info_idx) {
  // A candidate with a partner record is drawn from that record, an own deck from the fields of
  // the candidate, and null empties the slot.
  if (info && info->partner) {
    SetName(info->partner->name);
    SetFriendState(info->partner->friend_state);
    SetCard(info->partner->leader_card);
    m_deckRank->SetInfo(*info);
    m_playlog->SetTurn(info->partner->play_log_turn);
  } else if (info) {
    SetName(info->name);
    SetMyDeckIndex(info_idx);
    SetFriendState(FRIEND_STATE::MYSELF);
    SetCard(info->leader_card);
    m_deckRank->SetInfo(*info);
    // Own decks have no play log; 0 also clears the turn left by a partner shown here before.
    m_playlog->SetTurn(0);
  } else {
    SetName("");
    SetFriendState(FRIEND_STATE::OTHER);
    // Hides the deck rank together with the card, so an empty slot shows neither.
    SetCardHide(true);
    m_playlog->SetTurn(0);
  }
  m_empty_obj->setActive(info == nullptr);
  m_partner_info = info;
  // No candidate forces the index to -1, whatever the caller passed. SetPlayerDravel relies on
  // this: a negative index means there is no choice to carry over.
  m_partner_info_idx = info ? info_idx : -1;
}

void TeamSlPlInfo::Clear() {
  // Taken before SetInfo drops the candidate. A slot that is already empty keeps the flag from its
  // last one.
  if (m_partner_info) m_is_my_deck = m_partner_info->is_mydeck;
  SetBG(false);
  SetInfo(nullptr, -1);
}

// The player's panel has one fixed base; the other slots switch between the endings 00 and 01. The
// job mark has a selected look too, so it is redrawn with the background.
void TeamSlPlInfo::SetBG(bool select) {
  m_bg->set_spriteName(player ? "TeamSlPl_PlayerBase_00"
                              : withSuffix(m_bg->spriteName(), select ? 1 : 0));
  SetJob(select);
}

void TeamSlPlInfo::SetJob(bool select) {
  const bool has_type = m_dravel_type != DRAVEL_TYPE::NULL_;
  m_job->object()->setActive(has_type);
  if (!has_type) return;
  const std::string& name = m_job->spriteName();
  // The name ends in type and state, five characters such as "02_00". They are cut off and written
  // anew, so a selected slot of type 3 ends in "03_01".
  m_job->set_spriteName(fmt::format("{}{:02d}_{:02d}",
                                    name.substr(0, name.size() >= 5 ? name.size() - 5 : 0),
                                    toInt(m_dravel_type), select ? 1 : 0));
}

// Gives the slot its commander type. A different type drops the candidate, who belongs to the old
// one; the same type keeps it. In both cases the slot ends up drawn as unselected.
void TeamSlPlInfo::SetDravel(DRAVEL_TYPE type) {
  if (type != m_dravel_type) Clear();
  m_dravel_type = type;
  m_dravel->set_spriteName(withSuffix(m_dravel->spriteName(), toInt(type)));
  m_type_label->set_text(commanderName(type));
  // Comes after the type has been stored, because SetJob builds the sprite name from
  // m_dravel_type.
  SetBG(false);
}

void TeamSlPlInfo::SetFriendState(FRIEND_STATE state) { showFriendMark(m_friend_mark, state); }

void TeamSlPlInfo::SetCard(const proto::PartnerCardInfo& card) {
  m_cardid = card.cardid;
  m_cardlv = card.lv;
  OnSetCard();
}

void TeamSlPlInfo::SetCard(const proto::CardInfo& card) {
  m_cardid = card.cardid;
  m_cardlv = card.lv;
  OnSetCard();
}

// No card record leaves no stale card behind.
void TeamSlPlInfo::OnSetCard() {
  // Id 0 hides the icon and the rank and leaves before showCard, so the card of the previous
  // candidate does not stay visible.
  if (m_cardid == 0) return SetCardHide(true);
  SetCardHide(false);
  showCard(m_card_icon, m_cardid, m_cardlv);
}

void TeamSlPlInfo::SetCardHide(bool is_hide) {
  m_card_icon->object()->setActive(!is_hide);
  m_deckRank->ChangeActive(!is_hide);
}

void TeamSlPlInfo::onCreate() {
  SetFriendState(FRIEND_STATE::OTHER);
  PointerEvents::of(m_button)->pressed +=
      bind(this, [this](bool is_down) { is_down ? onPress() : onRelease(); });
}

void TeamSlPlInfo::onClick() {
  // The row ignores this while its long-press flag is set, so the click that ends a hold does not
  // select the slot as well.
  if (admin) admin->SelectMemeber(idx, true);
}

void TeamSlPlInfo::onPress() {
  // An empty slot starts no hold, since there is no deck to open.
  if (!admin || !m_partner_info) return;
  if (m_partner_info->partner) return admin->onPressItem(*m_partner_info->partner);
  // An own deck has no user or rental id to be found by, so it is named by commander type and its
  // place in the list.
  admin->onPressItem(m_dravel_type, m_my_deck_idx);
}

void TeamSlPlInfo::onRelease() {
  if (admin) admin->onReleaseItem();
}

void TeamSlPlPlayerInfo::SetInfo(const Ptr<PartnerData>& data) {
  if (!data || !data->deck) return;
  // Must run before the deck label is built, because the label reads m_dravel_type, which is set
  // in there.
  SetDravel(data->deck->dravel_type, data->costume_id);
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  m_name->set_text(user ? user->name : "");
  // The commander above the deck, so that neither name breaks.
  m_deck_label->set_text(fmt::format("{}\n{}", commanderName(m_dravel_type), data->name));
  showCard(m_card_icon, data->leader_card.cardid, data->leader_card.lv);
}

void TeamSlPlPlayerInfo::SetDravel(DRAVEL_TYPE type, int32_t costume_id) {
  m_dravel_type = type;
  m_dravel_type_spr->set_spriteName(withSuffix(m_dravel_type_spr->spriteName(), toInt(type)));
  const Ref<TextureWidget> target = m_dravel;
  // The picture arrives later, so the callback checks both the widget and the texture; a failed
  // load leaves the picture that is there.
  const auto shown = bind(this, [target](const Ptr<Texture>& texture) {
    if (texture && target) target->set_texture(texture);
  });
  // A costume without a row in the table falls back to the plain portrait, which is looked up by
  // commander type instead of picture id.
  const auto costume = CostumeContainer::Instance()->getData(costume_id);
  TextureMgr::loadAvatarIconAsync(kAvatarIconSize, costume ? kCostumeTopic : kCommanderTopic,
                                  costume ? costume->pict_id : toInt(type), 0, -1, shown);
}

// The row.

void TeamSlPlMember::onFirstFrame() {
  // Gives each slot its way back to this row and its place in it. Clicks and holds are reported
  // through `admin`, and a slot without it ignores them.
  for (int32_t i = 0; i < member_num(); ++i) {
    m_infos[i]->player = false;
    m_infos[i]->admin = this;
    m_infos[i]->idx = i;
  }
}

void TeamSlPlMember::Open(Action callback) {
  // A flag left from the last showing would make SelectMemeber refuse every selection.
  m_is_long_press = false;
  UI_InOutObject::Open(std::move(callback));
}

// Matches choices to types and not to slots. If the slots had types 2, 3, 4 and now get 1, 3, 4,
// the choices of 3 and 4 are carried over and type 1 starts with a fresh one.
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

// Gives the player's commander type to the player and the remaining types to the slots, then puts
// back the choices whose types are still present. Without a deck the whole row stays as it was.
void TeamSlPlMember::SetPlayerDravel(const Ptr<PartnerData>& data) {
  if (!data || !data->deck) return;
  // The screen may set the row before its first frame has run. Running this twice only writes the
  // same values.
  onFirstFrame();
  m_player->SetInfo(data);
  // Recorded before the slots get their types, because SetDravel clears the candidate and index of
  // a slot whose type changes.
  std::vector<Choice> before;
  for (const Ref<TeamSlPlInfo>& slot : m_infos) {
    before.push_back({slot->dravel_type(), slot->partner_info_idx(), slot->is_mydeck()});
  }
  std::vector<DRAVEL_TYPE> types;
  int32_t type = 1;
  for (const Ref<TeamSlPlInfo>& slot : m_infos) {
    // Skips the player's own type. With player type 2 and three slots the slots get 1, 3 and 4;
    // with player type 1 they get 2, 3 and 4.
    if (type == toInt(data->deck->dravel_type)) ++type;
    types.push_back(static_cast<DRAVEL_TYPE>(type++));
    slot->SetDravel(types.back());
  }
  const std::vector<Choice> after = carryChoices(before, types);
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  for (int32_t i = 0; i < member_num() && screen; ++i) {
    const Choice& choice = after.at(i);
    PartnerDataList* list = screen->GetDravelPartnerList(choice.type);
    // A type without a list, or without an earlier choice, leaves its slot empty.
    if (!list || choice.index < 0) {
      m_infos[i]->SetInfo(nullptr, -1);
      continue;
    }
    const auto& candidates = choice.is_mydeck ? list->my_decks : list->follow_decks;
    // The candidate is fetched again by index, because the lists may have been rebuilt with fewer
    // entries; an index past the end empties the slot.
    const bool is_inside = choice.index < std::ssize(candidates);
    m_infos[i]->SetInfo(is_inside ? candidates[choice.index] : nullptr,
                        is_inside ? choice.index : -1);
  }
  // SetDravel has drawn all slots unselected. If the old index stayed, selecting that same slot
  // would return early in SelectMemeber and leave it without its highlight.
  m_select_idx = -1;
}

// Moves the highlight, and with is_forcus also has the screen load the list for the slot.
// Selecting the slot that is already selected does nothing, so its list is not reloaded.
void TeamSlPlMember::SelectMemeber(int32_t idx, bool is_forcus) {
  if (m_is_long_press || idx == m_select_idx) return;
  // With no earlier selection the index is -1, which GetMemberInfo answers with an empty
  // reference.
  if (const auto previous = GetMemberInfo(m_select_idx)) previous->SetBG(false);
  const auto chosen = GetMemberInfo(idx);
  if (chosen) chosen->SetBG(true);
  m_select_idx = idx;
  if (is_forcus) {
    // An index outside the row passes an empty reference on, and the screen then empties the list.
    if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onMemberSelection(chosen);
  }
}

// Selects the first empty slot from start_idx on, wrapping at the end. With three slots, start 2
// and only slot 1 empty, it tries 2, 0 and 1 and selects 1.
void TeamSlPlMember::MoveCursorMember(int32_t start_idx, bool is_forcus) {
  if (member_num() == 0) return;
  // An index of -1, meaning no selection, becomes slot 0. The row must not be empty here, since
  // clamp needs its upper bound to be no lower than the lower one.
  start_idx = std::clamp(start_idx, 0, member_num() - 1);
  // A full row keeps the cursor, and the list what it shows.
  if (MemberSelectionExitConfirmation() || !is_forcus) return SelectMemeber(start_idx, is_forcus);
  // Finds a slot in at most one round, because a full row has already returned above.
  for (int32_t step = 0; step < member_num(); ++step) {
    const int32_t at = (start_idx + step) % member_num();
    if (!m_infos[at]->partner_info()) return SelectMemeber(at, true);
  }
}

void TeamSlPlMember::SetMemberInfo(int32_t idx, const Ptr<PartnerData>& info, int32_t info_idx,
                                   bool next) {
  const auto slot = GetMemberInfo(idx);
  if (!slot) return;
  slot->SetInfo(info, info_idx);
  // Once the row is full the cursor stays on the same slot, so the list is not reloaded either.
  if (next) MoveCursorMember(m_select_idx, true);
}

void TeamSlPlMember::SetMemberInfo(DRAVEL_TYPE type, const Ptr<PartnerData>& info,
                                   int32_t info_idx) {
  if (const auto slot = GetMemberInfo(type)) slot->SetInfo(info, info_idx);
}

// True when every slot has a candidate; both leaving the screen and moving the cursor ask it.
bool TeamSlPlMember::MemberSelectionExitConfirmation() const {
  return std::ranges::all_of(
      m_infos, [](const Ref<TeamSlPlInfo>& slot) { return slot->partner_info() != nullptr; });
}

Ref<TeamSlPlInfo> TeamSlPlMember::GetMemberInfo(int32_t idx) const {
  // Callers pass -1 for no selection and get an empty reference back, which they must test.
  return idx >= 0 && idx < member_num() ? m_infos[idx] : Ref<TeamSlPlInfo>{};
}

Ref<TeamSlPlInfo> TeamSlPlMember::GetMemberInfo(DRAVEL_TYPE type) const {
  for (const Ref<TeamSlPlInfo>& slot : m_infos) {
    if (slot->dravel_type() == type) return slot;
  }
  return {};
}

// Fills the slots from the lists of the tag now shown, replacing choices already made. A slot
// whose list has no usable candidate keeps what it has, and the cursor does not move.
void TeamSlPlMember::Recommended() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (!screen) return;
  for (int32_t i = 0; i < member_num(); ++i) {
    const PartnerDataList* list = screen->GetDravelPartnerList(m_infos[i]->dravel_type());
    const int32_t best = StrongestPartnerSelection(list);
    // A missing list also gives -1, so `list` is not null below this line.
    if (best < 0) continue;
    const auto& data =
        screen->now_deck_tag() == TeamSlPl::DECK_TAG::MY_DECK ? list->my_decks : list->follow_decks;
    SetMemberInfo(i, data.at(best), best, false);
  }
}

namespace {

// Higher first; 0 when equal.
int32_t higherFirst(int32_t a, int32_t b) { return a == b ? 0 : (a > b ? -1 : 1); }

// Follow partners against each other, by the keys in their order; then by their places.
template <class... Keys>
int32_t byKeys(const TeamSlPlMember::SortData& a, const TeamSlPlMember::SortData& b, Keys... keys) {
  // The first key that differs decides, and later ones are not looked at. With equal rank, a
  // partner with a play log beats one with more friend points under PartnerDeckSort.
  for (const auto key : {keys...}) {
    if (const int32_t order = higherFirst(key(a), key(b))) return order;
  }
  // Places within one list are distinct, so two different candidates are never equal and the
  // result does not depend on the sort.
  return a.idx - b.idx;
}

int32_t rankKey(const TeamSlPlMember::SortData& d) {
  return static_cast<int8_t>(d.data->partner->deck_rank);
}
int32_t logKey(const TeamSlPlMember::SortData& d) { return d.isLog; }
int32_t pointKey(const TeamSlPlMember::SortData& d) { return d.data->partner->get_fp; }
int32_t levelKey(const TeamSlPlMember::SortData& d) { return d.data->partner->lv; }

// What the two orderings share: partners before own decks, own decks by rank, else by place.
std::optional<int32_t> mixedOrder(const TeamSlPlMember::SortData& a,
                                  const TeamSlPlMember::SortData& b) {
  const bool a_follow = a.data->partner.has_value();
  const bool b_follow = b.data->partner.has_value();
  // No value means both are partners, and the caller has to compare them by its own keys.
  if (a_follow && b_follow) return std::nullopt;
  if (a_follow && b.data->is_mydeck) return -1;
  if (b_follow && a.data->is_mydeck) return 1;
  if (a.data->is_mydeck && b.data->is_mydeck) {
    if (const int32_t order = higherFirst(a.data->deck_rank, b.data->deck_rank)) return order;
  }
  return a.idx - b.idx;
}

}  // namespace

// The keys in order are rank, play log, friend points and level. They read the partner record,
// which is present because mixedOrder has settled every pair lacking one.
int32_t TeamSlPlMember::PartnerDeckSort(const SortData& a, const SortData& b) {
  if (const auto order = mixedOrder(a, b)) return *order;
  return byKeys(a, b, rankKey, logKey, pointKey, levelKey);
}

// For rookies the level counts directly after the rank, and the play log comes last.
int32_t TeamSlPlMember::RookiePartnerDeckSort(const SortData& a, const SortData& b) {
  if (const auto order = mixedOrder(a, b)) return *order;
  return byKeys(a, b, rankKey, levelKey, pointKey, logKey);
}

// Gives the index of the best candidate in the list of the tag now shown, or -1 when the list is
// missing, empty or has only warned decks.
int32_t TeamSlPlMember::StrongestPartnerSelection(const PartnerDataList* list) {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (!list || !screen) return -1;
  const auto& data =
      screen->now_deck_tag() == TeamSlPl::DECK_TAG::MY_DECK ? list->my_decks : list->follow_decks;
  std::vector<SortData> sorted;
  for (int32_t i = 0; i < std::ssize(data); ++i) {
    const PartnerData& candidate = *data[i];
    // The place is kept with each entry because sorting moves the entries, while callers need the
    // index into the unsorted list.
    sorted.push_back({.data = data[i],
                      .idx = i,
                      .isLog = candidate.partner && candidate.partner->play_log_turn > 0,
                      .isWarning = isWarned(candidate)});
  }
  const auto order = gameMgr().isRookie() ? &RookiePartnerDeckSort : &PartnerDeckSort;
  std::ranges::stable_sort(
      sorted, [order](const SortData& a, const SortData& b) { return order(a, b) < 0; });
  // Warned decks are sorted with the others and passed over here. If the order is place 2, which
  // is warned, and then place 0, the result is 0.
  const auto usable = std::ranges::find(sorted, 0, &SortData::isWarning);
  return usable == sorted.end() ? -1 : usable->idx;
}

// A press sets either a partner or an own deck's type and clears the other, and onFrame tells by
// this which deck to open. The position is kept to measure how far the finger moves.
void TeamSlPlMember::onPressItem(const proto::PartnerInfo& partner) {
  m_select_user_info = partner;
  m_my_deck_dravel_type = DRAVEL_TYPE::NULL_;
  m_is_long_press = false;
  m_press_pos = inputMgr().getPos();
}

void TeamSlPlMember::onPressItem(DRAVEL_TYPE type, int32_t index) {
  m_select_user_info.reset();
  m_my_deck_dravel_type = type;
  m_my_deck_index = index;
  m_is_long_press = false;
  m_press_pos = inputMgr().getPos();
}

void TeamSlPlMember::onReleaseItem() { forgetPress(); }

void TeamSlPlMember::forgetPress() {
  m_select_user_info.reset();
  m_my_deck_dravel_type = DRAVEL_TYPE::NULL_;
  m_my_deck_index = 0;
  m_press_pos = {};
}

// A slot held still for a moment opens the deck of its candidate.
void TeamSlPlMember::onFrame() {
  if (!m_select_user_info && m_my_deck_dravel_type == DRAVEL_TYPE::NULL_) return;
  const bool held = inputMgr().isPress() && isStill(m_press_pos);
  if (held) {
    // Returns without forgetting the press, so the hold is looked at again in the next frame.
    if (isDeckSelectOpen() || !inputMgr().isDrag()) return;
    if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) {
      if (m_select_user_info) {
        screen->openDeckView(TeamSlPl::MODE::QUEST, m_select_user_info->userid,
                             m_select_user_info->rental_idx, 0);
      } else {
        screen->openMyDeckView(TeamSlPl::MODE::QUEST, m_my_deck_index, m_my_deck_dravel_type);
      }
      // Makes SelectMemeber ignore the click that follows when the finger is lifted.
      m_is_long_press = true;
    }
  }
  // Reached after a deck was opened, and also when the finger was lifted or moved too far; either
  // way this press can open nothing more.
  forgetPress();
}

void TeamSlPlMember::Clear() {
  for (const Ref<TeamSlPlInfo>& slot : m_infos) slot->Clear();
}

// The list.

void TeamSlPlList::onCreate() {
  UI_InOutObject::onCreate();
  // Only the default for players without a stored choice: rookies start with the status view,
  // others with the deck view.
  Display display = gameMgr().isRookie() ? Display::Status : Display::Deck;
  if (StoredSettings::has(DECK_CHANGE_TOGGLE_STATE_KEY)) {
    // The stored number is clamped, so a value outside the present views still gives an existing
    // one.
    display = static_cast<Display>(
        std::clamp(StoredSettings::getInt(DECK_CHANGE_TOGGLE_STATE_KEY, 0), 0, sizeof_Display - 1));
  }
  setDisplaySwitch(display);
}

void TeamSlPlList::onDestroyed() {
  // Closing also stores the chosen view, so it is kept when the screen is destroyed without having
  // been closed.
  Close();
  UI_InOutObject::onDestroyed();
}

void TeamSlPlList::Open(Action callback) {
  UI_InOutObject::Open(bind(this, [this, callback = std::move(callback)] {
    // The rows are refreshed once the list has opened, and before the caller's callback runs.
    m_picker->updateItems();
    if (callback) callback();
  }));
}

void TeamSlPlList::Close(Action callback) {
  StoredSettings::setInt(DECK_CHANGE_TOGGLE_STATE_KEY, toInt(m_display));
  StoredSettings::save();
  UI_InOutObject::Close(std::move(callback));
}

void TeamSlPlList::DravelSelectionChange(int32_t item_count, int32_t data_idx) {
  m_select_idx = -1;
  m_select_dravel_data_idx = data_idx;
  m_picker->setItemCount(item_count, true);
  // An index of -1 scrolls to the top, while m_select_dravel_data_idx keeps the -1. The item count
  // is set first, so that the index refers to the new list.
  m_picker->setItemIndex(std::max(data_idx, 0), false);
  m_picker->updateItems();
  m_empty_label->object()->setActive(item_count == 0);
}

void TeamSlPlList::setDisplaySwitch(Display display) {
  m_display = display;
  for (const auto& row : object()->getComponentsInChildren<TeamSlPlListItem>(Search::All))
    row->DisplaySwitch(display);
}

void TeamSlPlList::DisplaySwitch() {
  // Steps to the next view and from the last one back to the first.
  setDisplaySwitch(static_cast<Display>((toInt(m_display) + 1) % sizeof_Display));
}

void TeamSlPlList::onSelectItem(int32_t index) {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onMembersDecision(index);
  // Written after the decision, because a reload of the list through DravelSelectionChange sets
  // this index to -1.
  m_select_idx = index;
}

void TeamSlPlList::onPressItem(int32_t index) {
  m_press_idx = index;
  m_press_pos = inputMgr().getPos();
}

void TeamSlPlList::onReleaseItem() { forgetPress(); }

void TeamSlPlList::forgetPress() {
  m_press_idx = -1;
  m_press_pos = {};
}

bool TeamSlPlList::isDrag() const { return !isStill(m_press_pos); }

// A row held still for a moment opens its candidate's deck, and the picker forgets the press.
void TeamSlPlList::onFrame() {
  if (m_press_idx < 0) return;
  if (inputMgr().isPress() && !isDrag()) {
    if (isDeckSelectOpen() || !inputMgr().isDrag()) return;
    const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
    // The list may have changed since the press began, so the index is checked again before the
    // candidate is read.
    const auto* shown = screen ? screen->data() : nullptr;
    if (!DeckSl::getInstance() || !shown || m_press_idx >= std::ssize(*shown) ||
        !shown->at(m_press_idx)) {
      return;
    }
    const PartnerData& candidate = *shown->at(m_press_idx);
    Dbg::Log("SelectPlayer:openDeck");
    if (candidate.partner) {
      screen->openDeckView(TeamSlPl::MODE::QUEST, candidate.partner->userid,
                           candidate.partner->rental_idx, m_press_idx);
    } else if (candidate.deck) {
      screen->openMyDeckView(TeamSlPl::MODE::QUEST, m_press_idx, candidate.deck->dravel_type);
    }
    // The picker drops its own press too, so the hold that opened the deck does not go on as a
    // press on the row.
    m_picker->disablePressFlag();
  }
  forgetPress();
}

Ref<TeamSlPlListItemComment> TeamSlPlListItem::comment() {
  // Looked up at first use and kept, because a row asks for it on each update and each change of
  // view.
  if (!m_comment)
    m_comment = object()->getComponentInChildren<TeamSlPlListItemComment>(Search::All);
  return m_comment;
}

bool TeamSlPlListItem::updateItem() {
  // Cleared first, so a row that finds no candidate below can be neither clicked nor drawn as
  // selected.
  m_active = false;
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  const auto* list = screen ? screen->data() : nullptr;
  if (!list || m_index < 0 || m_index >= std::ssize(*list) || !list->at(m_index)) return false;
  const PartnerData& data = *list->at(m_index);
  m_active = true;
  m_is_mydeck = false;
  if (data.partner) {
    const proto::PartnerInfo& partner = *data.partner;
    SetFriendPoint(partner.get_fp);
    SetFriendState(partner.friend_state);
    m_name->set_text(partner.name);
    showCard(m_card_icon, partner.leader_card.cardid, partner.leader_card.lv);
    m_deckRank->SetInfo(data);
    m_playlog->SetTurn(partner.play_log_turn);
    SetBG(m_select, partner.play_log_turn);
    buddyMark->setActive(partner.is_burst > 0);
  } else {
    SetFriendPoint(0);
    SetFriendState(FRIEND_STATE::MYSELF);
    m_name->set_text(data.name);
    showCard(m_card_icon, data.leader_card.cardid, data.leader_card.lv);
    m_deckRank->SetInfo(data);
    m_playlog->SetTurn(0);
    SetBG(m_select, 0);
    m_is_mydeck = true;
    // A partner brings its own mark, whereas an own deck wears it when the burst of its commander
    // type is open.
    buddyMark->setActive(data.deck && isBurstOpen(data.deck->dravel_type));
  }
  // All five views are filled though one shows, so switching the view needs no new data.
  m_deck->SetInfo(data);
  m_status->SetInfo(data);
  comment()->SetInfo(data);
  m_attr->SetInfo(data);
  m_skill_kind->SetInfo(data);
  const bool warned = isWarned(data);
  // Set in both cases, because the picker uses a row again for other candidates and the tint would
  // otherwise stay.
  m_warningFilterColorTarget->color = warned ? m_warningFilterColor : kWhite;
  m_warningPlate->setActive(warned);
  m_card_icon->SetColor(warned);
  const Ref<TeamSlPlList> owner = getComponentInParents<TeamSlPlList>();
  DisplaySwitch(owner ? owner->display() : TeamSlPlList::Display::Deck);
  return DynamicPickerItem::updateItem();
}

void TeamSlPlListItem::DisplaySwitch(TeamSlPlList::Display display) {
  const Ref<SceneObject> views[] = {m_deck->object(), m_status->object(), comment()->object(),
                                    m_attr->object(), m_skill_kind->object()};
  // The view at place i shows when the display value is i, so the array must keep the order of the
  // Display values.
  for (int32_t i = 0; i < std::ssize(views); ++i) views[i]->setActive(i == toInt(display));
  m_warningFilterColorTarget->updateWidgetList(true, false);
}

void TeamSlPlListItem::SetBG(bool is_select, int32_t playlog_turn) {
  m_select = is_select;
  // The base tells whether a partner has a play log, the ending whether the row is selected: a
  // selected row with a log gets "ListBase06_01".
  m_bg->set_spriteName(
      withSuffix(playlog_turn > 0 ? "ListBase06_00" : "ListBase07_00", is_select ? 1 : 0));
}

void TeamSlPlListItem::SetBG(bool is_select) {
  // Called in each frame, so the sprite is touched only on a change. It replaces the ending alone
  // and keeps the base chosen in updateItem.
  if (is_select == m_select) return;
  m_select = is_select;
  m_bg->set_spriteName(withSuffix(m_bg->spriteName(), is_select ? 1 : 0));
}

// Friend points come in two sizes only.
void TeamSlPlListItem::SetFriendPoint(int32_t point) {
  // 10 points use the picture "FriendPoint02_00" and 20 points "FriendPoint01_00"; with other
  // amounts the mark is hidden.
  const bool shown = point == 10 || point == 20;
  m_friend_point->object()->setActive(shown);
  if (shown)
    m_friend_point->set_spriteName(fmt::format("FriendPoint{:02d}_00", point == 10 ? 2 : 1));
}

void TeamSlPlListItem::SetFriendState(FRIEND_STATE state) { showFriendMark(m_friend_mark, state); }

// The row of the selected slot's candidate is drawn selected.
void TeamSlPlListItem::onFrame() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  const auto slot = screen ? screen->member()->GetSelectMember() : nullptr;
  // The index alone is not enough: place 2 among the own decks and place 2 among the partners are
  // different candidates, so the kind must match as well.
  const bool selected = slot && slot->partner_info() && slot->is_mydeck() == m_is_mydeck &&
                        m_index == slot->partner_info_idx();
  SetBG(m_active && selected);
}

void TeamSlPlListItem::notifyPress(bool hit) {
  if (!hit) return;
  if (const Ref<TeamSlPlList> owner = getComponentInParents<TeamSlPlList>())
    owner->onPressItem(m_index);
}

void TeamSlPlListItem::notifyRelease(bool hit) {
  if (!hit) return;
  if (const Ref<TeamSlPlList> owner = getComponentInParents<TeamSlPlList>()) owner->onReleaseItem();
}

void TeamSlPlListItem::notifyClick(bool hit) {
  // The base class gets the click in any case; only the choice is held back, for rows that are
  // inactive or warned.
  DynamicPickerItem::notifyClick(hit);
  if (!hit || !m_active || isWarningDeck()) return;
  Dbg::Log("SelectPlayer:notifyClick");
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  if (const Ref<TeamSlPlList> owner = getComponentInParents<TeamSlPlList>())
    owner->onSelectItem(m_index);
}

// The screen.

Routine TeamSlPl::PostStart() {
  // The choice of operate mode stays hidden until its button is first pressed.
  m_auto_btn->m_on_click_callback += bind(this, &TeamSlPl::onClickAutoBtn);
  m_auto_btn_window->m_on_change_operate_callback += bind(this, &TeamSlPl::onChangeOperateMode);
  m_auto_btn_window->m_on_close_callback += bind(this, &TeamSlPl::onCloseAutoBtnWindow);
  m_auto_btn_window->object()->setActive(false);
  m_deck_change_toggle->OnGroupStateChangeFunc += bind(this, &TeamSlPl::OnChangeDeckDispState);
  // The deck select, which every host loads first, pages through the own decks listed here.
  if (const Ref<DeckSl> decks = DeckSl::getInstance())
    decks->OnGetPartnersListFunc = bind(this, [this] { return &m_partners_list; });
  // The rank display reads it.
  if (!PvPRankContainer::Instance()->initialized()) PvPRankContainer::Instance()->initialize();
  if (sceneMgr().now_scene_id() != SCENE_STAGE_START) {
    TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", m_bg_tex);
  } else {
    // The stage quest shows its own background; an empty one here would cover it.
    m_bg_tex->object()->setActive(false);
  }
  co_await nextFrame();
}

void TeamSlPl::setMode(MODE mode) {
  m_mode = mode;
  m_sidebtn->setMode(mode);
  m_rank->setMode(mode);
  // The button tests its mode when it opens and stays hidden in PvP, so the mode has to be set
  // before Open.
  m_auto_btn->setMode(mode);
}
// Rebuilds the lists, one for each type received. Partners keep the order they came in, and own
// decks follow their deck index. With is_only_my_deck the partners are left out, and Open then
// shows the own decks.
void TeamSlPl::SetDravelPartnerInfo(const std::vector<proto::DravelPartnerInfo>& dravels,
                                    bool is_only_my_deck) {
  m_partners_list.clear();
  // The index pointed into the old lists. Until a slot is selected again, data() gives null and
  // row clicks have no effect.
  m_partners = -1;
  m_member->Clear();
  const std::vector<GameMgr::BurstCheck> bursts = gameMgr().IsBurstDravelChecks();
  for (const proto::DravelPartnerInfo& dravel : dravels) {
    // The reference holds only until the next emplace_back, which may move the lists; it is used
    // within this one pass.
    PartnerDataList& list =
        m_partners_list.emplace_back(PartnerDataList{.type = dravel.dravel_type});
    if (!is_only_my_deck) {
      for (const proto::PartnerInfo& partner : dravel.partners) {
        auto data = makePtr<PartnerData>();
        data->SetPartnerData(partner);
        list.follow_decks.push_back(data);
      }
    }
    const auto burst = std::ranges::find(bursts, dravel.dravel_type, &GameMgr::BurstCheck::first);
    const bool needs_buddy = burst != bursts.end() && burst->second();
    std::vector<Ptr<proto::DeckInfo>> decks;
    for (const Ptr<proto::DeckInfo>& deck : cardMgr().cardshow_data().decks) {
      if (!deck || deck->dravel_type != dravel.dravel_type || !isCompleteDeck(*deck)) continue;
      // While the burst of this type is open, a deck needs a first buddy to be offered.
      if (needs_buddy && (deck->buddy_uniqid.empty() || deck->buddy_uniqid.front() == 0)) continue;
      decks.push_back(deck);
    }
    // Skipped decks leave no gap: if decks 0 and 2 are complete and 1 is not, they stand at places
    // 0 and 1. An index into my_decks is therefore not the deck's own idx.
    std::ranges::stable_sort(decks, {}, &proto::DeckInfo::idx);
    for (const Ptr<proto::DeckInfo>& deck : decks) {
      auto data = makePtr<PartnerData>();
      data->SetDeckData(deck);
      list.my_decks.push_back(data);
    }
  }
}

// Builds the lists for types 1 to 4 without any data from the server. They have no partners, so
// Open falls back to the own decks.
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

// Takes in the full deck of a partner already listed, found by type and user id; an unknown one is
// ignored.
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
  // The slot shares the updated candidate but has to be drawn again. An own deck may have the same
  // index, so the kind is checked too.
  if (slot && slot->partner_info_idx() == index && !slot->is_mydeck()) {
    m_member->SetMemberInfo(info.dravel_type, *found, index);
  }
}

// The pointer is valid until the lists are rebuilt.
teamslpl::PartnerDataList* TeamSlPl::GetDravelPartnerList(DRAVEL_TYPE type) {
  const auto found = std::ranges::find(m_partners_list, type, &PartnerDataList::type);
  return found == m_partners_list.end() ? nullptr : &*found;
}

// The candidates that the rows show, picked by selected slot and tag. Null while no slot with a
// list is selected, which callers must expect.
std::vector<Ptr<teamslpl::PartnerData>>* TeamSlPl::data() {
  if (m_partners < 0 || m_partners >= std::ssize(m_partners_list)) return nullptr;
  PartnerDataList& list = m_partners_list[m_partners];
  return m_now_deck_tag == DECK_TAG::MY_DECK ? &list.my_decks : &list.follow_decks;
}

const teamslpl::PartnerDataList* TeamSlPl::partners() const {
  return m_partners >= 0 && m_partners < std::ssize(m_partners_list) ? &m_partners_list[m_partners]
                                                                     : nullptr;
}

void TeamSlPl::Open(bool is_forcus_space) {
  ScreenEffectMgr::Instance()->wall();
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::BattleSelectParty, true);
  }
  m_rank->Open();
  m_member->Open();
  m_list->Open();
  m_sidebtn->Open();
  m_auto_btn->Open();
  m_backbtn->Open([] { ScreenEffectMgr::Instance()->clearWall(); });
  m_deck_tag->Open();
  // Remembered because the tag is chosen anew below, and the list has to be reloaded if it
  // changed.
  const DECK_TAG shown_tag = m_now_deck_tag;
  const bool has_follow = std::ranges::any_of(
      m_partners_list, [](const PartnerDataList& list) { return !list.follow_decks.empty(); });
  m_now_deck_tag = has_follow ? DECK_TAG::FOLLOW_DECK : DECK_TAG::MY_DECK;
  // The tabs say which list shows, also when it is the own decks for want of partners.
  m_deck_change_toggle->SetToggleState(toInt(m_now_deck_tag), ToggleState::Selected, false);
  auto player = makePtr<PartnerData>();
  player->SetDeckData(cardMgr().select_deck());
  // Must come before the cursor is moved, because it gives the slots their types and resets the
  // selection to none.
  m_member->SetPlayerDravel(player);
  m_member->MoveCursorMember(m_last_select_member_index, is_forcus_space);
  // The list keeps its entries, unless the tag has changed under them: they would read the other
  // list's candidates by their own count.
  if (!is_forcus_space && m_now_deck_tag != shown_tag) {
    onMemberSelection(m_member->GetSelectMember());
  }
  if (const Ref<PvPMgr> arena = PvPMgr::getInstance(); arena && arena->has_show_data())
    m_rank->setRank(arena->mp_pvp_show_data().pvp_point);
  // Set last: until then row decisions and requests for deck views are ignored.
  m_is_open = true;
}

void TeamSlPl::Close() {
  // Closed before its parts, so that the operate-mode window's closing does not bring back a
  // button that leaves with the screen.
  if (!std::exchange(m_is_open, false)) return;
  m_rank->Close();
  m_member->Close();
  m_list->Close();
  m_sidebtn->Close();
  m_auto_btn->Close();
  m_auto_btn_window->Close();
  m_backbtn->Close();
  m_deck_tag->Close();
  if (const Ref<TeamSlStBattleSetup> setup = m_battle_setup.get(); setup && setup->isOpen())
    setup->Close();
  closeMatchingWindow();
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

// Loads the list for a slot. It is emptied first, so no slot, or a type without candidates, leaves
// an empty list and not that of the previous slot.
void TeamSlPl::onMemberSelection(const Ref<TeamSlPlInfo>& member) {
  m_partners = -1;
  m_list->DravelSelectionChange(0, -1);
  if (!member) return;
  const auto found =
      std::ranges::find(m_partners_list, member->dravel_type(), &PartnerDataList::type);
  if (found == m_partners_list.end()) return;
  m_partners = static_cast<int32_t>(found - m_partners_list.begin());
  // The slot's own index is passed, so the list opens at its present candidate, or at the top when
  // the slot is empty.
  m_list->DravelSelectionChange(static_cast<int32_t>(data()->size()), member->partner_info_idx());
  m_list->Open();
  // Kept beyond closing, so the next Open starts again at this slot.
  m_last_select_member_index = member->idx;
}

void TeamSlPl::OnChangeDeckDispState(Ref<ui::common::ToggleBase> toggle, int32_t index) {
  // The toggle that is being switched off reports as well; only the one now selected may change
  // the tag.
  if (toggle->toggleState() != ToggleState::Selected) return;
  m_now_deck_tag = static_cast<DECK_TAG>(std::clamp(index, 0, 1));
  // Without a selected slot just the tag changes, and it takes effect at the next selection.
  if (const auto* shown = data()) {
    m_list->DravelSelectionChange(static_cast<int32_t>(shown->size()), 0);
    m_list->Open();
  }
}

void TeamSlPl::onMembersDecision(int32_t idx) {
  const auto* shown = data();
  // Rows can still report while the screen is closed, and the index may belong to an earlier list.
  if (!m_is_open || !shown || idx < 0 || idx >= std::ssize(*shown)) return;
  m_member->SetSelectMemberInfo(shown->at(idx), idx);
}

void TeamSlPl::onMembersDecision(const proto::PartnerDeckInfo& info) {
  const auto* shown = data();
  if (!shown) return;
  for (int32_t i = 0; i < std::ssize(*shown); ++i) {
    // Own decks carry no partner record and are passed over, so this finds nothing while the own
    // decks are shown.
    const auto& candidate = shown->at(i)->partner;
    if (candidate && candidate->dravel_type == info.dravel_type &&
        candidate->userid == info.userid) {
      return m_member->SetSelectMemberInfo(shown->at(i), i);
    }
  }
}

// Goes by commander type and not by the cursor, so it can fill a slot that is not selected. The
// index is the place in my_decks, and the cursor stays.
void TeamSlPl::onMyDeckMembersDecision(DRAVEL_TYPE type, int32_t idx) {
  PartnerDataList* list = GetDravelPartnerList(type);
  if (!list || idx < 0 || idx >= std::ssize(list->my_decks)) return;
  m_member->SetMemberInfo(type, list->my_decks[idx], idx);
}

void TeamSlPl::onRecommended() { m_member->Recommended(); }

void TeamSlPl::onDisplaySwitch() { m_list->DisplaySwitch(); }

void TeamSlPl::onNext(NEXT next_type) {
  if (m_member->MemberSelectionExitConfirmation()) return next(next_type);
  confirmationWindowOpen(next_type);
}

void TeamSlPl::confirmationWindowOpen(NEXT next_type) {
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::getString(StrTable::COMMON, 0, 13),
      StrTable::convTag(StrTable::getString(StrTable::TEAM_BATTLE, 20, 2)),
      StrTable::getString(StrTable::COMMON, 0, 0), StrTable::getString(StrTable::COMMON, 0, 10),
      bind(this, [this, next_type] {
        // On agreement all slots are filled by recommendation, the ones chosen by hand included.
        // If a type has no usable candidate the row still has a gap, and a notice is shown instead
        // of going on.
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
  // Kept in a member because select_partners_mydecks reads it later; it is replaced even if the
  // check below refuses the party.
  m_select_partners = slotParty();
  if (!canFightTogether(m_select_partners)) return;
  next_callback(m_select_partners, next_type);
}

// One entry for each slot in slot order, with null for an empty slot, so places in the party match
// places in the row.
TeamSlPl::Party TeamSlPl::slotParty() const {
  Party party;
  for (int32_t i = 0; i < m_member->member_num(); ++i)
    party.push_back(m_member->GetMemberInfo(i)->partner_info());
  return party;
}

// The own decks of the party and the player's deck share no card; the check explains a refusal.
bool TeamSlPl::canFightTogether(const Party& party) {
  std::vector<Ptr<proto::DeckInfo>> decks;
  for (const Ptr<PartnerData>& data : party) {
    if (data && data->is_mydeck && data->deck) decks.push_back(data->deck);
  }
  // The player's own deck joins the check, since a card in it may not be used in a party deck
  // either.
  decks.push_back(cardMgr().select_deck());
  return DeckUtility::IsCanBattleStart(decks);
}

void TeamSlPl::openMatchingSettings() { m_battle_setup.open(); }

void TeamSlPl::notifyMatchingClick() {
  // The row is not required to be full here, so the receiver may get null entries.
  if (m_host.matching_click) m_host.matching_click(slotParty());
}

void TeamSlPl::openMatchingWindow(Action on_leave) {
  // Progress from an earlier matching must not appear as the first text of this one.
  m_matching_text.clear();
  if (const Ref<CmnWindow06> window = m_matching.get()) {
    window->SetBodyText(StrTable::getString(StrTable::PVP, 0, kMatchingBodyText));
    if (!window->isOpen()) window->Open();
    return;
  }
  m_matching.use(bind(this, [this, on_leave](Ref<CmnWindow06> window) {
    window->onCenterButtonFunc += on_leave;
    window->SetAutoClose(true);
    window->SetTitleText(StrTable::getString(StrTable::PVP, 0, kMatchingTitleText));
    window->SetCenterButtonText(StrTable::getString(StrTable::COMMON, 0, kMatchingButtonText));
    // Progress that came while the window was being made is shown in place of the first text.
    window->SetBodyText(m_matching_text.empty()
                            ? StrTable::getString(StrTable::PVP, 0, kMatchingBodyText)
                            : m_matching_text);
    window->Open();
  }));
}

void TeamSlPl::closeMatchingWindow() {
  // Asks first, so a window that was never made is not touched.
  if (isOpenMatchingWindow()) m_matching.get()->Close();
}

bool TeamSlPl::isOpenMatchingWindow() const {
  const Ref<CmnWindow06> window = m_matching.get();
  return window && window->isOpen();
}

void TeamSlPl::updateMatchingProgress(std::string_view text) {
  // Stored as well as shown: if the window is still being made, openMatchingWindow puts this text
  // in when it is ready.
  m_matching_text = std::string(text);
  if (const Ref<CmnWindow06> window = m_matching.get()) window->SetBodyText(text);
}

std::vector<Ptr<proto::DeckInfo>> TeamSlPl::select_partners_mydecks() const {
  std::vector<Ptr<proto::DeckInfo>> decks;
  for (const Ptr<PartnerData>& data : m_select_partners) {
    if (data && data->is_mydeck && data->deck) decks.push_back(data->deck);
  }
  return decks;
}

void TeamSlPl::MoveAlchemistDeckEdit() { TeamSlSt::MoveAlchemistDeckEdit(); }

void TeamSlPl::onReturn() {
  // Leaving by the back button starts the next visit at the first slot, while closing in other
  // ways keeps the place.
  m_last_select_member_index = 0;
  return_callback();
}

void TeamSlPl::openDeckView(MODE mode, int32_t user_id, int32_t rental_idx, int32_t /*list_idx*/) {
  if (m_is_open && mode == MODE::QUEST) m_host.open_deck_view(user_id, rental_idx);
}

void TeamSlPl::openMyDeckView(MODE mode, int32_t list_idx, DRAVEL_TYPE dravel_type) {
  // The host takes the commander type first and the list place second, the reverse of the order
  // here.
  if (m_is_open && mode == MODE::QUEST) m_host.open_my_deck_view(dravel_type, list_idx);
}

namespace ui::teamsl {

void TeamSlPlAutoBtn::onCreate() {
  UI_InOutObject::onCreate();
  // Without a stored choice the mode is ONE_MANUAL.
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

// Changes the mode and its picture for this button only; setDravelOperateMode also stores it for
// the next time.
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
  // The picture's ending is the number of the mode, so each mode value needs a sprite with that
  // number.
  m_btn_img->set_spriteName(withSuffix(m_btn_img->spriteName(), toInt(m_operate_mode)));
}

}  // namespace ui::teamsl
