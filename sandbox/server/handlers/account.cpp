/*
 * Answers the requests about an account itself: connecting, creating its commander, storing its
 * options and publishing a share code. The handlers work on the Account and ShareCode records in
 * the call's state. AP and BP have no timer; they are worked out from the time elapsed, both
 * before and after a request of an account that has a user.
 */
#include "sandbox/server/handlers/account.h"

#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "shared/global/const.h"

namespace sandbox {
namespace {

using namespace proto;

// Added to the userid to form the invite id, which keeps nine digits for userids from 0 to
// 795,183,999.
constexpr int32_t kFirstInviteId = 204'816'000;
constexpr int32_t kShareCodeSeconds = 15 * 60;
constexpr size_t kShareCodeLength = 8;
// Without the letters and digits that are mistaken for each other.
constexpr std::string_view kShareCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// AP and BP start full, so no countdown is running for either.
UserInfo startingUser() {
  return {
      .dravel_rank = 1,
      .lv = 1,
      .next_lv_exp = 100,
      .ap = 20,
      .ap_max = 20,
      .ap_heal_sec = 180,
      .bp = 30,
      .bp_max = 30,
      .bp_heal_sec = 180,
      .card_max = 100,
      .card_extend_limit = 400,
      .card_container_max = 100,
      .card_container_extend_limit = 400,
      .sphr_max = 100,
      .friend_max = 20,
      .friend_extend_limit = 30,
      .gold = 20'000,
      .fp = 1'000,
      .coin_free = 100,
      // Indexed by job; the first entry is no job's.
      .jobs = {{},
               {.hp = 1200, .atkp = 300, .intp = 150, .mndp = 150},
               {.hp = 1500, .atkp = 220, .intp = 180, .mndp = 170},
               {.hp = 1000, .atkp = 200, .intp = 300, .mndp = 150},
               {.hp = 1100, .atkp = 150, .intp = 200, .mndp = 300},
               {.hp = 4000, .atkp = 250, .intp = 250, .mndp = 250}},
      .deck_max_per_dravel = 5,
      .deck_max_alchemist = 5,
      .support_deck_set_card_num = Const::SUPPORT_DECK_CARD_MAX,
      .buddy_max = 100,
  };
}

// Gives back a point every `interval`. `next_sec` is 0 while none is on its way.
void recover(int32_t& points, int32_t max, int32_t& next_sec, int32_t interval, int32_t elapsed) {
  // Points at or above max are skipped, so an amount beyond max is not cut down to it. The part of
  // the interval already waited is interval - next_sec: with interval 180, next_sec 60 and elapsed
  // 300, waited is 420, which gives two points and leaves next_sec at 120.
  if (points < max && interval > 0) {
    const int64_t waited = int64_t{elapsed} + (next_sec > 0 ? interval - next_sec : 0);
    points = static_cast<int32_t>(std::min<int64_t>(max, points + waited / interval));
    // An exact multiple of the interval gives the full interval, not 0, because 0 means that no
    // point is on its way.
    next_sec = static_cast<int32_t>(interval - waited % interval);
  }
  if (points >= max) next_sec = 0;
}

void recoverPoints(Call& call) {
  // The second run within a request finds no time elapsed, so it adds no points. It only starts a
  // countdown where there was none: 15 of 20 AP with next_sec 0 gets next_sec 180.
  const int32_t since = std::exchange(call.state<Account>().points_time, call.now);
  // A clock that was set back counts as no time passed, instead of taking points away.
  const int32_t elapsed = std::max(call.now - since, 0);
  UserInfo& user = *call.user();
  recover(user.ap, user.ap_max, user.ap_next_sec, user.ap_heal_sec, elapsed);
  recover(user.bp, user.bp_max, user.bp_next_sec, user.bp_heal_sec, elapsed);
}

void connect(Call& call, const ConnectSendData&, ConnectReceiveData& reply) {
  const Account& account = call.state<Account>();
  reply.is_user = call.hasUser();
  reply.push_option = account.push_option;
  reply.game_option = account.game_option;
  reply.navi_unlock_flag = account.navi_unlock_flag;
  reply.cl_behavior_flag = account.cl_behavior_flag;
  reply.tutorial_flag = account.tutorial_flag;
  reply.is_multidevice_share = call.realm.store.deviceCount(call.userid) > 1;
}

void ping(Call&, const PingSendData& request, PingReceiveData& reply) {
  reply.stamp = request.stamp;
}

void userCreate(Call& call, const UserCreateSendData& request, UserCreateReceiveData& reply) {
  createUser(call, request.name, request.dravel_type);
  reply.user = call.user();
  reply.push_option = call.state<Account>().push_option;
}

void setTutorialFlag(Call& call, const SetTutorialFlagSendData& request) {
  call.state<Account>().tutorial_flag = request.flag;
}

// A report for the operator's statistics, of which this server keeps none.
void tutorialProgress(Call&, const TutorialProgressSendData& request) {
  require(!enumName(request.stepid).empty(), SV_ERR::GENERIC, "There is no such step.");
}

void updGameOption(Call& call, const UpdGameOptionSendData& request) {
  call.state<Account>().game_option = request.game_option;
}

void updPushOption(Call& call, const UpdPushOptionSendData& request) {
  call.state<Account>().push_option = request.option;
}

void shareCodePublish(Call& call, const ShareCodePublishSendData&,
                      ShareCodePublishReceiveData& reply) {
  reply.inviteid = call.user()->inviteid;
  // The alphabet has 32 characters and 256 is a multiple of 32, so the remainder favours none of
  // them. A byte of 200 gives index 8, the letter A.
  for (const uint8_t byte : secureRandomBytes(kShareCodeLength)) {
    reply.code += kShareCodeAlphabet[byte % kShareCodeAlphabet.size()];
  }
  reply.now_time = call.now;
  reply.expire_time = call.now + kShareCodeSeconds;
  // Only the digest is kept, so the code itself cannot be read back from the state. Publishing
  // again replaces the earlier code.
  call.state<ShareCode>() = {digestOf(reply.code), reply.expire_time};
}

void shareCodeQuit(Call& call, const ShareCodeQuitSendData&) { call.state<ShareCode>() = {}; }

const Handlers kHandlers(connect, ping, userCreate, setTutorialFlag, tutorialProgress,
                         updGameOption, updPushOption, shareCodePublish, shareCodeQuit);
// Runs ahead of the handler, so that it sees and spends points that are up to date.
const Step kRecover(Step::When::BeforeRequest, recoverPoints);
// Starts the countdown for points that the request has spent.
const Step kStartRecovery(Step::When::AfterRequest, recoverPoints);

}  // namespace

std::string inviteIdOf(int32_t userid) { return std::to_string(kFirstInviteId + userid); }

// The minimum is measured without the surrounding blanks and the maximum with them: one letter
// between two spaces counts as 1 for the first and 3 for the second. Lengths are in UTF-16 units,
// so a character outside the basic plane counts as two.
void requireUserName(std::string_view name) {
  require(utf16Length(trim(name)) >= Const::USER_NAME_MIN_LEN, SV_ERR::USER_NAME_TOOSHORT,
          "That name is too short.");
  require(utf16Length(name) <= Const::USER_NAME_MAX_LEN, SV_ERR::USER_NAME_TOOLONG,
          "That name is too long.");
  // A room's messages separate their fields with these, and escape nothing.
  require(name.find_first_of(",\n\r") == name.npos, SV_ERR::USER_NAME_NGWORD,
          "A name may not hold a comma or a line break.");
}

void createUser(Call& call, const std::string& name, DRAVEL_TYPE type) {
  require(!call.hasUser(), SV_ERR::USER_CREATE_DONE, "This account has a commander already.");
  require(type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER, SV_ERR::GENERIC,
          "That commander cannot be chosen.");
  requireUserName(name);

  Account& account = call.state<Account>();
  // Recovery counts from this moment; left at 0, the elapsed time would reach back to 1970.
  account.points_time = call.now;
  account.user = makePtr<UserInfo>(startingUser());
  account.user->userid = call.userid;
  account.user->name = name;
  account.user->active_dravel_type = type;
  account.user->inviteid = inviteIdOf(call.userid);
  // Comes last, because the steps may call `user()`, which refuses until the record above is
  // filled.
  Step::runAll(Step::When::UserCreated, call);
}

}  // namespace sandbox
