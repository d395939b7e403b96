/*
 * Leads the player from the race page over deck and password to the room server, then to the
 * matching scene. PostStart asks for the chat stamps and then for the race; the first good reply
 * hooks the buttons and opens the race page, and later ones, brought by the schedule's polling,
 * only refresh it. m_page tells notifyBack which page it acts on, and m_is_matching keeps a second
 * matching or a step back from cutting into a running one. The polling's count lives in
 * TeamRaceMgr, since each pass is a new routine.
 */
#include "raid/race/team_race_entry.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "engine/core/awaitables.h"
#include "home/chat/chat_stamp_mgr.h"
#include "platform/web/web_mgr.h"
#include "raid/race/race_sl.h"
#include "raid/race/team_race_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(TeamRaceBattleSetup);
REGISTER_COMPONENT(TeamRaceEntry);

namespace {

constexpr int32_t kPasswordLen = Const::TEAMBATTLE_ROOM_PASSWORD_LEN;
constexpr std::string_view kBackground = "05_Image_Assets/bg/Bg_Cmn01";
constexpr std::string_view kBackgroundObject = "Bg_RaceSl00/Bg_RaceSl00";
constexpr int32_t kScheduleTries = 30;
constexpr int32_t kEntryTexts = 1;
constexpr int32_t kConnectFailedText = 1;
constexpr int32_t kScheduleFailedText = 3;

std::string entryText(int32_t id) { return StrTable::format(StrTable::TEAM_RACE, kEntryTexts, id); }

}  // namespace

// The password window.

RoomPasswordRule TeamRaceBattleSetup::passwordRule() {
  // The same constant serves as lower and upper bound, which leaves a single permitted length.
  return {
      .min_length = kPasswordLen,
      .max_length = kPasswordLen,
      .session_copy = &GameMgr::teamrace_last_room_data,
      .error_text = [] { return StrTable::format(StrTable::TEAM_BATTLE, 20, 20, kPasswordLen); },
      .description = [] { return StrTable::format(StrTable::TEAM_RACE, 30, 0); }};
}

void TeamRaceBattleSetup::notifyMatchingClick() {
  if (const Ref<TeamRaceEntry> entry = TeamRaceEntry::getInstance()) entry->notifyMatchingClick();
}

// The scene.

void TeamRaceEntry::registAddScenes() {
  TPvPStSingleton<TeamRaceEntry>::registAddScenes();
  m_addscene_list.emplace_back("RaceSl");
}

void TeamRaceEntry::onCreate() {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::Instance();
  race->initialize();
  cardMgr().CardShowSend(
      {.deck_info_type = 0, .is_send_sphr_show = true, .is_send_buddy_show = true});
  TPvPStSingleton<TeamRaceEntry>::onCreate();
}

void TeamRaceEntry::onCardShow(bool) { forgetCardShow(); }

// The matching room's chat needs the player's stamps; the race is asked for once they have been
// asked for, also when that failed.
Routine TeamRaceEntry::PostStart() {
  // Neither reply is awaited: this routine ends a frame later, and the scene goes on from
  // onTeamRaceShowReceive.
  ChatStampMgr::Instance()->stampShowSend(bind(this, [this] {
    TeamRaceMgr::Instance()->teamraceShowSend(bind(this, &TeamRaceEntry::onTeamRaceShowReceive));
  }));
  co_await nextFrame();
}

// Answers true where a failed reply has been dealt with here, false otherwise.
bool TeamRaceEntry::onTeamRaceShowReceive(const proto::CommonReceiveData& cmn_data) {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  const Ref<RaceSl> confirm = RaceSl::getInstance();
  if (!race || !confirm) return false;
  // Before the race has been shown there is nothing to stay on.
  if (!m_is_show_proto && !cmn_data.ok()) {
    failHome(cmn_data.res_str);
    return true;
  }
  if (checkProtoStartError(&cmn_data)) return true;
  confirm->setTeamRaceSchedule(race->mp_race_show_data.race);
  // Sets the flag and reads its old value in one step. Only the first good reply gets past this
  // block; if later ones did, each would add the handlers again and one press would run them
  // several times. On the deck page a repeated reply opens nothing, and the race page reads the
  // new data when the player comes back to it.
  if (std::exchange(m_is_show_proto, true)) {
    if (m_page == PAGE::BossConfirm) confirm->open();
    return false;
  }
  confirm->on_decision_btn_callback += bind(this, &TeamRaceEntry::onBossConfirmOK);
  confirm->on_back_btn_callback += bind(this, &TeamRaceEntry::onBossConfirmBack);
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->okButton()->click_callback += bind(this, &TeamRaceEntry::onDeckOK);
    decks->backButton()->click_callback += bind(this, &TeamRaceEntry::onDeckBack);
    decks->SetDravelLimit(DRAVEL_TYPE::NULL_);
  }
  startRoutine(open());
  return false;
}

Routine TeamRaceEntry::open() {
  TextureMgr::loadAsyncSceneBg(kBackground, kBackgroundObject, this);
  // Both must be over at the same check: the fade and the card manager's work.
  co_await until([] {
    return !ScreenEffectMgr::Instance()->isFade(Global::LAYER::FADE) && !cardMgr().is_busy();
  });
  openBossConfirm();
}

// Serves the first opening and the return from the deck; RaceSl reads the session flag anew each
// time.
void TeamRaceEntry::openBossConfirm() {
  slideStatus(true);
  m_page = PAGE::BossConfirm;
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::TeamRaceEntry, true);
  }
  if (const Ref<RaceSl> confirm = RaceSl::getInstance()) confirm->open();
}

void TeamRaceEntry::closeBossConfirm() {
  if (const Ref<RaceSl> confirm = RaceSl::getInstance()) confirm->close();
}

void TeamRaceEntry::openDeck() {
  m_page = PAGE::DeckSl;
  // Asks the lazy window for its instance without showing it; onDeckOK does the opening.
  m_btl_setup.use([](Ref<TeamRaceBattleSetup>) {});
  // Named with its class, since a plain openDeck() would call this override again without end.
  PvPSt::openDeck();
}

void TeamRaceEntry::onBossConfirmOK() {
  closeBossConfirm();
  openDeck();
}

void TeamRaceEntry::onBossConfirmBack() {
  closeBossConfirm();
  goToHome();
}

void TeamRaceEntry::onDeckOK() {
  if (m_is_matching) return;
  m_btl_setup.open();
}

void TeamRaceEntry::onDeckBack() {
  // The window may not exist yet, so it is tested before it is asked whether it is open.
  if (const Ref<TeamRaceBattleSetup> setup = m_btl_setup.get(); setup && setup->isOpen()) {
    setup->Close();
  }
  closeDeck();
  openBossConfirm();
}

// One press undoes one layer. With the rules' web page open over the race page, the first press
// closes the web page and the second goes home; on the deck page the card window goes before the
// deck. While matching runs or the manager is busy, the press is dropped.
void TeamRaceEntry::notifyBack() {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  if (m_is_matching || (race && race->is_busy())) return;
  if (m_page == PAGE::BossConfirm) {
    if (webMgr().is_open()) return webMgr().closeWeb();
    closeBossConfirm();
    return goToHome();
  }
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  if (info && info->isOpen()) return info->notifyBack();
  onDeckBack();
}

void TeamRaceEntry::notifyMatchingClick() {
  if (m_is_matching) return;
  startRoutine(matching());
}

// The entry on the game server, the race's room server, then the race room there. Only a room
// answer of 0 leads on: any other code has already closed the session.
Routine TeamRaceEntry::matching() {
  // Cleared again only when the entry reply fails, which leaves the player on the deck page to try
  // once more. The later failures go home with it still set, so nothing restarts behind their
  // dialog.
  m_is_matching = true;
  const Ref<TeamRaceMgr> race = TeamRaceMgr::Instance();
  const Pending<proto::CommonReceiveData> entered;
  race->teamRaceEntrySend([resolve = entered.resolver()](const proto::CommonReceiveData& cmn) {
    resolve(cmn);
    return false;
  });
  const proto::CommonReceiveData cmn_data = co_await entered;
  if (checkProtoStartError(&cmn_data)) {
    m_is_matching = false;
    co_return;
  }
  const Pending<bool> connected;
  race->connectBtlSVSend(connected.resolver(), false);
  if (!co_await connected) co_return failHome(entryText(kConnectFailedText));

  const Pending<std::pair<int32_t, std::string>> answered;
  // Serves both room requests; code and text travel as a pair because a Pending carries one value.
  const auto answer = [resolve = answered.resolver()](int32_t code, const std::string& text) {
    resolve(std::pair{code, text});
  };
  race->play_mode() == TeamRaceMgr::PLAY_MODE::ROOM_ENTER ? race->roomEnterBtlSVSend(answer)
                                                          : race->roomCreateBtlSVSend(answer);
  const auto [res_code, res_str] = co_await answered;
  if (res_code != 0) co_return failHome(res_str);
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Close();
  sceneMgr().setNextSceneID(SCENE_TEAMRACE_MATCHING);
}

void TeamRaceEntry::failHome(std::string message) {
  DialogMgr::Instance()->openErrorDialog(std::move(message), bind(this, &PvPSt::closeErrDialog));
}

// The old routine is stopped first, so that a single one is waiting; two would use up the shared
// count of tries twice as fast.
void TeamRaceEntry::startScheduleUpdateRoutine() {
  m_schedule_upd_routine.stop();
  m_schedule_upd_routine = startRoutine(scheduleUpdate());
}

// Each second the race is asked for again, until a reply finds it settled; after thirty tries
// the player goes home.
Routine TeamRaceEntry::scheduleUpdate() {
  co_await waitSeconds(1);
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  if (!race) co_return;
  // One pass sends at most one request. The reply sets the schedule again, and
  // RaceSl::notifyUpdateSchedule starts the next pass if that reports a change. Counting from 0,
  // passes 1 to 29 ask and the thirtieth opens the dialog instead.
  if (++race->mp_show_cnt >= kScheduleTries) {
    co_return DialogMgr::Instance()->openErrorDialog(entryText(kScheduleFailedText),
                                                     [](Ref<SceneObject> window) {
                                                       DialogMgr::onErrorDialogClose(window);
                                                       sceneMgr().setNextSceneID(SCENE_HOME);
                                                     });
  }
  race->teamraceShowSend(bind(this, &TeamRaceEntry::onTeamRaceShowReceive));
}

// Only the matching room goes on with the race; leaving by the menu, or after the schedule could
// not be had, ends it as going home does.
void TeamRaceEntry::onDestroyed() {
  m_schedule_upd_routine.stop();
  const SCENE_ID next = sceneMgr().next_scene_id();
  // The entry scene itself is exempt as well, so loading it anew keeps the race.
  if (next != SCENE_TEAMRACE_MATCHING && next != SCENE_TEAMRACE_ENTRY) release();
  TPvPStSingleton<TeamRaceEntry>::onDestroyed();
}
