#include "app/core/app.h"
#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "engine/widgets/label.h"
#include "net/login_mgr.h"
#include "raid/manager/team_bt_mgr.h"

// Starts a battle of any set-up against the sandbox, for the modes whose screens lead to none yet:
// its mode, its continues, its waves, whether team-mates fight beside the player, whether it is
// a tutorial, whether the input runs against the clock of a battle with other players, with a
// turn limit, and whether it is staged flat or with models on the field. The alchemist's mode
// calls summons into the party's free places.
class test_battle : public SceneBaseBehaviour {
 private:
  using Mode = BATTLE5_MODE;
  using Continue = battle::CONTINUE_MODE;

  static constexpr std::array kModes = {Mode::EXPLORE, Mode::STORY, Mode::ALCHEMIST};
  static constexpr std::array kContinues = {Continue::FREE, Continue::COIN, Continue::ROOKIE,
                                            Continue::NONE};
  // The parties of the waves, one after the other.
  static constexpr std::array kParties = {101, 202, 101};
  // The turn limit of a battle against the clock.
  static constexpr int32_t kClockTurns = 6;

  void registAddScenes() override {}

  Routine PreStart() override {
    App::Instance()->initializeAssets();
    LoginMgr::Instance()->login(bind(this, &test_battle::onLogin));
    co_await nextFrame();
  }

  void onLogin(int32_t res_code) {
    if (res_code < 0) return m_report->set_text("The login failed");
    gameMgr().HomeShowSend();
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  }

  void notifyUpdateDisplay() override { show(); }

  void onMode() {
    m_mode = (m_mode + 1) % kModes.size();
    show();
  }
  void onContinue() {
    m_continue = (m_continue + 1) % kContinues.size();
    show();
  }
  void onWaves() {
    m_waves = m_waves % kParties.size() + 1;
    show();
  }
  void onAllies() {
    m_is_alone = !m_is_alone;
    show();
  }
  void onTutorial() {
    m_is_tutorial = !m_is_tutorial;
    show();
  }
  void onClock() {
    m_is_timed = !m_is_timed;
    show();
  }
  void onField() {
    m_is_field = !m_is_field;
    show();
  }

  void onStart() {
    if (!cardMgr().select_deck()) return m_report->set_text("The decks have not arrived yet");
    battle::BattleSetup setup{
        .mode = kModes.at(m_mode), .is_2d = !m_is_field, .seed = m_seed, .cost_initial = 4};
    for (size_t i = 0; i < m_waves; ++i) setup.waves.push_back({.enemy_party_id = kParties.at(i)});
    setup.continue_mode = kContinues.at(m_continue);
    setup.is_alone = m_is_alone;
    setup.is_tutorial = m_is_tutorial;
    setup.is_input_timed = m_is_timed;
    if (m_is_timed) setup.max_turn = kClockTurns;
    setup.origin = SCENE_HOME;
    // An alchemist's battle is fought with the alchemist's deck, whose summons it calls.
    if (setup.mode == Mode::ALCHEMIST) {
      setup.decks = {cardMgr().GetActiveDeckInfo(DRAVEL_TYPE::ALCHEMIST)};
    }
    // The raid's manager answers the continues, as it does for a raid. Free continues are offered
    // as a raid's start reply offers them, up to the player's level.
    const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
    const Ptr<proto::UserInfo>& user = gameMgr().user_info();
    teams->mp_is_unlimited_free_continue = setup.continue_mode == Continue::FREE;
    teams->mp_unlimited_free_continue_lv =
        teams->mp_is_unlimited_free_continue && user ? user->lv : 0;
    battle::prepareBattle(std::move(setup));
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(kModes.at(m_mode)), .page_data = !m_is_field});
  }

  void show() {
    m_mode_lbl->set_text(fmt::format("Mode: {}", enumName(kModes.at(m_mode))));
    m_continue_lbl->set_text(fmt::format("Continue: {}", enumName(kContinues.at(m_continue))));
    m_waves_lbl->set_text(fmt::format("Waves: {}", m_waves));
    m_allies_lbl->set_text(m_is_alone ? "Team-mates: off" : "Team-mates: on");
    m_tutorial_lbl->set_text(m_is_tutorial ? "Tutorial: on" : "Tutorial: off");
    m_clock_lbl->set_text(m_is_timed ? fmt::format("Clock: {} turns", kClockTurns) : "Clock: off");
    m_field_lbl->set_text(m_is_field ? "Staging: on the field" : "Staging: flat");
  }

  size_t m_mode = 0;
  size_t m_continue = 0;
  size_t m_waves = 1;
  bool m_is_alone = false;
  bool m_is_tutorial = false;
  bool m_is_timed = false;
  bool m_is_field = false;
  int32_t m_seed = 77;
  Ref<Label> m_mode_lbl, m_continue_lbl, m_waves_lbl, m_allies_lbl, m_tutorial_lbl, m_clock_lbl,
      m_field_lbl, m_report;
  COMPONENT(test_battle, SceneBaseBehaviour,
            BIND(m_seed, m_mode_lbl, m_continue_lbl, m_waves_lbl, m_allies_lbl, m_tutorial_lbl,
                 m_clock_lbl, m_field_lbl, m_report),
            HANDLERS(onMode, onContinue, onWaves, onAllies, onTutorial, onClock, onField, onStart));
};

REGISTER_COMPONENT(test_battle);
