// Where each member's user record, deck and enemy come from, mode by mode.

#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/story_battle.h"
#include "battle/setup/battle_setup.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "net/api/raid/partners.h"
#include "net/api/records/card.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/help_card_battle_data.h"
#include "rules/rules_defs.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/deck_tables.h"
#include "shared/text/str_table.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Mode = BATTLE5_MODE;

constexpr int32_t kCommanderNames = 1;
// Marks a cost, hold limit or turn limit that nothing has supplied. Set-up values of 0 and above
// count as supplied, so 0 is a real cost and not a gap.
constexpr int32_t kNotSet = -1;

bool isStory(Mode mode) { return mode == Mode::STORY || mode == Mode::STORY_ALCHEMIST; }

Ptr<const StoryDeckCsvData> storyDeckOf(Member member_type) {
  return StoryBattle::deckOf(member_type);
}

// The string table is asked with the type less one, so a commander type of value 3 asks for 2.
std::string commanderName(DRAVEL_TYPE type) {
  return StrTable::format(StrTable::STORY, kCommanderNames, toInt(type) - 1);
}

std::string userName() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return game && game->user_info() ? game->user_info()->name : "";
}

// A default record that fills an unused slot, so that the cards after it keep their positions in
// the list.
Ptr<const proto::CardInfo> emptyCard() { return makePtr<proto::CardInfo>(); }

// A team-mate of a solo raid is named by the player who stands with it; when the boss takes the
// player's own decks alone, by its commander type. Outside a raid it keeps the player's name.
std::string partnerName(Member type, DRAVEL_TYPE dravel_type) {
  const BattleSetup& setup = BattleFunctionBase::setup();
  if (setup.is_only_my_deck) return commanderName(dravel_type);
  const std::string name = setup.partnerName(BattleDefs::getUserMemberTypeIndex(type));
  return name.empty() ? userName() : name;
}

// The room's player or computer in a member's seat; none outside a room battle.
const std::optional<room::RoomMemberInfo>& roomMemberOf(Mode mode, Member type) {
  // The result is returned by reference, so the empty value has to be static to outlive the call.
  static const std::optional<room::RoomMemberInfo> none;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return none;
  if (mode == Mode::TEAMRACE) {
    const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
    return race ? rooms->GetRaceRoomMemberInfo(type, race->my_roomid()) : none;
  }
  if (mode != Mode::TEAMBATTLE) return none;
  return rooms->GetRoomMemberInfo(type);
}

// In a solo raid, the deck that another player lends to a user member.
Ptr<const proto::PartnerDeckInfo> partnerDeckOf(Member type) {
  if (!BattleDefs::isUserMember(type)) return nullptr;
  return BattleFunctionBase::setup().partnerDeck(BattleDefs::getUserMemberTypeIndex(type));
}

// In a replayed PvP battle, the opponent's deck that an enemy member fights with, ENEMY1 first.
std::optional<proto::PvpEnemyDeckInfo> pvpEnemyDeckOf(Member type) {
  if (!BattleDefs::isEnemyMember(type)) return std::nullopt;
  return BattleFunctionBase::setup().pvpEnemyDeck(toInt(type) - toInt(Member::ENEMY1));
}

// The spheres of a deck that comes whole in a reply, each slot as the reply fills it, or empty.
template <class Entry>
BattleParamMgr::SphrInfos sphereRecords(const std::vector<Entry>& entries) {
  // The result has `DECK_SPHR_MAX` entries whatever the reply holds: missing ones stay at their
  // defaults and surplus ones are ignored.
  BattleParamMgr::SphrInfos spheres;
  for (int32_t i = 0; i < Const::DECK_SPHR_MAX; ++i) {
    auto sphere = makePtr<proto::SphrInfo>();
    if (i < std::ssize(entries)) {
      sphere->sphrid = entries[i].sphrid;
      sphere->lv = entries[i].lv;
    }
    spheres.push_back(sphere);
  }
  return spheres;
}

// The buddies of such a deck likewise.
template <class Entry>
BattleParamMgr::BuddyInfos buddyRecords(const std::vector<Entry>& entries) {
  BattleParamMgr::BuddyInfos buddies;
  for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
    auto buddy = makePtr<proto::BuddyInfo>();
    if (i < std::ssize(entries)) {
      buddy->buddyid = entries[i].buddyid;
      buddy->lv = entries[i].lv;
    }
    buddies.push_back(buddy);
  }
  return buddies;
}

// Only the id, level, love and fame are carried over; the record's other fields keep their
// defaults.
Ptr<const proto::CardInfo> pvpCard(const proto::PvpEnemyCardInfo& card) {
  return makePtr<proto::CardInfo>(
      proto::CardInfo{.cardid = card.cardid, .lv = card.lv, .love = card.love, .fame = card.fame});
}

}  // namespace

// Clears the four user members and then fills each seat in turn. The results of `setupDravel` are
// not looked at, since a seat without a source simply stays as it was cleared. The set-up's own
// cost and hold limit come first and the PvP start reply only fills a gap: a set-up cost of -1
// with a reply of 5 gives 5, while a set-up cost of 0 stays 0.
void BattleParamMgr::setupUserMemberdata() {
  for (const Member type : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
    getMemberData(type)->clear();
  }
  const BattleSetup& setup = BattleFunctionBase::setup();
  int32_t cost = setup.cost_initial >= 0 ? setup.cost_initial : kNotSet;
  int32_t hold = setup.hold_max >= 0 ? setup.hold_max : kNotSet;
  // Both sides of a PvP battle start with the cost and hold limit of its start reply.
  if (setup.pvp && cost == kNotSet) cost = setup.pvp->start.cost_initial;
  if (setup.pvp && hold == kNotSet) hold = setup.pvp->start.hold_max;
  for (int32_t index = 0; index < Const::BATTLE5_USER_MAX; ++index) setupDravel(index, cost, hold);
}

// Fills one commander's seat in three steps: who it is, its figures, then its deck. The opponents
// of a PvP battle pass through here too, under indices from 4 up. It returns false before any
// figures or deck entries are written when the seat has no commander data or `setUserData` finds
// no source for it.
bool BattleParamMgr::setupDravel(int32_t index, int32_t cost, int32_t hold) {
  const Member type = BattleDefs::cnvIndex2MemberType(index);
  // When the player fights alone, the other seats are left as the caller cleared them.
  if (BattleFunctionBase::setup().is_alone && !BattleDefs::isSelfMemberType(type)) return false;
  const Ptr<MemberData> member = getMemberData(type);
  if (!member || !member->dravel || !setUserData(*member, type, cost, hold)) return false;
  MemberData::Dravel& dravel = *member->dravel;
  const UserData& user = dravel.user_data;
  member->battle_param.hp = user.hp;
  // The last two arguments are the `def` and `mdef` that foes take from their record; commanders
  // start with 0 in both.
  member->battle_param.setBase(user.hp_max, user.atkp, user.intp, user.mndp, 0, 0);
  member->battle_param.setBattle(user.hp_max, user.atkp, user.intp, user.mndp, 0, 0);

  // In a room only the player's own commander loads a deck; the room says whether a team-mate
  // brought buddies.
  const bool is_room = m_battle_mode == Mode::TEAMBATTLE || m_battle_mode == Mode::TEAMRACE;
  const auto& room_member = roomMemberOf(m_battle_mode, type);
  const bool room_buddy = is_room && room_member && room_member->is_buddy;
  if (!is_room || BattleDefs::isSelfMemberType(type)) {
    if (const auto cards = getDeckCardInfos(type)) {
      for (int32_t i = 0; i < std::ssize(*cards); ++i) {
        // The position in the list plus one is the card type, so entry 0 is type 1. The support
        // cards follow the main deck directly, which is why the list getters must always return
        // the main deck at its full length.
        dravel.deck_data->setCardBattleData(
            BattleDefs::getCardTypeIndex(static_cast<BATTLE5_CARD_TYPE>(i + 1)), cards->at(i));
      }
    }
    if (const auto spheres = getDeckSphrInfos(type)) {
      for (int32_t i = 0; i < std::ssize(*spheres); ++i) {
        dravel.deck_data->setSphrBattleData(i, spheres->at(i));
      }
    }
    if (const auto buddies = getDeckBuddyInfos(type)) {
      for (int32_t i = 0; i < std::ssize(*buddies); ++i) {
        dravel.deck_data->setBuddyBattleData(i, buddies->at(i));
        updateBurst(*member);
      }
    }
  }
  // The burst gauge exists only for a commander with buddies. A team-mate's deck is not loaded in
  // a room, so `isSetBuddy` can't tell for that seat and the room's flag has to count as well.
  dravel.burst_state = dravel.isSetBuddy() || room_buddy ? USER_BURST_GAUGE_STATE::NORMAL
                                                         : USER_BURST_GAUGE_STATE::NONE;
  return true;
}

// Finds the member's identity and figures, choosing the source by battle mode: a story row, a room
// seat, an opponent's or a partner's deck, or the player's own deck. The cost and hold limit are
// handed on to whichever converter runs. False means that the seat has no source, and
// `setupDravel` then goes no further with it.
bool BattleParamMgr::setUserData(MemberData& member, Member type, int32_t cost, int32_t hold) {
  UserData& user = member.dravel->user_data;
  const Ref<GameMgr> game = GameMgr::getInstance();
  // Each member starts with the player's own id, or 1 when there is no user record; the mode's
  // branch below may replace it.
  if (game && game->user_info()) {
    user.userid = game->user_info()->userid;
    user.costume_id = 0;
  } else {
    user.userid = 1;
  }
  // Shared by the modes that let a member fight with one of the player's decks. It fails when
  // `getDeckInfo` has no deck for the seat. In PvP the name is the commander's, since the player's
  // own name would stand on all of the side's plates.
  const auto own_deck = [&](bool is_pvp) {
    const Ptr<const proto::DeckInfo> deck = CardMgr::getInstance() ? getDeckInfo(type) : nullptr;
    if (!deck) return false;
    // A solo team battle's commanders wear the avatar of its start reply.
    const bool is_solo = m_battle_mode == Mode::EXPLORE || m_battle_mode == Mode::ALCHEMIST;
    DeckUtility::cnvDeckInfo2UserData(user, cost, hold, deck,
                                      is_solo ? BattleFunctionBase::setup().avatar : std::nullopt,
                                      is_pvp);
    member.name = is_pvp ? commanderName(user.dravel_type) : userName();
    return true;
  };
  switch (m_battle_mode) {
    case Mode::STORY:
    case Mode::STORY_ALCHEMIST:
      // A story row settles both the figures and the name. A member without a row falls back to
      // the player's own deck.
      if (const auto row = storyDeckOf(type)) {
        BattleDefs::cnvStoryDeckCsvData2UserData(user, cost, hold, *row);
        member.name = row->name;
        return true;
      }
      return own_deck(false);
    case Mode::TEAMBATTLE:
    case Mode::TEAMRACE: {
      const auto& room_member = roomMemberOf(m_battle_mode, type);
      // An unoccupied seat has no record in the room, and the member then stays without a
      // commander.
      if (!room_member) return false;
      RulesDefs::cnvRoomMemberInfo2UserData(user, cost, hold, *room_member);
      member.name = room_member->name;
      return true;
    }
    case Mode::PVP_ONLINE: {
      const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
      if (!arena_room) return false;
      const auto& room_member = arena_room->getRoomMemberInfo(type);
      if (!room_member) return false;
      RulesDefs::cnvRoomMemberInfo2UserData(user, cost, hold, *room_member);
      // Each side's four commanders are one player's: each plate names its commander.
      member.name = commanderName(user.dravel_type);
      return true;
    }
    case Mode::PVP:
      if (BattleDefs::isEnemyMember(type)) {
        const auto deck = pvpEnemyDeckOf(type);
        if (!deck) return false;
        RulesDefs::cnvPvpEnemyDeckInfo2UserData(user, cost, hold, *deck);
        // The rival's commanders are the rival's, not the player's.
        if (const auto& pvp = BattleFunctionBase::setup().pvp) {
          user.userid = pvp->start.enemy_info.userid;
        }
        member.name = commanderName(user.dravel_type);
        return true;
      }
      // Members of the player's side use the player's decks; a type on neither side is refused.
      return BattleDefs::isUserMember(type) && own_deck(true);
    case Mode::ALCHEMIST:
      // Seats other than the player's first take the cached summons data kept under their member
      // type. `own_deck` still runs afterwards and decides the result.
      if (!BattleDefs::isSelfMemberType(type)) {
        for (const Ptr<SummonsCacheData>& cache : m_summons_cachedatas) {
          if (cache && cache->member_type == type) cache->applyMemberData(member);
        }
      }
      return own_deck(false);
    default:
      // A lent deck is tried before the player's own, so a seat for which a partner brought a deck
      // never reaches `own_deck`.
      if (const auto partner = partnerDeckOf(type)) {
        RulesDefs::cnvPartnerDeckInfo2UserData(user, cost, hold, *partner);
        member.name = partnerName(type, user.dravel_type);
        return true;
      }
      if (!own_deck(false)) return false;
      // The player's own deck can also fill a team-mate's seat. `own_deck` has then given it the
      // player's name, which is replaced here.
      if (BattleDefs::isUserMember(type) && !BattleDefs::isSelfMemberType(type)) {
        member.name = partnerName(type, user.dravel_type);
      }
      return true;
  }
}

Ptr<const proto::DeckInfo> BattleParamMgr::GetActiveDeckInfo(DRAVEL_TYPE dravel_type) {
  return cardMgr().GetActiveDeckInfo(dravel_type);
}

// Picks the deck in a fixed order: the one that the set-up names for the user seat, then the
// selected deck for the player's own seat, then one worked out from the mode for the other user
// seats. Opponents get null. Although the method is const, the story modes change the selected
// commander type in `CardMgr` on the way.
Ptr<const proto::DeckInfo> BattleParamMgr::getDeckInfo(Member type) const {
  if (BattleDefs::isUserMember(type)) {
    const auto index = BattleDefs::getUserMemberTypeIndex(type);
    if (auto deck = BattleFunctionBase::setup().deck(index)) return deck;
  }
  if (!CardMgr::getInstance()) return nullptr;
  CardMgr& cards = cardMgr();
  if (BattleDefs::isSelfMemberType(type)) {
    if (m_battle_mode == Mode::STORY_ALCHEMIST) {
      // Makes the alchemist the selected commander, so later readers of the selection see it too.
      cards.set_select_deck_dravel_type(DRAVEL_TYPE::ALCHEMIST);
      return GetActiveDeckInfo(DRAVEL_TYPE::ALCHEMIST);
    }
    if (m_battle_mode == Mode::STORY) {
      // A commander asked of the deck select panel becomes the selected one.
      const DRAVEL_TYPE requested = DeckSl::requestSelectDravelType;
      // An unset request and one for the alchemist are ignored, leaving the selection as it was.
      // The types of the other story seats are counted around this selection further down.
      if (requested != DRAVEL_TYPE::NULL_ && requested != DRAVEL_TYPE::ALCHEMIST)
        cards.set_select_deck_dravel_type(requested);
      return GetActiveDeckInfo(cards.select_deck_dravel_type());
    }
    return cards.select_deck();
  }
  if (!BattleDefs::isUserMember(type)) return nullptr;
  const bool others = m_battle_mode == Mode::EXPLORE || m_battle_mode == Mode::STORY ||
                      m_battle_mode == Mode::PVP_ONLINE;
  if (others) {
    // Deals the remaining commander types to the other seats, in order and without repeating the
    // player's. The seat number first closes the gap left by the player's seat, then the type
    // skips the selected one. With the player at index 0 and type 3 selected, indices 1, 2 and 3
    // give `k` of 0, 1 and 2, and so types 1, 2 and 4.
    const Member self = BattleDefs::getSelfMemberType();
    int32_t k = BattleDefs::getUserMemberTypeIndex(type);
    if (self < type) --k;
    int32_t dravel = k + 1;
    if (dravel >= toInt(cards.select_deck_dravel_type())) ++dravel;
    const auto dravel_type = static_cast<DRAVEL_TYPE>(dravel);
    if (m_battle_mode == Mode::EXPLORE) return cards.GetValidDeckInfo(dravel_type);
    if (m_battle_mode == Mode::STORY) return GetActiveDeckInfo(dravel_type);
    const Ref<PvPMgr> arena = PvPMgr::getInstance();
    if (!arena) return nullptr;
    for (const proto::DeckInfo& deck : arena->mp_select_deck_list()) {
      // Hands out a copy, so the result doesn't depend on the arena's list staying unchanged.
      if (deck.dravel_type == dravel_type) return makePtr<const proto::DeckInfo>(deck);
    }
    return nullptr;
  }
  // A replayed PvP battle names the deck of each user member in its set-up.
  return nullptr;
}

// Looks up the deck's unique ids in the player's box and returns the main cards followed by the
// support cards, at full length even when the deck lists fewer. A main slot keeps whatever the box
// answers, with id 0 standing for a missing one. A support slot gets an empty card where the box
// has none, so it is never null.
std::optional<BattleParamMgr::CardInfos> BattleParamMgr::ownCards(
    const Ptr<const proto::DeckInfo>& deck) {
  if (!deck) return std::nullopt;
  CardMgr& box = cardMgr();
  CardInfos cards;
  for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    const int64_t uniqid = i < std::ssize(deck->card_uniqid) ? deck->card_uniqid[i] : 0;
    cards.push_back(box.GetCardInfoFromUniqID(uniqid));
  }
  for (int32_t i = 0; i < Const::BATTLE5_CARD_SUPPORT_DECK_MAX; ++i) {
    Ptr<const proto::CardInfo> card;
    if (i < std::ssize(deck->support_card_uniqid)) {
      card = box.GetCardInfoFromUniqID(deck->support_card_uniqid[i]);
    }
    cards.push_back(card ? card : emptyCard());
  }
  return cards;
}

// A deck that lists no spheres at all gives nothing, and `setupDravel` then skips the spheres. A
// deck that lists some gives the full number of slots, with a default record for each one that is
// missing or unknown.
std::optional<BattleParamMgr::SphrInfos> BattleParamMgr::ownSpheres(
    const Ptr<const proto::DeckInfo>& deck) {
  if (!deck || deck->sphr_uniqid.empty()) return std::nullopt;
  SphrInfos spheres;
  for (int32_t i = 0; i < Const::DECK_SPHR_MAX; ++i) {
    Ptr<const proto::SphrInfo> sphere;
    if (i < std::ssize(deck->sphr_uniqid)) sphere = cardMgr().GetSphereInfo(deck->sphr_uniqid[i]);
    spheres.push_back(sphere ? sphere : makePtr<proto::SphrInfo>());
  }
  return spheres;
}

// The selected boss may give each commander type a buddy deck of its own, whatever the mode.
std::optional<BattleParamMgr::BuddyInfos> BattleParamMgr::fixedBuddies(DRAVEL_TYPE dravel_type) {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  const Ref<DeckFixDataContainer> table = DeckFixDataContainer::getInstance();
  if (!teams || !teams->mp_select_boss_info || !table) return std::nullopt;
  const auto fixed = table->getDeckFixCsvData(teams->mp_select_boss_info->bossid, dravel_type);
  // With no row for this boss and commander type the answer is empty, and the callers go on to the
  // deck's own buddies.
  if (!fixed) return std::nullopt;
  BuddyInfos buddies;
  for (const DeckFixCsvData::Deck::BUDDY& entry : fixed->buddy_deck) {
    buddies.push_back(
        makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = entry.id, .lv = entry.lv}));
  }
  return buddies;
}

// The test for an empty list comes before the boss's fixed buddies, so a deck without any buddy
// gets none even where the boss has a set for its type. Unlike the spheres, slots beyond the
// deck's list are null here and not default records.
std::optional<BattleParamMgr::BuddyInfos> BattleParamMgr::ownBuddies(
    const Ptr<const proto::DeckInfo>& deck) {
  if (!deck || deck->buddy_uniqid.empty()) return std::nullopt;
  if (auto fixed = fixedBuddies(deck->dravel_type)) return fixed;
  BuddyInfos buddies;
  for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
    buddies.push_back(i < std::ssize(deck->buddy_uniqid)
                          ? cardMgr().GetBuddyInfoFromUniqID(deck->buddy_uniqid[i])
                          : nullptr);
  }
  return buddies;
}

// Returns a member's cards from the first source that applies: the story row, a lent deck, the
// opponent's deck of a replayed PvP battle, or the player's own deck. Whatever the source, the
// main cards come first at full length and the support cards after them, as `setupDravel` needs to
// turn positions into card types. An empty result means that no cards are set.
std::optional<BattleParamMgr::CardInfos> BattleParamMgr::getDeckCardInfos(Member type) const {
  const bool is_room = m_battle_mode == Mode::TEAMBATTLE || m_battle_mode == Mode::TEAMRACE ||
                       m_battle_mode == Mode::PVP_ONLINE;
  if (is_room && !BattleDefs::isSelfMemberType(type)) return std::nullopt;
  if (isStory(m_battle_mode)) {
    if (const auto row = storyDeckOf(type)) {
      CardInfos cards(row->card_infos.begin(), row->card_infos.end());
      // Cuts a long row or pads a short one, so the support cards below start at the right
      // position. Padded entries are null, not empty cards.
      cards.resize(Const::BATTLE5_CARD_DECK_MAX);
      for (int32_t i = 0; i < Const::BATTLE5_CARD_SUPPORT_DECK_MAX; ++i) {
        cards.push_back(emptyCard());
      }
      return cards;
    }
  }
  if (const auto partner = partnerDeckOf(type)) {
    CardInfos cards;
    for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
      cards.push_back(i < std::ssize(partner->deck)
                          ? CardUtility::ConvPartnerCardInfoToCardInfo(partner->deck[i])
                          : emptyCard());
    }
    for (int32_t i = 0; i < Const::BATTLE5_CARD_SUPPORT_DECK_MAX; ++i) {
      cards.push_back(i < std::ssize(partner->support_deck)
                          ? CardUtility::ConvPartnerCardInfoToCardInfo(partner->support_deck[i])
                          : emptyCard());
    }
    return cards;
  }
  if (m_battle_mode == Mode::PVP && BattleDefs::isEnemyMember(type)) {
    const auto deck = pvpEnemyDeckOf(type);
    // An opponent without a deck must stop here; going on would reach `ownCards`, which is for the
    // player's box.
    if (!deck) return std::nullopt;
    CardInfos cards;
    for (int32_t i = 0; i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
      cards.push_back(i < std::ssize(deck->cards) ? pvpCard(deck->cards[i]) : emptyCard());
    }
    for (int32_t i = 0; i < Const::BATTLE5_CARD_SUPPORT_DECK_MAX; ++i) {
      cards.push_back(i < std::ssize(deck->support_cards) ? pvpCard(deck->support_cards[i])
                                                          : emptyCard());
    }
    return cards;
  }
  return ownCards(getDeckInfo(type));
}

// Follows the same order of sources as the cards, apart from the modes that bring no spheres at
// all.
std::optional<BattleParamMgr::SphrInfos> BattleParamMgr::getDeckSphrInfos(Member type) const {
  const bool is_room = m_battle_mode == Mode::TEAMBATTLE || m_battle_mode == Mode::TEAMRACE ||
                       m_battle_mode == Mode::PVP_ONLINE;
  if (is_room && !BattleDefs::isSelfMemberType(type)) return std::nullopt;
  // This comes before the lent deck is looked at, so in the alchemist modes even a partner's
  // spheres are left out.
  if (m_battle_mode == Mode::ALCHEMIST || m_battle_mode == Mode::STORY_ALCHEMIST) {
    return std::nullopt;
  }
  // A lent deck brings its own spheres.
  if (const auto partner = partnerDeckOf(type)) return sphereRecords(partner->sphrs);
  // A member with a story row gets blank spheres. Without this branch the seat would fall through
  // to the spheres of the player's own deck.
  if (m_battle_mode == Mode::STORY && storyDeckOf(type)) {
    SphrInfos spheres;
    for (int32_t i = 0; i < Const::DECK_SPHR_MAX; ++i)
      spheres.push_back(makePtr<proto::SphrInfo>());
    return spheres;
  }
  if (m_battle_mode == Mode::PVP && BattleDefs::isEnemyMember(type)) {
    const auto deck = pvpEnemyDeckOf(type);
    return deck ? std::optional(sphereRecords(deck->sphrs)) : std::nullopt;
  }
  return ownSpheres(getDeckInfo(type));
}

// Chooses the source as the cards do, with the boss's fixed buddies taking the place of a lent
// deck's or the player's own. Story rows and PvP opponents return before that check, so they keep
// the buddies that their data names.
std::optional<BattleParamMgr::BuddyInfos> BattleParamMgr::getDeckBuddyInfos(Member type) const {
  const bool is_room = m_battle_mode == Mode::TEAMBATTLE || m_battle_mode == Mode::TEAMRACE ||
                       m_battle_mode == Mode::PVP_ONLINE;
  if (is_room && !BattleDefs::isSelfMemberType(type)) return std::nullopt;
  // The alchemist modes have no buddies from any source. As `isSetBuddy` is the only other way to
  // a gauge outside rooms, this also bears on the burst state in `setupDravel`.
  if (m_battle_mode == Mode::ALCHEMIST || m_battle_mode == Mode::STORY_ALCHEMIST) {
    return std::nullopt;
  }
  // A lent deck brings its own buddies, unless the boss gives its commander type a deck of them.
  if (const auto partner = partnerDeckOf(type)) {
    if (auto fixed = fixedBuddies(partner->dravel_type)) return fixed;
    return buddyRecords(partner->buddys);
  }
  if (m_battle_mode == Mode::STORY) {
    // The row's buddies are taken as they stand, with no padding to a fixed number of slots.
    if (const auto row = storyDeckOf(type)) {
      return BuddyInfos(row->buddyInfos.begin(), row->buddyInfos.end());
    }
  }
  if (m_battle_mode == Mode::PVP && BattleDefs::isEnemyMember(type)) {
    const auto deck = pvpEnemyDeckOf(type);
    return deck ? std::optional(buddyRecords(deck->buddys)) : std::nullopt;
  }
  return ownBuddies(getDeckInfo(type));
}

// Fills the enemy side after clearing it. In PvP the opponents are commanders and go through
// `setupDravel`; otherwise they are foes from the party of the current battle. The flow's battle
// index has to point at that battle beforehand, because the party, the drops and the boss flag are
// all looked up with it.
void BattleParamMgr::setupEnemyMemberdata() {
  for (const Member type : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
    getMemberData(type)->clear();
  }
  if (m_battle_mode == Mode::PVP || m_battle_mode == Mode::PVP_ONLINE) {
    const auto& pvp = BattleFunctionBase::setup().pvp;
    const int32_t cost = pvp ? pvp->start.cost_initial : kNotSet;
    const int32_t hold = pvp ? pvp->start.hold_max : kNotSet;
    // The user side takes indices 0 to 3, so the first opponent is index 4.
    for (int32_t i = 0; i < Const::BATTLE5_ENEMY_MAX; ++i) setupDravel(4 + i, cost, hold);
    return;
  }
  const Ref<BattleMgr> mgr = BattleMgr::getInstance();
  const Ptr<BattleFunctionBase> flow = mgr ? mgr->function() : nullptr;
  const Ref<EnemyPartyDataContainer> parties = EnemyPartyDataContainer::getInstance();
  if (!flow || !parties) return;
  if (const auto party =
          parties->getEnemyPartyCsvData(flow->getEnemyPartyID(flow->_battle_idx()))) {
    for (int32_t i = 0; i < Const::ENEMY_BATTLE_MAX; ++i) setupEnemyBattleData(*party, i);
  }
  // Judged by the battle's enemy type and not by the party row, so the flag is renewed for each
  // battle even when no row is found.
  flow->set_is_boss(BattleDefs::isBoss(flow->getEnemyType()));
}

namespace {

Member enemyMember(int32_t index) { return static_cast<Member>(toInt(Member::ENEMY1) + index); }

// In a solo team battle, what the foe at that place drops in the wave.
std::vector<proto::TeamBattleSoloDropInfo> soloWaveDrops(int32_t index) {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  const Ptr<BattleFunctionBase> flow = battles ? battles->function() : nullptr;
  std::vector<proto::TeamBattleSoloDropInfo> drops;
  for (proto::TeamBattleSoloDropInfo& drop :
       BattleFunctionBase::setup().wave(flow ? flow->_battle_idx() : -1).drops) {
    // Keeps the entries for this place in the party, counted from 0. A foe may match several of
    // them.
    if (drop.enemy_idx == index) drops.push_back(std::move(drop));
  }
  return drops;
}

// The foe's record, its skills and its passive and called skills, from its rows.
void fillEnemyBattleData(EnemyBattleData& data, const Ptr<const EnemyCsvData>& row,
                         const Ptr<const EnemyLevelupCsvData>& levelup,
                         const EnemyPartyCsvData::ENEMY& entry) {
  data.model_id = row->model_id;
  BattleDefs::cnvEnemyCsvData2EnemyData(data.data, row, levelup, entry);
  // Stops at the shorter of the two lists, so a row with fewer skills leaves the remaining slots
  // of the record untouched.
  for (size_t j = 0; j < data.skill_datas.size() && j < levelup->skills.size(); ++j) {
    BattleParamMgr::setEnemySkillData(data.skill_datas[j], levelup->skills[j]);
  }
  BattleDefs::cnvSkillCsvData2SkillData(data.passive_skill_data, levelup->passive_skill,
                                        EnemyLevelupCsvData::kSkillLevel);
  for (size_t j = 0; j < data.call_skill_datas.size() && j < levelup->call_skills.size(); ++j) {
    BattleDefs::cnvSkillCsvData2SkillData(data.call_skill_datas[j], levelup->call_skills[j],
                                          EnemyLevelupCsvData::kSkillLevel);
  }
}

// Each entry wipes the one before it, so when several name the same foe the last one decides, and
// a last entry without drops leaves the foe with none. An empty list just clears what the foe
// held.
void setDrops(EnemyBattleData& data, const std::vector<proto::TeamBattleSoloDropInfo>& drops) {
  data.resetDropInfo();
  for (const proto::TeamBattleSoloDropInfo& drop : drops) {
    data.resetDropInfo();
    if (drop.drops.empty()) continue;
    // A foe holds so many drops at the most; more from the server would be read past its end.
    data.setDropNum(std::min<int32_t>(std::ssize(drop.drops), Const::ENEMY_DROP_MAX));
    for (size_t k = 0; k < drop.drops.size(); ++k) {
      data.setDropInfo(static_cast<int32_t>(k), drop.drops[k]);
    }
  }
}

// The member's name, figures and gauges, from the foe's rows and record.
void fillEnemyMember(MemberData& member, const EnemyCsvData& row,
                     const EnemyLevelupCsvData& levelup, const EnemyData& record) {
  MemberData::Enemy& enemy = *member.enemy;
  member.name = row.name;
  enemy.is_boss = row.isBoss();
  member.attr = record.attr;
  member.effect_scale = row.effect_scale;
  // A foe enters at full HP, taken from the levelled record and not from its row.
  member.battle_param.hp = record.hp_max;
  enemy.hp_bar_num = levelup.hp_bar_num;
  enemy.trance_gauge_limit = row.trance_gauge_limit;
  enemy.over_heat_gauge_limit = row.over_heat_gauge_limit;
  enemy.over_heat_turn = row.over_heat_turn;
  member.battle_param.setBase(record.hp_max, record.atkp, record.intp, record.mndp, record.def,
                              record.mdef);
  // The battle figures start out equal to the base ones set just above.
  member.battle_param.setBattle(record.hp_max, record.atkp, record.intp, record.mndp, record.def,
                                record.mdef);
  enemy.tribal_id = row.tribalid;
}

// A part names its parent; a parent lists its other parts.
void linkParts(MemberData::Enemy& enemy, const EnemyPartyCsvData& party, int32_t index) {
  const EnemyPartyCsvData::ENEMY& entry = party.enemy.at(index);
  // `parent_idx` counts from 1, while `enemyMember` counts from 0. A part with a `parent_idx` of 1
  // therefore names ENEMY1 as its parent.
  enemy.parent_member_type = entry.isParent() ? Member::NONE : enemyMember(entry.parent_idx - 1);
  if (!entry.isParent()) return;
  for (int32_t k = 0; k < std::ssize(party.enemy); ++k) {
    const EnemyPartyCsvData::ENEMY& other = party.enemy[k];
    // With a body at index 0 and two parts whose `parent_idx` is 1 at indices 1 and 2, the body
    // lists the members at 1 and 2. A part that shares the body's enemy id is not listed. Entries
    // are only ever appended, so the member must arrive cleared or its parts would be listed
    // twice.
    if (!other.isParent() && other.parent_idx == index + 1 && other.id != entry.id) {
      enemy.child_member_type_list.push_back(enemyMember(k));
    }
  }
}

}  // namespace

// Builds one foe from its party entry and the two rows found under the entry's id. Both rows are
// looked up before anything is written, so a place with no matching row stays as it was cleared
// and false is returned.
bool BattleParamMgr::setupEnemyBattleData(const EnemyPartyCsvData& party, int32_t index) {
  const Ptr<MemberData> member = getMemberData(enemyMember(index));
  const Ref<EnemyDataContainer> enemies = EnemyDataContainer::getInstance();
  const Ref<EnemyLevelupDataContainer> levelups = EnemyLevelupDataContainer::getInstance();
  if (!member || !member->enemy || !member->enemy->battle_data || !enemies || !levelups) {
    return false;
  }
  const EnemyPartyCsvData::ENEMY& entry = party.enemy.at(index);
  const auto row = enemies->getEnemyCsvData(entry.id);
  const auto levelup = levelups->getEnemyLevelupCsvData(entry.id);
  if (!row || !levelup) return false;
  // Only these two modes take drops from the set-up's waves. In the others the list is empty, and
  // `setDrops` merely resets the foe's drops.
  const bool is_solo_wave = m_battle_mode == Mode::EXPLORE || m_battle_mode == Mode::ALCHEMIST;
  const auto drops =
      is_solo_wave ? soloWaveDrops(index) : std::vector<proto::TeamBattleSoloDropInfo>{};
  EnemyBattleData& data = *member->enemy->battle_data;
  fillEnemyBattleData(data, row, levelup, entry);
  setDrops(data, drops);
  // Reads `data.data`, which `fillEnemyBattleData` has to have filled by now; run earlier, it
  // would copy stale figures to the member.
  fillEnemyMember(*member, *row, *levelup, data.data);
  linkParts(*member->enemy, party, index);
  return true;
}

// Copies a skill's entry into the record, then the conditions for its use from the AI order row
// that the entry names.
void BattleParamMgr::setEnemySkillData(EnemySkillData& record,
                                       const EnemyLevelupCsvData::SKILL& entry) {
  BattleDefs::cnvSkillCsvData2SkillData(record.skill, entry.id, EnemyLevelupCsvData::kSkillLevel);
  record.priority = entry.priority;
  record.target_type = entry.target.target_type;
  record.target_param = entry.target.target_param;
  record.consume_action_num = entry.consume_action_num;
  record.exec_max = entry.exec_max;
  record.exec_rate = entry.exec_rate;
  record.is_rate_failed_add_flag = entry.is_rate_failed_add_flag;
  // Reset before the lookup, so a skill without an AI order row ends up with a default order and
  // not with the one left by an earlier foe.
  record.order = {};
  const Ref<EnemyAIOrderDataContainer> orders = EnemyAIOrderDataContainer::getInstance();
  const auto order = orders ? orders->getEnemyAIOrderCsvData(entry.ai_id) : nullptr;
  if (!order) return;
  EnemySkillData::Order& to = record.order;
  to.party = order->party;
  to.trance_gauge = order->trance_gauge;
  to.hp_low = order->hp.low;
  to.hp_high = order->hp.high;
  to.parent_hp_low = order->hp.parent_low;
  to.parent_hp_high = order->hp.parent_high;
  // `std::ranges::copy` doesn't check the space at its destination, so the record's turn lists
  // must be at least as long as the row's.
  std::ranges::copy(order->turn.turn, to.turn.begin());
  std::ranges::copy(order->turn.loop_turn, to.loop_turn.begin());
  to.loop_turn_turn = order->turn.loop_turn_turn;
  to.trigger = order->trigger.trigger;
  to.trigger_param = order->trigger.param;
}

bool BattleParamMgr::setupHelpCardBattleData() {
  const Ptr<HelpCardBattleData> help = m_helpcardbattle_datas[0];
  // Cleared before the checks, so a battle outside the story, or one without a story row, is left
  // with an empty help card and not the previous battle's.
  help->clear();
  const auto row = StoryBattle::row();
  if (!isStory(m_battle_mode) || !row) return false;
  const auto& info = row->helpcard_info;
  BattleDefs::cnvCardCsvData2CardData(help->data.card, info.card_id, info.card_lv, 1, 1, 0);
  std::ranges::copy(info.is_skill_exec_turn, help->data.is_skill_exec_turn.begin());
  help->target_type = info.target;
  return true;
}

void BattleParamMgr::setupMaxTurn() {
  const BattleSetup& setup = BattleFunctionBase::setup();
  // Stays at -1 in every mode but the two below, which means that no turn limit was supplied.
  max_turn = kNotSet;
  if (m_battle_mode == Mode::PVP_ONLINE) {
    // The arena's entry names the turns of a live battle.
    max_turn = setup.max_turn;
  } else if (m_battle_mode == Mode::PVP && setup.pvp) {
    // A replayed PvP battle ends after the turns of its start reply.
    max_turn = setup.pvp->start.turn_max;
  }
}

}  // namespace battle
