/*
 * Picks the policy object for a battle mode and supplies the behaviour that policies share:
 * reconnect dialogs, belts, the continue window and the hand-over of card play to the rules
 * plugin. create attaches the presentation, and initialize belongs after it, because script
 * folders are registered through that presentation. Windows load asynchronously and fill their
 * fields on arrival, so the open and close methods test the field and do nothing while it is
 * empty. Card play is either sent at once or left to a callback that runs when the commander
 * panels finish animating.
 */
#include "battle/direction/battle_direction_extend_base.h"

#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_pvp.h"
#include "battle/direction/battle_direction_extend_pvp_online.h"
#include "battle/direction/battle_direction_extend_solo.h"
#include "battle/direction/battle_direction_extend_team.h"
#include "battle/direction/battle_direction_extend_team_race.h"
#include "battle/hud/belts/info_belt.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/info_belt_dravel_change.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/battle_scene.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"

namespace battle {
namespace {

using Mode = BATTLE5_MODE;
using MainId = StrTable::MAIN_ID;

constexpr float kComebackExecZ = -191;
constexpr float kComebackWaitZ = 9;
constexpr float kContinueZ = -150;

// A window of the policy is made once, hidden, and kept only while the policy lives.
template <class T>
void createWindow(std::string_view asset, std::string_view object_name, float z,
                  Callback<void(Ref<T>)> set_up, Ref<Object> owner) {
  // The name is copied into a std::string because the callback may run after the text behind the
  // string_view is gone.
  const auto made = [object_name = std::string(object_name), z, set_up](Ref<SceneObject> obj) {
    if (!obj) return;
    const Ref<T> window = obj->getComponentInChildren<T>(Search::All);
    if (!window) return;
    obj->set_name(object_name);
    obj->setLocalZ(z);
    obj->setActive(false);
    set_up(window);
  };
  UIMgr::create2DAsync(asset, {Global::ANCHOR::C, Global::LAYER::N_TOP}, made, owner);
}

}  // namespace

Ptr<BattleDirectionExtendBase> BattleDirectionExtendBase::create(
    BATTLE5_MODE mode, Ref<BattleDirectionBase> direction) {
  Ptr<BattleDirectionExtendBase> policy;
  switch (mode) {
    case Mode::EXPLORE:
    case Mode::ALCHEMIST: policy = makePtr<BattleDirectionExtendSolo>(); break;
    case Mode::STORY:
    case Mode::STORY_ALCHEMIST: policy = makePtr<BattleDirectionExtendStory>(); break;
    case Mode::TEAMBATTLE: policy = makePtr<BattleDirectionExtendTeam>(); break;
    case Mode::TEAMRACE: policy = makePtr<BattleDirectionExtendTeamRace>(); break;
    case Mode::PVP: policy = makePtr<BattleDirectionExtendPvP>(); break;
    case Mode::PVP_ONLINE: policy = makePtr<BattleDirectionExtendPvPOnline>(); break;
    default: return nullptr;
  }
  // The link is set after construction, so a policy's constructor must not rely on m_direction:
  // until this line step() gives NONE and insertHeadPath does nothing.
  policy->m_direction = std::move(direction);
  return policy;
}

bool BattleDirectionExtendBase::initialize() {
  m_is_comeback_wait = false;
  // A virtual hook, empty in this base. An override that calls insertHeadPath needs the direction
  // that create has set.
  registHeadPath();
  return true;
}

void BattleDirectionExtendBase::notifyComebackResult() {
  // The flag records the wait even if the dialog has not loaded yet and openComebackWait has
  // nothing to show.
  m_is_comeback_wait = true;
  openComebackWait();
}

void BattleDirectionExtendBase::notifyRoomComeback() {
  m_is_comeback_wait = false;
  closeComebackWait();
}

// Ends the wait just as notifyRoomComeback does; a mode that must tell failure from success has to
// override one of them.
void BattleDirectionExtendBase::notifyComebackFailed() {
  m_is_comeback_wait = false;
  closeComebackWait();
}

void BattleDirectionExtendBase::openInfoBelt() {
  if (m_infobelt) m_infobelt->Open();
}

void BattleDirectionExtendBase::closeInfoBelt() {
  if (m_infobelt) m_infobelt->Close();
}

void BattleDirectionExtendBase::createInfoBelt() {
  // The field is filled only when the load ends, so openInfoBelt has no effect before then.
  if (m_infobelt) return;
  UIMgr::create2DAsync(
      "Battle_InfoBelt", {Global::ANCHOR::C, Global::LAYER::N_TOP},
      bind(this,
           [this](Ref<SceneObject> obj) {
             const auto belt =
                 obj ? obj->getComponentInChildren<ui::battle::InfoBelt>(Search::All) : nullptr;
             if (!belt || m_infobelt) return;
             m_infobelt = belt;
             obj->setActive(false);
             belt->setMsg(StrTable::getString(StrTable::MAIN_ID::BATTLE, 2, 0));
           }),
      this);
}

void BattleDirectionExtendBase::openComebackWait() {
  if (m_comebackwait_dialog) m_comebackwait_dialog->Open();
}

void BattleDirectionExtendBase::closeComebackWait() {
  if (m_comebackwait_dialog) m_comebackwait_dialog->Close();
}

// The catch-up's message takes the place of the reconnect's at once, without waiting for that
// one's clip: the two never stand together.
void BattleDirectionExtendBase::openComeback() {
  if (m_comebackwait_dialog) {
    m_comebackwait_dialog->Close();
    m_comebackwait_dialog->object()->setActive(false);
  }
  if (m_comeback_dialog) m_comeback_dialog->Open();
}

void BattleDirectionExtendBase::closeComeback() {
  if (m_comeback_dialog) m_comeback_dialog->Close();
}

void BattleDirectionExtendBase::openComebackExec() {
  const Ref<Battle> scene = Battle::getInstance();
  if (m_comebackexec_dialog && scene) {
    // The routine runs on the battle scene, and without a scene the request is dropped.
    // open8closeWait is static and holds its own reference to the window, so it needs nothing of
    // this policy while it waits.
    scene->startRoutine(open8closeWait(m_comebackexec_dialog, true));
  }
}

void BattleDirectionExtendBase::closeComebackExec() {
  const Ref<Battle> scene = Battle::getInstance();
  if (m_comebackexec_dialog && scene) {
    scene->startRoutine(open8closeWait(m_comebackexec_dialog, false));
  }
}

Routine BattleDirectionExtendBase::open8closeWait(Ref<ui::cmn::CmnWindow02> window, bool isOpen) {
  while (window && window->isMoving()) co_await nextFrame();
  // The loop also ends when the window disappears during the wait, hence the second test. A close
  // requested during the opening clip waits frame by frame until isMoving is false, and closes the
  // window then.
  if (!window) co_return;
  isOpen ? window->Open() : window->Close();
}

void BattleDirectionExtendBase::createContinueWindow(bool is_team_battle) {
  using ui::cmn::CmnWindowContinue;
  const CmnWindowContinue::MODE mode =
      is_team_battle ? CmnWindowContinue::MODE::TEAMBATTLE : CmnWindowContinue::MODE::SOLOBATTLE;
  // A window that stands already offers this battle's continue from now on.
  if (const auto window = CmnWindowContinue::getInstance()) return window->setMode(mode);
  // getInstance finds nothing while the first load is under way, so without this flag a second
  // call would request a second window.
  if (m_is_continue_loading) return;
  m_is_continue_loading = true;
  createWindow<CmnWindowContinue>("Cmn_WindowContinue", "ContinueWindow", kContinueZ,
                                  bind(this,
                                       [this, mode](Ref<CmnWindowContinue> window) {
                                         m_is_continue_loading = false;
                                         window->setMode(mode);
                                       }),
                                  this);
}

void BattleDirectionExtendBase::destroyContinueWindow() {
  // The window is looked up through its singleton, since no field of the policy holds it.
  if (const auto window = ui::cmn::CmnWindowContinue::getInstance()) destroy(window->object());
}

// Counts living commanders over the user slots, both ends included. With maximum HP of 500, 300
// and 0 and the second commander dead, alive is 1 and the result is false. Without a parameter
// manager the answer is false too.
bool BattleDirectionExtendBase::isMultipleMemberAlive() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  if (!params) return false;
  int32_t alive = 0;
  for (int32_t type = toInt(BATTLE5_MEMBER_TYPE::USER1); type <= Const::BATTLE5_USER_MAX; ++type) {
    const Ptr<MemberData> member = params->getMemberData(static_cast<BATTLE5_MEMBER_TYPE>(type));
    // A slot without a commander has no HP at all, and is nobody to switch to.
    if (member && member->battle_param.hp_max.param > 0 && !member->isDead()) ++alive;
  }
  return alive > 1;
}

void BattleDirectionExtendBase::insertHeadPath(std::string path) {
  if (m_direction) m_direction->insertHeadPath(std::move(path));
}

// Each field is tested on its own, so a repeated call requests just the windows whose fields are
// still empty. The actions are captured by value, since the buttons use them after this function
// has returned.
void BattleDirectionExtendBase::createComebackWindows(Action on_exec, Action on_cancel) {
  const auto text = [](int32_t main_id, int32_t sub_id, int32_t str_id) {
    return StrTable::getString(main_id, sub_id, str_id);
  };
  if (!m_comebackexec_dialog) {
    createWindow<ui::cmn::CmnWindow02>(
        "Cmn_Window02", "ComebackExecDialog", kComebackExecZ,
        bind(this,
             [this, text, on_exec, on_cancel](Ref<ui::cmn::CmnWindow02> window) {
               m_comebackexec_dialog = window;
               window->SetAutoClose(false);
               window->SetLeftButtonText(text(toInt(MainId::COMMON), 0, 0));
               window->SetRightButtonText(text(toInt(MainId::COMMON), 0, 10));
               window->SetTitleText(text(toInt(MainId::BATTLE), 1, 0));
               window->SetBodyText(text(toInt(MainId::BATTLE), 1, 1));
               window->onLeftButtonFunc += bind(this, [on_exec] { on_exec(); });
               window->onRightButtonFunc += bind(this, [on_cancel] { on_cancel(); });
               // Going back counts as the right button: both run on_cancel.
               window->notifyBackFunc += bind(this, [on_cancel] { on_cancel(); });
             }),
        this);
  }
  // The callback keeps a reference to field and runs later, so field must be a member of this
  // policy; a local variable would be gone by then. text and str_id are copied for the same
  // reason.
  const auto message = [this, text](Ref<ui::cmn::CmnWindow01>& field, int32_t str_id) {
    return bind(this, [&field, text, str_id](Ref<ui::cmn::CmnWindow01> window) {
      field = window;
      window->setMsg(text(toInt(MainId::BATTLE), 1, str_id));
    });
  };
  if (!m_comebackwait_dialog) {
    createWindow<ui::cmn::CmnWindow01>("Cmn_Window01", "ComebackWaitDialog", kComebackWaitZ,
                                       message(m_comebackwait_dialog, 2), this);
  }
  if (!m_comeback_dialog) {
    createWindow<ui::cmn::CmnWindow01>("Cmn_Window01", "ComebackDialog", kComebackWaitZ,
                                       message(m_comeback_dialog, 3), this);
  }
}

void BattleDirectionExtendBase::playCardsAfterPanels() {
  // At the input's end nothing is left to wait for, and the play goes out for the player's own
  // member type. Otherwise the panels' callback sends it; if no panel set exists, no callback is
  // registered and nothing is played. Without a direction step() is NONE, which takes the waiting
  // path.
  if (step() == STEP::USER_PHASE_INPUTEND) {
    BattlePluginMgr::Instance()->UserCardPlay(BattleDefs::getPlayerMemberType());
    return;
  }
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    panels->setAnimEndCallback(bind(this, &BattleDirectionExtendBase::dravelAnimationEndCallback));
  }
}

void BattleDirectionExtendBase::playCPUCardsAfterPanels() {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    panels->setAnimEndCallback(
        bind(this, &BattleDirectionExtendBase::dravelAnimationEndCallbackForCPUCardPlay));
  }
}

void BattleDirectionExtendBase::dravelAnimationEndCallback() {
  // The member type is read when the animations end, not when the callback was registered.
  BattlePluginMgr::Instance()->UserCardPlay(BattleDefs::getCardPlayMemberType());
}

void BattleDirectionExtendBase::dravelAnimationEndCallbackForCPUCardPlay() {
  BattlePluginMgr::Instance()->CPUCardPlay();
}

void BattleDirectionExtendBase::release() {
  if (m_infobelt_dravel) destroy(m_infobelt_dravel->object());
  destroyContinueWindow();
}

// It stands under the enemies' gauges and the conditions beneath them, over their heads, between
// the team-mates' panels and the buttons, and clear of the cards and of a held card's skill panel.
void BattleDirectionExtendBase::createDravelBelt() {
  constexpr float kDravelBeltY = 166;
  if (m_infobelt_dravel) return;
  UIMgr::create2DAsync(
      "Battle_InfoBelt02", {Global::ANCHOR::C, Global::LAYER::N},
      bind(this,
           [this](Ref<SceneObject> obj) {
             m_infobelt_dravel =
                 UIMgr::componentOf<ui::battle::InfoBeltDravelChange>(obj, "Battle_InfoBelt02");
             // A failed load leaves the field null, so a later call can try again. Unlike the
             // synchro-wait belt, this one is not deactivated after loading.
             if (!m_infobelt_dravel) return;
             obj->set_localPosition({0, kDravelBeltY, 0});
             m_infobelt_dravel->setMsg(StrTable::getString(StrTable::MAIN_ID::PVP, 50, 2));
           }),
      this);
}

}  // namespace battle
