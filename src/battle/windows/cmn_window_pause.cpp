#include "battle/windows/cmn_window_pause.h"

#include "app/core/app.h"
#include "app/session/game_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "raid/manager/team_bt_mgr.h"
#include "script/scriptor_mgr.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/pictures/character_images.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowPause);
REGISTER_COMPONENT(CmnWindowHint);
REGISTER_COMPONENT(CmnWindowRetire);
REGISTER_COMPONENT(CmnWindowRetireListItem);

namespace {

constexpr int32_t kNaviSize = 80;
const Placement kCentre = CmnWindowPause::windowPlacement();
// Added to the game's time scale while a solo battle is given up.
constexpr float kRetireTimescaleBoost = 1.0f;

void pauseScripts(bool is_pause) {
  if (const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance()) scripts->pause(is_pause);
}

// Opens the retire window in the mode of the pause that led to it, making it the first time.
void openRetire(CmnWindowPause::MODE mode, Ref<Object> owner) {
  const auto open = [mode](Ref<CmnWindowRetire> window) {
    window->setMode(mode);
    window->Open();
  };
  if (const Ref<CmnWindowRetire> window = CmnWindowRetire::Instance()) return open(window);
  UIMgr::create2DAsync(
      "Cmn_WindowRetire", kCentre,
      [open](Ref<SceneObject> obj) {
        if (const auto window = UIMgr::componentOf<CmnWindowRetire>(obj, "Cmn_WindowRetire")) {
          return open(window);
        }
        // The pause closed to hand over with the clock stopped: without the window it comes back,
        // or the battle would stand still with nothing to touch.
        if (const Ref<CmnWindowPause> pause = CmnWindowPause::Instance()) pause->Open();
      },
      owner);
}

}  // namespace

// Pause.

bool CmnWindowPause::DoInitialize() {
  m_instance = this;
  object()->setActive(false);
  ChallengeHost::reopen_pause_window = bind(this, [this] { Open(); });
  return true;
}

void CmnWindowPause::DoDestroy() {
  if (const Ref<CmnWindowRetire> retire = CmnWindowRetire::Instance()) destroy(retire->object());
  if (const auto challenges = CmnChallengeConfirmWindow::Instance()) {
    destroy(challenges->object());
  }
  if (m_instance.get() == this) m_instance = nullptr;
}

void CmnWindowPause::DoOpen() {
  m_is_timescale_guard = false;
  updateDisplay();
}

void CmnWindowPause::OnOpened() {
  if (m_mode != MODE::SOLOBATTLE) return;
  const Ref<App> app = App::Instance();
  // Coming back from the retire window keeps the scales of the first stop.
  if (!std::exchange(m_is_timescale_protect, true)) {
    m_timescale_system = Time::scale();
    m_timescale_game = app->base_timescale_game();
  }
  Time::set_scale(0);
  app->set_timescale_game(1);
  pauseScripts(true);
}

void CmnWindowPause::DoClose() {
  if (m_mode != MODE::SOLOBATTLE || m_is_timescale_guard) return;
  restoreTimescale();
}

void CmnWindowPause::restoreTimescale() {
  m_is_timescale_protect = false;
  Time::set_scale(m_timescale_system);
  App::Instance()->set_timescale_game(m_timescale_game);
  pauseScripts(false);
}

int32_t CmnWindowPause::getEventIndex() {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  return battles ? battles->_progress() + 1 : 1;
}

int32_t CmnWindowPause::getEventMax() {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  return battles ? battles->_progress_max() : 1;
}

// The stage, the boss and the battle's progress come with the team battle's manager; without it
// the window shows none of them.
void CmnWindowPause::updateDisplay() {
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  if (!raids) return;
  // A tower boss shows its floor's rank and number; any other its group's name.
  const auto& boss = raids->mp_select_boss_info;
  const auto floor = raids->GetTowerFloorInfoFromBossID(raids->mp_select_bossid);
  const auto rank = raids->GetTowerRankInfoFromBossID(raids->mp_select_bossid);
  if (raids->mp_boss_type == TeamBtMgr::BOSS_TYPE::TOWER && floor && rank) {
    m_floor_lbl->set_text(rank->rank_name + " " + (boss ? boss->difficulty : std::string()));
    m_stage_lbl->set_text(StrTable::format(StrTable::TOWER_QUEST, 0, 5, floor->floor));
  } else {
    if (raids->mp_select_boss_group) m_stage_lbl->set_text(raids->mp_select_boss_group->name);
    if (boss) m_floor_lbl->set_text(boss->difficulty);
  }
  m_evnum_l_lbl->set_text(fmt::format("{}", getEventIndex()));
  m_evnum_r_lbl->set_text(fmt::format("{}", getEventMax()));
  m_evnum_slash_lbl->object()->setActive(true);
}

void CmnWindowPause::onRetireClick() {
  m_is_timescale_guard = true;
  Close();
  openRetire(m_mode, this);
}

// Hint.

void CmnWindowHint::onCreate() {
  def_retire_pos = m_retire_btn->localPosition();
  def_challenge_pos = m_challenge_btn->localPosition();
  CmnWindowPause::onCreate();
}

void CmnWindowHint::updateDisplay() {
  CmnWindowPause::updateDisplay();
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  const auto& boss = raids ? raids->mp_select_boss_info : std::nullopt;
  if (m_hint_lbl) {
    m_hint_lbl->set_text(boss ? StrTable::BattleHintAutoColor(StrTable::convTag(boss->hint))
                              : std::string());
  }
  if (m_turn_lbl) {
    const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
    m_turn_lbl->set_text(fmt::format("{}", params ? params->turn : 0));
  }
  // A boss that carries a list of challenges, even an empty one, offers them.
  if (boss && boss->challenge) {
    m_challenge_btn->setActive(true);
    m_retire_btn->set_localPosition(def_retire_pos);
    m_challenge_btn->set_localPosition(def_challenge_pos);
    return;
  }
  m_challenge_btn->setActive(false);
  const float x = def_retire_pos.x + (def_retire_pos.x - def_challenge_pos.x) * -0.5f;
  m_retire_btn->set_localPosition({x, def_retire_pos.y, def_retire_pos.z});
}

// The clock stays stopped while the challenges are asked for and shown. When they cannot be, the
// hint window stays open, and closing it must start the clock again: the guard goes.
void CmnWindowHint::onChallengeConfirmClick() {
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  if (!raids || !raids->mp_select_boss_info) return;
  guardTimescale();
  raids->ChallengeShowSend(raids->mp_select_boss_info->bossid,
                           bind(this, [this](const proto::CommonReceiveData& cmndata) {
                             const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
                             if (!cmndata.ok()) {
                               clearTimescaleGuard();
                               return DialogMgr::Instance()->openErrorDialogDefault(
                                   cmndata, ERROR_DIALOG_CB::CLOSE);
                             }
                             const auto& shown = raids ? raids->mp_challenge_show_data : nullptr;
                             if (!shown) return clearTimescaleGuard();
                             if (CmnChallengeConfirmWindow::Instance())
                               return OnOpenChallengeConfirmWindow();
                             UIMgr::create2DAsync("Cmn_ChallengeConfirmWindow", kCentre,
                                                  bind(this,
                                                       [this](Ref<SceneObject> obj) {
                                                         if (!obj) return clearTimescaleGuard();
                                                         OnOpenChallengeConfirmWindow();
                                                       }),
                                                  this);
                           }));
}

void CmnWindowHint::OnOpenChallengeConfirmWindow() {
  const auto challenges = CmnChallengeConfirmWindow::Instance();
  if (!challenges) return clearTimescaleGuard();
  Close();
  challenges->object()->setActive(true);
  challenges->Open();
}

// Retire.

bool CmnWindowRetire::DoInitialize() {
  m_instance = this;
  object()->setActive(false);
  return true;
}

void CmnWindowRetire::DoDestroy() {
  if (m_instance.get() == this) m_instance = nullptr;
}

void CmnWindowRetire::DoOpen() {
  m_is_open_pauseui = true;
  m_navi_img->initialize(kNaviSize);
  if (const auto& user = gameMgr().user_info()) m_navi_img->setDataFromID(user->navi_type);
  updateItemList();
}

void CmnWindowRetire::DoClose() {
  if (!m_is_open_pauseui) return;
  if (const Ref<CmnWindowPause> pause = CmnWindowPause::Instance()) pause->Open();
}

void CmnWindowRetire::onRetireClick() {
  m_is_open_pauseui = false;
  Close();
  // The clock runs again, faster than the battle's own pace, for the way out.
  if (m_mode == MODE::SOLOBATTLE) {
    const Ref<App> app = App::Instance();
    Time::set_scale(app->timescale_game() + kRetireTimescaleBoost);
    app->set_timescale_game(1);
    pauseScripts(false);
  }
  if (const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance()) battles->retire();
}

std::span<const proto::RewardInfo> CmnWindowRetireListItem::drops() const {
  const Ref<CmnWindowRetire> window = CmnWindowRetire::Instance();
  return window ? std::span(window->rewardinfo_list()) : std::span<const proto::RewardInfo>();
}

}  // namespace ui::cmn
