/*
 * Fills one row of the lobby's room list from the search reply that TeamBtMgr holds. updateItem
 * looks its room up by m_index and hands the parts on: the host's card, the seats, then the boss
 * with its stars and rule marks. Nothing of the room is kept in the row, so a click passes just
 * the index to the lobby, which selects from the same reply. The places and sprite names that the
 * rows reuse are gathered once in onCreate.
 */
#include "raid/rooms/team_lo_list_item.h"

#include "cards/rules/card_utility.h"
#include "decks/deck_utility.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/team_lo.h"
#include "shared/sound/sound.h"
#include "ui/parts/icons/reward_icons.h"

REGISTER_COMPONENT(TeamLoChallengeProgressIcon);
REGISTER_COMPONENT(TeamLoListItem);

namespace {

constexpr int32_t kSeats = 4;
constexpr int32_t kFriendState = 3;
constexpr std::string_view kHostSprite = "TeamLo_Host";
constexpr std::string_view kBurstHostSprite = "TeamLo_T_Host";

// A sprite whose name ends in a number: the same name with another number in its place.
void renumber(const Ref<Sprite>& sprite, size_t digits, std::string_view ending) {
  // Cuts the last characters and adds the ending: a name that ends in 12 ends in 07 for rank 7.
  // The ending should be as long as the cut, since the next call on the same sprite cuts that many
  // again. A name shorter than the cut is replaced whole.
  const std::string& name = sprite->spriteName();
  const std::string base = name.substr(0, name.size() >= digits ? name.size() - digits : 0);
  sprite->set_spriteName(base + std::string(ending));
}

void show(const Ref<SceneObject>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}

}  // namespace

// The stars.

void TeamLoChallengeProgressIcon::onCreate() {
  if (spriteNum.empty()) return;
  // The width of a full row: three stars 20 wide, set 18 apart, give 20 + 2 * 18 = 56.
  maxWitdh = starWidth + static_cast<float>(spriteNum.size() - 1) * spaceWidth;
  basePos = spriteGroup->localPosition();
}

void TeamLoChallengeProgressIcon::updateIcon(const proto::ChallengeProgress& progress) {
  // Held between 0 and the number of sprites, so that the server's count can neither hide too
  // little nor move the group too far.
  challengeCnt = std::clamp<int32_t>(progress.num, 0, static_cast<int32_t>(spriteNum.size()));
  for (int32_t i = 0; i < std::ssize(spriteNum); ++i) {
    // Bit i lights star i: state_bit 5 with num 3 gives lit, unlit, lit. Stars past the eighth
    // stay unlit.
    const bool lit = i < 8 && ((progress.state_bit >> i) & 1) != 0;
    spriteNum[i]->set_spriteName(
        fmt::format(fmt::runtime(PROGRESS_ICON_SPRITE_NAME_FMT), lit ? 1 : 0));
    show(spriteNum[i]->object(), i < challengeCnt);
  }
  adjustPos();
}

void TeamLoChallengeProgressIcon::adjustPos() {
  const auto whole = [](float value) { return static_cast<int32_t>(value); };
  // Centres the shown stars in the full row. With the widths 56, 20 and 18, three stars shift by
  // 28 - 10 - 18 = 0 and a single star by 28 - 10 = 18, the middle star's place.
  const float x = static_cast<float>(whole(maxWitdh) / 2 - whole(starWidth) / 2) +
                  spaceWidth * -0.5f * static_cast<float>(challengeCnt - 1) + basePos.x;
  spriteGroup->set_localPosition({x, basePos.y, basePos.z});
}

// The row.

int32_t TeamLoListItem::stageTypeIcon(STAGE_TYPE type) {
  using enum STAGE_TYPE;
  // The result becomes the number in the stage sprite's name, so 6 ends it in 06_01. A type not
  // listed takes 4.
  switch (type) {
    case NORMAL: return 1;
    case WEEKDAY_SUN:
    case WEEKDAY_MON:
    case WEEKDAY_TUE:
    case WEEKDAY_WED:
    case WEEKDAY_THU:
    case WEEKDAY_FRI:
    case WEEKDAY_SAT: return 2;
    case EVENT:
    case ROOKIE:
    case MAIN_EVENT: return 3;
    case STAGE_QUEST:
    case SCORE:
    case MAIN_STAGE_QUEST:
    case MAIN_SCORE:
    case DECK_LIMIT: return 5;
    case ALCHEMIST: return 6;
    default: return 4;
  }
}

void TeamLoListItem::onCreate() {
  // Read before setRules first moves the marks; later the original places could no longer be told.
  for (const Ref<SceneObject>& mark : rouleObj) defaultPos.push_back(mark->localPosition());
  for (int32_t seat = 1; seat <= kSeats; ++seat) {
    jobTList.push_back(fmt::format("TeamLo_T_Job{:02d}_01", seat));
  }
  DynamicPickerItem::onCreate();
}

const proto::TeamBattleRoomInfo* TeamLoListItem::room() const {
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  if (!mgr || !mgr->mp_multi_search_data) return nullptr;
  const auto& rooms = mgr->mp_multi_search_data->rooms;
  // Points into the reply's own list, so it must not be kept: a new search or the list's filtering
  // may move or remove the room.
  return m_index >= 0 && m_index < std::ssize(rooms) ? &rooms[m_index] : nullptr;
}

bool TeamLoListItem::updateItem() {
  const proto::TeamBattleRoomInfo* shown = room();
  if (!shown) return false;
  const proto::PartnerInfo& host = shown->owner;
  m_host_name_label->set_text(host.name);
  m_comment_label->set_text(shown->comment);
  m_fame_label->set_text(std::to_string(shown->owner_leader_card_fame));
  show(m_friend_mark_sprite->object(), toInt(host.friend_state) == kFriendState);
  show(m_rookie_obj, host.is_rookie_bonus != 0);
  // A negative rank is drawn as 00, which keeps the ending at two characters.
  renumber(m_deck_rank_sprite, 2, fmt::format("{:02d}", std::max<int32_t>(host.deck_rank, 0)));
  m_deck_rank_label->set_text(DeckUtility::rankName(DECK_RANK(host.deck_rank)));
  SetCardIcon(host.leader_card);
  setSeats(*shown);
  setBoss(*shown);
  return true;
}

void TeamLoListItem::SetCardIcon(const proto::PartnerCardInfo& card_info) {
  show(m_card_icon->object(), card_info.cardid != 0);
  // A host without a leader card leaves the icon hidden, and its old contents are not touched.
  if (card_info.cardid == 0) return;
  m_card_icon->SetCardIconViewMode(ui::common::IconViewMode::Level);
  m_card_icon->SetCardInfo(CardUtility::ConvPartnerCardInfoToCardInfo(card_info), false);
}

// Seats beyond those that the server sent are free; a host's type outside the four marks none.
void TeamLoListItem::setSeats(const proto::TeamBattleRoomInfo& shown) {
  // Types count from 1 and seats from 0: a host of type 2 is marked on the second seat.
  const int32_t host_seat = toInt(shown.owner.dravel_type) - 1;
  for (int32_t i = 0; i < kSeats && i < std::ssize(m_member_sprite); ++i) {
    const proto::TeamBattleRoomMemberInfo entry = i < std::ssize(shown.entry_users)
                                                      ? shown.entry_users[i]
                                                      : proto::TeamBattleRoomMemberInfo{};
    const bool is_burst = entry.is_burst >= 1;
    m_member_sprite[i]->set_spriteName(
        entry.userid >= 1 && is_burst
            ? jobTList.at(i)
            : fmt::format(fmt::runtime(MEMBER_SPRITE_FMT), i + 1, entry.userid > 0 ? 1 : 0));
    if (i >= std::ssize(m_host_sprite)) continue;
    m_host_sprite[i]->set_spriteName(is_burst ? kBurstHostSprite : kHostSprite);
    show(m_host_sprite[i]->object(), i == host_seat);
  }
}

void TeamLoListItem::setBoss(const proto::TeamBattleRoomInfo& shown) {
  const proto::TeamBattleBossGroupInfo& group = shown.boss_group;
  // The first boss speaks for the group. Without one, the difficulty is blank and the stars and
  // rule marks are hidden.
  const proto::TeamBattleBossInfo* boss = group.bosses.empty() ? nullptr : &group.bosses.front();
  m_enemy_label->set_text(group.name);
  m_difficulty_label->set_text(boss ? boss->difficulty : "");
  renumber(m_limit_deck_rank_sprite, 2,
           fmt::format("{:02d}", std::max<int32_t>(shown.need_deck_rank, 0)));
  m_limit_deck_rank_label->set_text(DeckUtility::rankName(DECK_RANK(shown.need_deck_rank)));
  m_limit_hp_label->set_text(std::to_string(shown.need_hp));
  m_limit_fame_label->set_text(std::to_string(shown.need_fame));
  // Five characters are cut here, since the ending holds the icon number and a fixed _01, as in
  // 02_01.
  renumber(m_stage_type_sprite, 5, fmt::format("{:02d}_01", stageTypeIcon(group.stage_type)));
  const bool has_challenge = boss && boss->challenge && !boss->challenge->empty();
  show(m_progress_icon->object(), has_challenge);
  if (has_challenge) m_progress_icon->updateIcon(boss->challenge->front());
  setRules(boss);
}

// The shown marks take the first places of the row, in their order.
void TeamLoListItem::setRules(const proto::TeamBattleBossInfo* boss) {
  const int32_t end_turn = boss ? boss->end_turn : 0;
  turnLabel->set_text(std::to_string(end_turn));
  // The first mark stands for a boss that allows no continue, the second for a turn limit; an
  // end_turn of 0 means no limit.
  const std::array<bool, kRules> shown = {boss && boss->is_continue == 0, end_turn != 0};
  size_t place = 0;
  for (int32_t rule = 0; rule < kRules && rule < std::ssize(rouleObj); ++rule) {
    show(rouleObj[rule], shown[rule]);
    if (shown[rule] && place < defaultPos.size()) {
      // Only a shown mark uses up a place: when continuing is allowed and end_turn is 20, the turn
      // mark moves into the first place.
      rouleObj[rule]->set_localPosition(defaultPos[place++]);
    }
  }
}

void TeamLoListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  // The base class hears of a miss too, but only a hit sounds and selects.
  if (!hit) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->notifySelectRoom(m_index);
}
