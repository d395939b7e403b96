/*
 * Gives the shared password window the arena's rule and passes the matching press on to the
 * partner select while that screen exists.
 */
#include "raid/partner_select/team_sl_st_battle_setup.h"

#include "raid/partner_select/team_sl_pl.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(TeamSlStBattleSetup);

namespace {

constexpr int32_t kPasswordErrorText = 30;

}  // namespace

RoomPasswordRule TeamSlStBattleSetup::passwordRule() {
  return {.min_length = MIN_PASS_LEN,
          .max_length = Const::PVP_ROOM_PASSWORD_MAX_LEN,
          .session_copy = &GameMgr::pvp_last_room_data,
          .error_text = [] {
            return StrTable::format(StrTable::PVP, 0, kPasswordErrorText, MIN_PASS_LEN,
                                    Const::PVP_ROOM_PASSWORD_MAX_LEN);
          }};
}

void TeamSlStBattleSetup::notifyMatchingClick() {
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->notifyMatchingClick();
}
