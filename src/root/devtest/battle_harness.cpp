#include "app/core/app.h"
#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "engine/widgets/label.h"
#include "net/login_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/tables/story_battle_table.h"
#include "story/playback/story_mgr.h"

// Starts a battle of any set-up against the sandbox, for the modes whose screens lead to none yet:
// its mode, its continues, its foes, whether team-mates fight beside the player, whether it is
// a tutorial, and whether it is staged flat or with models on the field. The alchemist's mode
// calls summons into the party's free places.
//
// The battles are real ones, as the server knows them. A raid's mode starts a solo raid of one
// of the server's bosses, as the boss list does, and fights its waves; its end is the raid's.
// A story battle sends nothing of its own, so the story mode fights the waves chosen here, and
// its tutorial is the tutorial battle of the story table, whose talks the battle events hold.
class test_battle : public SceneBaseBehaviour {
 private:
  using Mode = BATTLE5_MODE;
  using Continue = battle::CONTINUE_MODE;
  using Teams = TeamBtMgr;

  static constexpr std::array kModes = {Mode::EXPLORE, Mode::STORY, Mode::ALCHEMIST};
  static constexpr std::array kContinues = {Continue::FREE, Continue::COIN, Continue::ROOKIE,
                                            Continue::NONE};
  // The parties of a story battle's waves, one after the other.
  static constexpr std::array kParties = {101, 202, 101};
  // The bosses that a raid's mode may start: of two and of three waves, all of them continued.
  static constexpr std::array kExploreBosses = {11, 12};
  static constexpr std::array kAlchemistBosses = {61, 62};
  // The story table's tutorial battle.
  static constexpr int32_t kTutorialBattle = 90900004;

  void registAddScenes() override {}

  Routine PreStart() override {
    App::Instance()->initializeAssets();
    LoginMgr::Instance()->login(bind(this, &test_battle::onLogin), true);
    co_await nextFrame();
  }

  void onLogin(int32_t res_code) {
    if (res_code < 0) return m_report->set_text("The login failed");
    gameMgr().HomeShowSend();
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    // The story table, for its tutorial battle, and the boss lists, as the raid screens ask for
    // them.
    StoryBattleDataContainer::Instance()->initialize();
    Teams::Instance()->Initialize(Teams::PLAY_MODE::SOLO);
    Teams::Instance()->TeamBattleSoloShowSend(
        bind(this, [this](const Teams::Envelope&) { show(); }), DRAVEL_TYPE::NULL_);
  }

  void notifyUpdateDisplay() override { show(); }

  Mode mode() const { return kModes.at(m_mode); }
  bool isRaid() const { return mode() != Mode::STORY; }
  int32_t bossId() const {
    return mode() == Mode::ALCHEMIST ? kAlchemistBosses.at(m_raid % kAlchemistBosses.size())
                                     : kExploreBosses.at(m_raid % kExploreBosses.size());
  }

  void onMode() {
    m_mode = (m_mode + 1) % kModes.size();
    show();
  }
  void onContinue() {
    m_continue = (m_continue + 1) % kContinues.size();
    show();
  }
  void onWaves() {
    if (isRaid()) {
      m_raid = (m_raid + 1) % kExploreBosses.size();
    } else {
      m_waves = m_waves % kParties.size() + 1;
    }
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
  void onField() {
    m_is_field = !m_is_field;
    show();
  }

  void onStart() {
    if (m_is_starting) return;
    if (!cardMgr().select_deck()) return m_report->set_text("The decks have not arrived yet");
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    // The battle is no story's, whatever story was read last.
    stories->mode = StoryMgr::MODE::NONE;
    stories->btl_csvdata = nullptr;
    if (isRaid()) return startRaid();
    battle::BattleSetup setup{.mode = Mode::STORY, .is_2d = !m_is_field};
    if (m_is_tutorial) {
      stories->btl_csvdata =
          StoryBattleDataContainer::Instance()->getStoryBattleCsvData(kTutorialBattle);
      if (!stories->btl_csvdata) return m_report->set_text("The story table has no tutorial");
      setup = stories->battleSetup(Mode::STORY, !m_is_field);
    } else {
      for (size_t i = 0; i < m_waves; ++i) {
        setup.waves.push_back({.enemy_party_id = kParties.at(i)});
      }
    }
    begin(std::move(setup));
  }

  // The raid's start, as the boss list sends it: the boss chosen, and the player's deck.
  void startRaid() {
    const Ref<Teams> teams = Teams::Instance();
    teams->mp_play_mode =
        mode() == Mode::ALCHEMIST ? Teams::PLAY_MODE::ALCHEMIST : Teams::PLAY_MODE::SOLO;
    if (!teams->SetBossData(bossId())) {
      return m_report->set_text(fmt::format("The server lists no boss {}", bossId()));
    }
    teams->mp_select_bossid = bossId();
    const Ptr<proto::DeckInfo> deck = mode() == Mode::ALCHEMIST
                                          ? cardMgr().GetActiveDeckInfo(DRAVEL_TYPE::ALCHEMIST)
                                          : cardMgr().select_deck();
    if (!deck) return m_report->set_text("There is no deck for this mode");
    m_is_starting = true;
    m_report->set_text("");
    teams->TeamBattleSoloStartSend(deck->dravel_type, deck->idx,
                                   bind(this, &test_battle::onRaidStarted));
  }

  void onRaidStarted(const Teams::Envelope& cmndata) {
    m_is_starting = false;
    // The server's refusal says why, as the boss list would have told the player before.
    if (!cmndata.ok()) {
      return m_report->set_text(cmndata.res_str.empty() ? "The raid did not start"
                                                        : cmndata.res_str);
    }
    const Ref<Teams> teams = Teams::Instance();
    battle::BattleSetup setup = teams->battleSetup(!m_is_field);
    // An alchemist's battle is fought with the alchemist's deck, whose summons it calls.
    if (setup.mode == Mode::ALCHEMIST) {
      setup.decks = {cardMgr().GetActiveDeckInfo(DRAVEL_TYPE::ALCHEMIST)};
    }
    // Free continues are offered as a raid's start reply offers them, up to the player's level.
    const Ptr<proto::UserInfo>& user = gameMgr().user_info();
    teams->mp_is_unlimited_free_continue = kContinues.at(m_continue) == Continue::FREE;
    teams->mp_unlimited_free_continue_lv =
        teams->mp_is_unlimited_free_continue && user ? user->lv : 0;
    begin(std::move(setup));
  }

  // What the developer chose beside the battle's own set-up. A raid's paid continues are its
  // rookie ones while the server grants them, as the raid's own flow counts them.
  void begin(battle::BattleSetup setup) {
    const Continue chosen = kContinues.at(m_continue);
    setup.seed = m_seed;
    setup.cost_initial = 4;
    setup.continue_mode = isRaid() && chosen == Continue::ROOKIE ? Continue::COIN : chosen;
    setup.is_alone = m_is_alone;
    setup.is_tutorial = setup.is_tutorial || m_is_tutorial;
    setup.origin = SCENE_HOME;
    const Mode battle_mode = setup.mode;
    battle::prepareBattle(std::move(setup));
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(battle_mode), .page_data = !m_is_field});
  }

  std::string raidName() const {
    const Ref<Teams> teams = Teams::getInstance();
    const auto tab =
        mode() == Mode::ALCHEMIST ? Teams::BOSS_TYPE::ALCHEMIST : Teams::BOSS_TYPE::NORMAL;
    if (teams) {
      for (const TeamBtBossData& entry : teams->bossList(tab)) {
        for (const proto::TeamBattleBossInfo& boss : entry.mp_group_info.bosses) {
          if (boss.bossid == bossId()) {
            return fmt::format("{} ({})", entry.mp_group_info.name, boss.difficulty);
          }
        }
      }
    }
    return fmt::format("boss {}", bossId());
  }

  void show() {
    m_mode_lbl->set_text(fmt::format("Mode: {}", enumName(mode())));
    m_continue_lbl->set_text(fmt::format("Continue: {}", enumName(kContinues.at(m_continue))));
    m_waves_lbl->set_text(isRaid() ? fmt::format("Raid: {}", raidName())
                                   : fmt::format("Waves: {}", m_waves));
    m_allies_lbl->set_text(m_is_alone ? "Team-mates: off" : "Team-mates: on");
    m_tutorial_lbl->set_text(m_is_tutorial ? "Tutorial: on" : "Tutorial: off");
    m_field_lbl->set_text(m_is_field ? "Staging: on the field" : "Staging: flat");
  }

  size_t m_mode = 0;
  size_t m_continue = 0;
  size_t m_waves = 1;
  size_t m_raid = 0;
  bool m_is_alone = false;
  bool m_is_tutorial = false;
  bool m_is_field = false;
  bool m_is_starting = false;
  int32_t m_seed = 77;
  Ref<Label> m_mode_lbl, m_continue_lbl, m_waves_lbl, m_allies_lbl, m_tutorial_lbl, m_field_lbl,
      m_report;
  COMPONENT(test_battle, SceneBaseBehaviour,
            BIND(m_seed, m_mode_lbl, m_continue_lbl, m_waves_lbl, m_allies_lbl, m_tutorial_lbl,
                 m_field_lbl, m_report),
            HANDLERS(onMode, onContinue, onWaves, onAllies, onTutorial, onField, onStart));
};

REGISTER_COMPONENT(test_battle);
