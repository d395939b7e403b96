/*
 * Takes a developer from login to a room's scene with only a room id and a password. The login's
 * callback sends the first requests, and the answer with the boss lists sets m_is_ready, without
 * which onJoin does nothing. The join coroutine then runs its steps strictly in turn: the enter
 * request, the connection to the battle server, and the enter request to that server. A refusal at
 * one of them ends in fail, which drops the session and lets the button work again.
 */
#include "app/core/app.h"
#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "home/chat/chat_stamp_mgr.h"
#include "net/login_mgr.h"
#include "raid/flow/team_sl_st_rm_setup.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/global/global.h"

namespace {

using Teams = TeamBtMgr;

// A developer scene that enters a room by its id, in place of the room lobby: it logs in, asks for
// the boss lists, the card box and the stamps, then enters as the join flow does.
class DebugRoomJoin : public SceneBaseBehaviour {
 private:
  void registAddScenes() override {}

  Routine PreStart() override {
    App::Instance()->initializeAssets();
    LoginMgr::Instance()->login(bind(this, &DebugRoomJoin::onLogin), true);
    // The login is not awaited here; its result arrives in onLogin, and m_is_ready holds the join
    // back until then.
    co_await nextFrame();
  }

  void onLogin(int32_t res_code) {
    if (res_code < 0) return report("The login failed.");
    gameMgr().HomeShowSend();
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    ChatStampMgr::Instance()->stampShowSend({});
    Teams::Instance()->Initialize(Teams::PLAY_MODE::ROOM_ENTER);
    Teams::Instance()->TeamBattleMultiShowSend(bind(this, [this](const Teams::Envelope& cmndata) {
      // An answer that is not ok leaves the button without effect, and nothing in this scene asks
      // for the lists again.
      m_is_ready = cmndata.ok();
      report(m_is_ready ? "Type the id of a room." : "The boss lists did not come.");
    }));
  }

  void onJoin() {
    if (!m_is_ready || m_is_joining) return;
    const int64_t roomid = Global::parseLong(m_roomid->text(), 0);
    const std::string password = TeamSlStRmSetup::RoomData::checkedPassword(m_password->text());
    if (roomid <= 0) return report("A room's id is a number.");
    // An empty field and a refused password both come out of the check empty, so the typed text
    // tells them apart: no text enters without a password, and refused text stops here.
    if (!m_password->text().empty() && password.empty()) {
      return report("A password is four digits.");
    }
    if (!cardMgr().select_deck()) return report("The decks have not arrived yet.");
    // Set before the coroutine starts, so that a second press while it waits for an answer cannot
    // start another join. Only fail clears it.
    m_is_joining = true;
    startRoutine(join(roomid, password));
  }

  // The password is taken by value because the coroutine outlives onJoin's locals; a reference
  // would dangle after the first wait.
  Routine join(int64_t roomid, std::string password) {
    Teams& teams = *Teams::Instance();
    // The enter request below is given only a callback, so the room and the password are put on
    // the manager first.
    teams.mp_select_room_info = proto::TeamBattleRoomInfo{.roomid = roomid};
    teams.mp_password = password;
    report("Entering...");
    const Pending<Teams::Envelope> entered;
    teams.TeamBattleMultiRoomEnterSend(entered.resolver());
    const Teams::Envelope cmndata = co_await entered;
    if (!cmndata.ok())
      co_return fail(cmndata.res_str.empty() ? "The room refused." : cmndata.res_str);
    const Pending<bool> connected;
    teams.BattleSvConnect(connected.resolver(), false);
    if (!co_await connected) co_return fail("The battle server could not be reached.");
    const Pending<Teams::RoomAnswer> answered;
    teams.BattleSvRoomEnterRequest(answered.resolver());
    const Teams::RoomAnswer answer = co_await answered;
    if (answer.res_code != 0)
      co_return fail(answer.res_str.empty() ? "The room refused." : answer.res_str);
    // The room's boss, as a room record of the lobby would have told.
    const int32_t bossid = BattlesvMgr::getInstance()->mp_room_info.bossid;
    // The group is read only after the search has succeeded. When the boss is not found, the
    // room's scene still opens, with the selected room info left without a boss.
    if (teams.SearchBossID(bossid) && teams.mp_select_boss_group) {
      teams.mp_select_room_info->bossid = bossid;
      teams.mp_select_room_info->boss_group = *teams.mp_select_boss_group;
    }
    sceneMgr().setNextSceneID(SCENE_TEAMROOM);
  }

  // Serves failures before and after the connection, so the session may be absent here. The flag
  // is cleared so that the developer can correct the fields and try again.
  void fail(std::string_view why) {
    m_is_joining = false;
    if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) rooms->Disconnect(true);
    report(why);
  }

  void report(std::string_view text) { m_report->set_text(text); }

  Ref<TextInput> m_roomid;
  Ref<TextInput> m_password;
  Ref<Label> m_report;
  bool m_is_ready = false;
  bool m_is_joining = false;
  COMPONENT(DebugRoomJoin, SceneBaseBehaviour, BIND(m_roomid, m_password, m_report),
            HANDLERS(onJoin));
};

REGISTER_COMPONENT(DebugRoomJoin);

}  // namespace
