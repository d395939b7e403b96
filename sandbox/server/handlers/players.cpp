/*
 * Answers requests about players: their profiles, the caller's name and comment, search by player
 * ID, and who follows whom. A player is either one of the fixed neighbours in the table below or
 * an account in the realm's store, and lookups by id try the table first. findProfile brings both
 * kinds to one profile shape, and listed cuts that down to the entry that searches and friend
 * lists send. Following changes the caller's own Follows list alone; who follows the caller is
 * worked out from the other side on demand. Deck totals come from one summing routine, which
 * deckParamsOf also opens to other code.
 */
#include "sandbox/server/handlers/players.h"

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "net/api/core/friends.h"
#include "net/api/core/profile.h"
#include "sandbox/rules/formulas.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/honors.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/card_tables.h"

namespace sandbox {
namespace {

using namespace proto;
using enum DRAVEL_TYPE;

// In seconds, to turn a neighbour's away_minutes into a time that can be taken from the call's
// clock.
constexpr int32_t kMinute = 60;
constexpr int32_t kFollowersPerPage = 20;

// The ids must differ from one another and from those of real accounts, since findNeighbour is
// asked first and would hide an account with the same id. Those that follow everyone head each
// follower list in the order given here.
const Neighbour kNeighbours[] = {
    {9101, "Maelis", 58, MERCENARY, 10008001, "Glad to help!", {1004, 2004, 3006, 0}, 12, 31, true},
    {9102,
     "Brevik",
     33,
     MERCENARY,
     10004001,
     "Front line please.",
     {1002, 2002, 3001, 0},
     190,
     8,
     false},
    {9103, "Orrin Vale", 61, GOLDWARDEN, 10007001, "Shields up.", {0, 0, 0, 3004}, 1560, 38, true},
    {9104,
     "Saffi",
     24,
     GOLDWARDEN,
     10003001,
     "First raid week!",
     {1001, 2001, 3002, 0},
     45,
     2,
     false},
    {9105, "Tamsin", 47, THIEF, 10006001, "Quick hands.", {1003, 2005, 3003, 0}, 3, 19, false},
    {9106, "Kell", 29, THIEF, 10002001, "Let us go.", {1001, 2003, 3002, 0}, 2900, 4, false},
    {9107,
     "Lyrra",
     52,
     SINGER,
     10005001,
     "A song for the road.",
     {1006, 2006, 3005, 0},
     75,
     26,
     true},
    {9108, "Pim", 18, SINGER, 10001001, "Hello there.", {1001, 2001, 3001, 0}, 400, 0, false},
};

// Some names and comments are not shown to other players.
constexpr std::string_view kRefusedWords[] = {"admin", "moderator", "official", "staff"};

// Looks for each word anywhere in the text, not as a whole word, so "Badminton" is refused for the
// "admin" inside it. The text is lowered first, so the listed words must be in lower case. The
// lambda takes an unsigned char because std::tolower is undefined for the negative values that
// non-ASCII bytes can have as plain char.
bool hasRefusedWord(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::ranges::any_of(
      kRefusedWords, [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

bool isAmong(int32_t id, const std::vector<int32_t>& ids) {
  return std::ranges::find(ids, id) != ids.end();
}

// The user record of another account, or nothing.
Ptr<UserInfo> userOf(Call& call, int32_t userid) {
  // The id comes from a client, so the store is asked for an account's state only once the id is
  // known to be listed. The record itself may still be null, and callers test for that.
  if (!isAmong(userid, call.realm.store.accounts())) return nullptr;
  return call.realm.store.state<Account>(userid).user;
}

// The caller counts as existing without a look in the store. An account that has no user record
// yet does not.
bool exists(Call& call, int32_t userid) {
  return findNeighbour(userid) || userid == call.userid || userOf(call, userid);
}

// Reads the other player's own list, not the caller's. Nobody follows themselves, and an account
// without a user record follows nobody.
bool followsViewer(Call& call, int32_t userid) {
  if (const Neighbour* neighbour = findNeighbour(userid)) return neighbour->follows_everyone;
  if (userid == call.userid || !userOf(call, userid)) return false;
  return isAmong(call.userid, call.realm.store.state<Follows>(userid).userids);
}

// Combines the two directions. With Maelis (9101), who follows everyone, the answer is FRIEND once
// the caller follows her and FOLLOWER before; with Brevik (9102), who does not, it is FOLLOW or
// OTHER.
FRIEND_STATE stateOf(Call& call, int32_t userid) {
  if (userid == call.userid) return FRIEND_STATE::MYSELF;
  const bool followed = isAmong(userid, call.state<Follows>().userids);
  const bool following = followsViewer(call, userid);
  if (followed) return following ? FRIEND_STATE::FRIEND : FRIEND_STATE::FOLLOW;
  return following ? FRIEND_STATE::FOLLOWER : FRIEND_STATE::OTHER;
}

// A deck's leader and totals, as another player sees them.
struct DeckView {
  UserProfileDeckInfo deck;
  int32_t hp = 0, atkp = 0, intp = 0, mndp = 0;
};

using Values = std::array<int32_t, 4>;

// The order hp, atkp, intp, mndp is shared by index with add and supportValues. A card's own
// alchemist values replace the ordinary ones, but just in an alchemist deck and where the card has
// them; otherwise its ordinary values count there too.
Values valuesOf(const CardInfo& card, bool as_alchemist) {
  if (as_alchemist && !card.alchemist_param.empty()) {
    const CardParam& own = card.alchemist_param.front();
    return {own.hp, own.atkp, own.intp, own.mndp};
  }
  return {card.hp, card.atkp, card.intp, card.mndp};
}

void add(DeckView& view, const Values& values) {
  view.hp += values[0], view.atkp += values[1], view.intp += values[2], view.mndp += values[3];
}

// What a support card lends to its deck, with its love.
Values supportValues(Call& call, const CardInfo& card) {
  using Bonuses = CardParamBonusDataContainer;
  const auto row = call.table<CardDataContainer>().getCardCsvData(card.cardid);
  // A card without a master row lends four zeros, so the rest of the deck still adds up.
  if (!row) return {};
  battle::CardParamBonusData bonus;
  call.table<Bonuses>().createCardParamBonusData(bonus, row,
                                                 Bonuses::CARD_PARAM_BONUS_CATEGORY::SUPPORT);
  // The love percentage is cut to a whole number before it enters the formula.
  const auto lent = rules::supportParams({card.hp, card.atkp, card.intp, card.mndp}, bonus,
                                         truncateToInt(row->getLovePer(card.love)));
  return {lent.hp, lent.atkp, lent.intp, lent.mndp};
}

// The deck's values as its screen sums them, and its leader.
DeckView deckViewOf(Call& call, int32_t userid, const UserInfo& user, const DeckInfo& deck) {
  // Sums the job, then the main cards, then the support cards. The user record and the deck must
  // both belong to userid, because the cards are looked up in that account's collection and not in
  // the caller's.
  DeckView view;
  const Collection& owned = call.realm.store.state<Collection>(userid);
  view.deck.dravel_type = deck.dravel_type;
  view.deck.job_type = deck.job_type;
  view.deck.deck_rank = deck.deck_rank;
  // The job type serves as an index into the user's jobs, so one outside the list, negative ones
  // included, adds nothing instead of reading past the end.
  if (toInt(deck.job_type) >= 0 && toInt(deck.job_type) < std::ssize(user.jobs)) {
    const JobInfo& job = user.jobs.at(toInt(deck.job_type));
    add(view, {job.hp, job.atkp, job.intp, job.mndp});
  }
  const bool as_alchemist = deck.dravel_type == ALCHEMIST;
  for (size_t slot = 0; slot < deck.card_uniqid.size(); ++slot) {
    // An empty slot, or one naming a card that is no longer owned, is skipped. If that was the
    // leader's slot, the leader fields keep their defaults.
    const Ptr<CardInfo> card = findOwned(owned.cards, deck.card_uniqid[slot]);
    if (!card) continue;
    Values values = valuesOf(*card, as_alchemist);
    // Compared as signed numbers, so a negative leader index matches no slot.
    if (static_cast<int64_t>(slot) == deck.leader_card_idx) {
      // Raised before the card is added, so the increase touches the leader's share and not the
      // running total.
      for (int32_t& value : values) value = rules::leaderParam(value);
      view.deck.leader_cardid = card->cardid;
      view.deck.leader_card_lv = card->lv;
      view.deck.leader_card_fame = card->fame;
    }
    add(view, values);
  }
  for (const int64_t uniqid : deck.support_card_uniqid) {
    if (const Ptr<CardInfo> card = findOwned(owned.cards, uniqid)) {
      add(view, supportValues(call, *card));
    }
  }
  return view;
}

// The active deck's.
DeckView deckOf(Call& call, int32_t userid, const UserInfo& user) {
  // With no active deck for the user's type, the totals stay zero and just the type is told, so a
  // profile can still be shown.
  const Collection& owned = call.realm.store.state<Collection>(userid);
  if (const Ptr<DeckInfo> deck = owned.activeDeck(user.active_dravel_type)) {
    return deckViewOf(call, userid, user, *deck);
  }
  DeckView view;
  view.deck.dravel_type = user.active_dravel_type;
  return view;
}

// A neighbour has no cards or jobs to sum, so the numbers are derived from the level. Maelis at
// level 58 gets 9,000 + 5,800 = 14,800 hp and 2,000 + 1,740 = 3,740 atkp, deck rank 58 / 6 = 9,
// and a leader of level 29 with fame 580. The rank stops at 13, which level 78 would reach. Her
// last login is 12 minutes, or 720 seconds, before now, so it moves along with the clock.
UserProfileInfo profileOf(const Neighbour& neighbour, int32_t now) {
  const int32_t lv = neighbour.lv;
  return {.name = neighbour.name,
          .lv = lv,
          .hp = 9'000 + lv * 100,
          .atkp = 2'000 + lv * 30,
          .intp = 1'800 + lv * 25,
          .mndp = 1'600 + lv * 25,
          .deck = {.dravel_type = neighbour.type,
                   .job_type = static_cast<JOB_TYPE>(toInt(neighbour.type)),
                   .deck_rank = static_cast<int8_t>(std::min(lv / 6, 13)),
                   .leader_cardid = neighbour.leader,
                   .leader_card_lv = lv / 2,
                   .leader_card_fame = lv * 10},
          .comment = neighbour.comment,
          .last_login_time = now - neighbour.away_minutes * kMinute,
          .pvp_point = neighbour.pvp_point,
          .deck_honorids = {neighbour.honors.begin(), neighbour.honors.end()}};
}

// The caller is online by definition, so their last login is now; for others the time of their
// account's points stands in. The pvp_point is not set here and keeps its default.
UserProfileInfo profileOf(Call& call, int32_t userid, const UserInfo& user) {
  const DeckView view = deckOf(call, userid, user);
  const Account& account = call.realm.store.state<Account>(userid);
  return {.name = user.name,
          .lv = user.lv,
          .hp = view.hp,
          .atkp = view.atkp,
          .intp = view.intp,
          .mndp = view.mndp,
          .deck = view.deck,
          .comment = user.comment,
          .last_login_time = userid == call.userid ? call.now : account.points_time,
          .deck_honorids = call.realm.store.state<WornHonors>(userid).deck};
}

// Answers nothing for an unknown id. The friend state is filled in once at the end, since neither
// profileOf sets it.
std::optional<UserProfileInfo> findProfile(Call& call, int32_t userid) {
  std::optional<UserProfileInfo> found;
  if (const Neighbour* neighbour = findNeighbour(userid)) {
    found = profileOf(*neighbour, call.now);
  } else if (userid == call.userid) {
    found = profileOf(call, userid, *call.user());
  } else if (const Ptr<UserInfo> user = userOf(call, userid)) {
    found = profileOf(call, userid, *user);
  }
  if (found) found->friend_state = stateOf(call, userid);
  return found;
}

// The id must be one that findProfile knows, as value() throws otherwise. Callers see to that with
// exists, or by taking ids from followersOf and userOfInvite, which leave out accounts without a
// user record.
FriendUserInfo listed(Call& call, int32_t userid) {
  const UserProfileInfo profile = findProfile(call, userid).value();
  return {.userid = userid,
          .name = profile.name,
          .dravel_type = profile.deck.dravel_type,
          .lv = profile.lv,
          .deck_rank = profile.deck.deck_rank,
          .state = profile.friend_state,
          .leader_cardid = profile.deck.leader_cardid,
          .leader_card_lv = profile.deck.leader_card_lv,
          .leader_card_fame = profile.deck.leader_card_fame,
          .last_login_time = profile.last_login_time,
          .comment = profile.comment,
          .pvp_point = profile.pvp_point,
          .deck_honorids = profile.deck_honorids};
}

// followAdd enforces this same sum that followShow reports, so the client's limit and the server's
// agree.
int32_t followMax(Call& call) { return call.user()->friend_max + call.user()->friend_max_extend; }

// No list of followers is stored: every account's Follows is searched for the caller, so the cost
// grows with the number of accounts. Neighbours come first, then accounts in the store's order,
// and followerShow cuts its pages from that order.
std::vector<int32_t> followersOf(Call& call) {
  std::vector<int32_t> followers;
  for (const Neighbour& neighbour : kNeighbours) {
    if (neighbour.follows_everyone) followers.push_back(neighbour.userid);
  }
  for (const int32_t userid : call.realm.store.accounts()) {
    if (userid != call.userid && followsViewer(call, userid)) followers.push_back(userid);
  }
  return followers;
}

// Player IDs are computed from each user id and compared, so there is no index to keep up to date.
// An account without a user record is passed over, because listed could not describe it.
std::optional<int32_t> userOfInvite(Call& call, std::string_view inviteid) {
  for (const Neighbour& neighbour : kNeighbours) {
    if (inviteIdOf(neighbour.userid) == inviteid) return neighbour.userid;
  }
  for (const int32_t userid : call.realm.store.accounts()) {
    if (inviteIdOf(userid) == inviteid && userOf(call, userid)) return userid;
  }
  return std::nullopt;
}

void userProfileShow(Call& call, const UserProfileShowSendData& request,
                     UserProfileShowReceiveData& reply) {
  const std::optional<UserProfileInfo> profile = findProfile(call, request.userid);
  require(profile.has_value(), SV_ERR::GENERIC, "There is no such player.");
  reply.profile = *profile;
}

void userSetName(Call& call, const UserSetNameSendData& request) {
  // Both checks come before the assignment, so a refused name leaves the old one in place.
  requireUserName(request.name);
  require(!hasRefusedWord(request.name), SV_ERR::USER_NAME_NGWORD,
          "That name holds a word that cannot be used.");
  call.user()->name = request.name;
}

void userSetComment(Call& call, const UserSetCommentSendData& request) {
  // Measured in UTF-16 units rather than bytes: an accented letter such as é counts once, while an
  // emoji outside the basic plane counts twice.
  require(utf16Length(request.comment) <= Const::USER_COMMENT_MAX_LEN, SV_ERR::USER_COMMENT_TOOLONG,
          "That comment is too long.");
  require(!hasRefusedWord(request.comment), SV_ERR::USER_COMMENT_NGWORD,
          "That comment holds a word that cannot be used.");
  call.user()->comment = request.comment;
}

void friendSearch(Call& call, const FriendSearchSendData& request, FriendSearchReceiveData& reply) {
  require(std::ssize(request.inviteid) == Const::USER_INVITEID_LEN, SV_ERR::INVITECODE_DIFF_LENGTH,
          "A player ID has nine characters.");
  require(request.inviteid != call.user()->inviteid, SV_ERR::INVITECODE_INPUT_SELF,
          "That is your own player ID.");
  const std::optional<int32_t> found = userOfInvite(call, request.inviteid);
  require(found.has_value(), SV_ERR::INVITECODE_NOT_FOUND, "No player has that ID.");
  reply.user.push_back(listed(call, *found));
}

void followAdd(Call& call, const FollowAddSendData& request, FollowAddReceiveData& reply) {
  std::vector<int32_t> wanted;
  // Zeros are dropped before counting, so a request for 9101 and two zeros is a request for one
  // player and gets that player's exact reason if refused.
  std::ranges::copy_if(request.userids, std::back_inserter(wanted),
                       [](int32_t id) { return id != 0; });
  require(!wanted.empty(), SV_ERR::GENERIC, "Nobody was named.");
  std::vector<int32_t>& follows = call.state<Follows>().userids;
  // One player is refused with the reason; of several, those that can be followed are.
  for (const int32_t userid : wanted) {
    const bool is_single = wanted.size() == 1;
    if (!exists(call, userid) || userid == call.userid) {
      require(!is_single, SV_ERR::INVITECODE_NOT_FOUND, "There is no such player.");
      continue;
    }
    // The list is a reference and already holds those added earlier in this loop, so an id named
    // twice is added once.
    if (isAmong(userid, follows)) {
      require(!is_single, SV_ERR::FOLLOW_ALREADY_FOLLOW, "You follow that player already.");
      continue;
    }
    // A full list takes none of the rest, hence the break. With room for one and three new players
    // named, the first is added and the reply names just that one.
    if (std::ssize(follows) >= followMax(call)) {
      require(!is_single, SV_ERR::FOLLOW_ALREADY_FOLLOW_MAX,
              "You follow as many players as you can.");
      break;
    }
    follows.push_back(userid);
    reply.request_userids.push_back(userid);
  }
  // Can fail just when several were named, since a single player has been refused above with its
  // own reason.
  require(!reply.request_userids.empty(), SV_ERR::FOLLOW_ALREADY_FOLLOW_MAX,
          "None of them could be followed.");
}

void followUnFollow(Call& call, const FollowUnFollowSendData& request, FollowUnFollowReceiveData&) {
  std::vector<int32_t>& follows = call.state<Follows>().userids;
  require(isAmong(request.userid, follows), SV_ERR::GENERIC, "You do not follow that player.");
  std::erase(follows, request.userid);
}

void followShow(Call& call, const FollowoFollowShowSendData&, FollowoFollowShowReceiveData& reply) {
  reply.follow_max = followMax(call);
  for (const int32_t userid : call.state<Follows>().userids) {
    // A followed player who no longer exists stays in the list but is left out of the reply, which
    // listed could not fill.
    if (exists(call, userid)) reply.friends.push_back(listed(call, userid));
  }
}

void followerShow(Call& call, const FollowFollowerShowSendData& request,
                  FollowFollowerShowReceiveData& reply) {
  const std::vector<int32_t> followers = followersOf(call);
  reply.follower_num = static_cast<int32_t>(followers.size());
  // Pages count from zero, and this is the last one's number: 20 followers give 0, 21 give 1, and
  // none give 0.
  reply.page_max = std::max<int32_t>(0, (reply.follower_num - 1) / kFollowersPerPage);
  // Widened to 64 bits so that a huge page number cannot overflow. A negative page is read as the
  // first, and one past the end gives an empty list. With 45 followers, page 2 holds entries 40 to
  // 44.
  const auto first = int64_t{std::max(request.page, 0)} * kFollowersPerPage;
  for (auto i = first; i < std::min<int64_t>(first + kFollowersPerPage, std::ssize(followers));
       ++i) {
    reply.friends.push_back(listed(call, followers.at(static_cast<size_t>(i))));
  }
}

// The handlers are local to this file, so one that is not named here cannot be reached by any
// request.
const Handlers kHandlers(userProfileShow, userSetName, userSetComment, friendSearch, followAdd,
                         followUnFollow, followShow, followerShow);

}  // namespace

std::span<const Neighbour> neighbours() { return kNeighbours; }

// Points into the static table, so the result stays valid for the whole run and is not the
// caller's to free. Null means that the id is no neighbour's.
const Neighbour* findNeighbour(int32_t userid) {
  const auto found = std::ranges::find(kNeighbours, userid, &Neighbour::userid);
  return found == std::end(kNeighbours) ? nullptr : &*found;
}

FRIEND_STATE friendStateOf(Call& call, int32_t userid) { return stateOf(call, userid); }

std::array<int32_t, 4> deckParamsOf(Call& call, int32_t userid, const DeckInfo& deck) {
  // The user record must be the deck owner's, not the viewer's, so a second call is opened in the
  // owner's name. It is dereferenced unchecked: userid must be an account with a user record, not
  // a neighbour. The deck need not be the active one.
  Call owner(call.realm, userid);
  const DeckView view = deckViewOf(call, userid, *owner.user(), deck);
  return {view.hp, view.atkp, view.intp, view.mndp};
}

}  // namespace sandbox
