/*
 * Runs the waiting room of a team battle, from the placing of its stage to the departure for the
 * battle or the way back. PostStart loads the placement and then the map, and only after that does
 * SetState(Enter) slide the parts in and show the members that the session holds. Server notices
 * and button presses then move the state through SetState, which does nothing unless both
 * TeamBtMgr and BattlesvMgr exist. Model changes wait in m_model_anim_list, which UpdateMember
 * works off frame by frame; once it is empty, Ready tells the server that loading is finished.
 */
#include "raid/rooms/team_room.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/belts/info_belt.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/map_loader.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "fx/game/effect_mgr.h"
#include "home/chat/battle_chat.h"
#include "models/chr_loader.h"
#include "models/motion/model_control_base.h"
#include "quest/stage/stage_mgr.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(TeamRoom);

namespace {

using Member = room::Member;
using STATE = TeamRoom::STATE;
using IN_OUT = TeamRoom::ModelInOut::IN_OUT;

constexpr std::string_view kPlacement = "placement_room";
constexpr std::string_view kMatchingInFx = "ef_Btl_3D_MatchingIn";
constexpr std::string_view kMatchingOutFx = "ef_Btl_3D_MatchingOut";
constexpr std::string_view kChallengeTemplate = "Cmn_ChallengeConfirmWindow";
constexpr std::string_view kInfoBeltTemplate = "Battle_InfoBelt";
// The least time between a member's message and the moment its model is shown or removed, so that
// the effect can cover the change.
constexpr double kModelDelay = 0.4;
constexpr int32_t kRoomTexts = 10;
constexpr int32_t kLeaveText = 10;
constexpr int32_t kLeaveTitle = 11;
constexpr int32_t kResetText = 12;
constexpr int32_t kDeletedText = 20;
// onCreate binds these lists and onDestroyed unbinds them, so both must walk the same set.
constexpr CPK_FILE_TYPE kVoices[] = {CPK_FILE_TYPE::CARD_VOICE, CPK_FILE_TYPE::BATTLE_VOICE,
                                     CPK_FILE_TYPE::CHAT_VOICE};
// The length of this list also sizes the seat order in SetupMember.
constexpr Member kSeats[] = {Member::USER1, Member::USER2, Member::USER3, Member::USER4};

std::string roomText(int32_t id) { return StrTable::format(StrTable::TEAM_BATTLE, kRoomTexts, id); }
std::string commonText(int32_t id) { return StrTable::format(StrTable::COMMON, 0, id); }

Ref<battle::BattleFieldSetter> fieldSetter() { return battle::BattleFieldSetter::instance(); }

void openPart(const Ref<UI_InOutObject>& part) {
  // Opening a part that is already open is skipped, so callers may ask for it in any state of the
  // room.
  if (part && !part->is_open) part->Open();
}

void closePart(const Ref<UI_InOutObject>& part) {
  if (part && part->is_open) part->Close();
}

// The room of a guest is the first boss of the room record's group.
std::optional<proto::TeamBattleBossInfo> roomBoss(const TeamBtMgr& teams, bool is_host) {
  if (is_host) return teams.mp_select_boss_info;
  const auto& room = teams.mp_select_room_info;
  // With no boss to name, enter() leaves the challenge button closed.
  if (!room || room->boss_group.bosses.empty()) return std::nullopt;
  return room->boss_group.bosses.front();
}

// Where the player goes on leaving: back to the flow that they came from.
SCENE_ID exitScene() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  // A running stage wins over the play mode: with a StageMgr alive even a ROOM_CREATE room returns
  // to the stage start.
  if (StageMgr::getInstance()) return SCENE_STAGE_START;
  if (!teams) return SCENE_HOME;
  switch (teams->mp_play_mode) {
    case TeamBtMgr::PLAY_MODE::ROOM_CREATE: return SCENE_TEAM_START_MAKE;
    case TeamBtMgr::PLAY_MODE::ROOM_ENTER: return SCENE_TEAM_START_SEARCH;
    // No flow of rooms to go back to: home, rather than a room with nothing left in it.
    default: return SCENE_HOME;
  }
}

}  // namespace

// Creation and start.

void TeamRoom::onCreate() {
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const CPK_FILE_TYPE voice : kVoices) {
      sound->bindCpks(CPKMgr::Instance()->getCpkFileNameList(voice));
    }
  }
  m_number = 0;
  TSceneBaseBehaviourSingleton<TeamRoom>::onCreate();
}

void TeamRoom::registAddScenes() {
  TSceneBaseBehaviourSingleton<TeamRoom>::registAddScenes();
  for (const std::string_view name : {"Party", "GetItem"}) {
    // These two scenes are added only if they are among the resources; the chat scene below is
    // added without a check.
    if (Resources::contains(fmt::format("scenes/{}", name))) m_addscene_list.emplace_back(name);
  }
  m_addscene_list.emplace_back("Chat");
}

Routine TeamRoom::PostStart() {
  m_start_btn->SetCountDown(false);
  m_comment->object()->setActive(false);
  // The field setter is looked up again after it is added, and if there is still none the room
  // leaves instead of waiting for a placement that can't come.
  if (!fieldSetter()) object()->addComponent<battle::BattleFieldSetter>();
  if (const Ref<battle::BattleFieldSetter> setter = fieldSetter()) {
    setter->SettingPlacement(std::string(kPlacement), bind(this, &TeamRoom::onPlaced), false);
  } else {
    SetState(STATE::Exit);
  }
  // The wait makes this function a coroutine, as its Routine return type needs.
  co_await nextFrame();
}

void TeamRoom::onPlaced(bool is_placed) {
  // Without a placement there is nowhere for the models to stand, so the room leaves.
  if (!is_placed) return SetState(STATE::Exit);
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  // Wait is let through as well as None, because a countdown may be accepted before the stage is
  // ready.
  if (!setter || (m_state != STATE::None && m_state != STATE::Wait)) return;
  setter->SettingCamera(battle::CAMERA_TYPE::Matching, 0);
  setter->SettingMap(-1, bind(this, [this] {
    // The state is tested again because it may have changed while the map was loading; a room that
    // is already on its way out must not enter.
    if (m_state == STATE::None || m_state == STATE::Wait) SetState(STATE::Enter);
  }));
}

// States.

void TeamRoom::SetState(STATE state) {
  // Asking for the current state does nothing, so leave() isn't run twice by two requests to exit.
  // The manager checks here are what let enter() and leave() use both managers without testing
  // them again.
  if (state == m_state || !TeamBtMgr::getInstance() || !BattlesvMgr::getInstance()) return;
  switch (state) {
    case STATE::None: break;
    case STATE::Enter: enter(); break;
    case STATE::Exit: leave(); break;
    case STATE::Normal: openPart(m_quit_btn); break;
    case STATE::Wait:
      // A leave question still on screen is taken away with the buttons, since the player can't go
      // back during the wait.
      CloseConfirmationWindow();
      closePart(m_quit_btn);
      closePart(m_start_btn);
      break;
    case STATE::Battle: TeamBtMgr::getInstance()->GoToBattleScene(); break;
  }
  // The state changes only after its action has run, so enter() and the methods it calls still see
  // the previous state.
  m_state = state;
}

void TeamRoom::enter() {
  const TeamBtMgr& teams = *TeamBtMgr::getInstance();
  const BattlesvMgr& rooms = *BattlesvMgr::getInstance();
  HostDisplaySettings();
  m_stage_info_belt->Open();
  openPart(m_quit_btn);
  if (!teams.mp_password.empty()) {
    m_party_info->SetPassword(teams.mp_password);
    openPart(m_party_info);
  }
  if (!teams.mp_room_comment.empty()) {
    m_comment->SetComment(teams.mp_room_comment);
    openPart(m_comment);
  }
  const bool is_host = rooms.IsHostSelf();
  // A normal room without a password is already open to anyone, so its host gets no setup button.
  // A normal room with a password, or a room of another type, gives the host one.
  const bool is_open_room =
      teams.mp_room_type == TEAMBATTLE_ROOM_TYPE::NORMAL && teams.mp_password.empty();
  if (is_host && !m_setup_btn->is_open && !is_open_room) m_setup_btn->Open();
  const auto boss = roomBoss(teams, is_host);
  if (boss && boss->challenge && !boss->challenge->empty()) openPart(m_challenge_btn);
  // Members that arrived before the room entered are picked up here from the session, since
  // OnMembersEntry ignores them in state None.
  SetupMember();
}

// Everything slides out, and the session closes; the flow that the player came from follows.
void TeamRoom::leave() {
  Close();
  // The scene changes only in the callback of Disconnect. exitScene() is also worked out at that
  // moment, so it needs TeamBtMgr to be alive still; without it and without a stage the player
  // goes home.
  BattlesvMgr::getInstance()->Disconnect(true, [] { sceneMgr().pushNowAndChange(exitScene()); });
}

void TeamRoom::Close() {
  // The parts have different types, so each is converted to its common base for one loop.
  // closePart passes over those that are missing or never opened.
  for (const Ref<UI_InOutObject> part :
       {Ref<UI_InOutObject>(m_stage_info_belt), Ref<UI_InOutObject>(m_comment),
        Ref<UI_InOutObject>(m_party_info), Ref<UI_InOutObject>(m_start_btn),
        Ref<UI_InOutObject>(m_quit_btn), Ref<UI_InOutObject>(m_setup_btn),
        Ref<UI_InOutObject>(m_challenge_btn)}) {
    closePart(part);
  }
  if (const Ref<Chat> chat = Chat::getInstance()) chat->Close();
}

// Members.

void TeamRoom::SetupMember() {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const Ref<ui::battle::DravelPanelSet> panels = ui::battle::DravelPanelSet::getInstance();
  // Without the panel set no models are set up either.
  if (!rooms || !panels) return;
  // The player's own panel comes first, and each panel lies under the place where its member's
  // model stands: the own commander in front, the others in their order.
  battle::BattleDefs::setSelfMemberType(rooms->mp_member_type_player);
  const std::array<Member, std::size(kSeats)> order =
      battle::BattlePlacementManage::PlayersByPlace();
  const auto& dravelpanels = panels->dravelpanels();
  // Panels and places are paired by index. If the player is USER3 and the order is USER3, USER1,
  // USER2, USER4, panel 0 gets USER3 and panel 1 gets USER1. The loop stops at the shorter of the
  // two lists.
  for (size_t k = 0; k < order.size() && k < dravelpanels.size(); ++k) {
    if (!dravelpanels[k]) continue;
    const auto& member = rooms->GetRoomMemberInfo(order[k]);
    if (member) {
      dravelpanels[k]->initialize(order[k], *member);
    } else {
      // An empty seat still gets its panel set up, with a nameless mercenary in place of a member.
      dravelpanels[k]->initialize(order[k], DRAVEL_TYPE::MERCENARY, "", 0, 0, false);
    }
  }
  panels->setDisplay(ui::battle::DRAVEL_PANEL_DISPLAY::NORMAL);
  // The panels are all initialized before the first member is shown, because showing a member
  // looks up its panel by member type.
  for (const Member seat : kSeats) SetupMember(seat);
}

void TeamRoom::SetupMember(Member user) {
  // A seat that the session has no member for is left as it is.
  if (const auto& member = BattlesvMgr::getInstance()->GetRoomMemberInfo(user)) {
    SetupMember(*member);
  }
}

// Shows one member on its panel and on the stage. It serves both the first fill from enter() and
// later notices, and does nothing once the room is leaving.
void TeamRoom::SetupMember(const room::RoomMemberInfo& info) {
  if (m_state == STATE::Exit) return;
  if (const Ref<ui::battle::DravelPanelSet> panels = ui::battle::DravelPanelSet::getInstance()) {
    if (const auto panel = panels->getDravelPanel(info.member_type)) panel->RoomIn(info);
  }
  if (info.is_player) {
    if (const Ref<Chat> chat = Chat::getInstance()) chat->Open();
  }
  // An entry marked as CPU takes the seat's model off the stage; any other brings a model in.
  info.is_cpu != 0 ? modelOut(info) : modelIn(info);
}

// Finds a queued model change by its ticket. The pointer leads into the vector, so it must not be
// kept past the next push or erase. A seat can have more than one change queued, which is why the
// member type wouldn't do as a key.
TeamRoom::ModelInOut* TeamRoom::pendingOf(size_t ticket) {
  const auto found =
      std::ranges::find(m_model_anim_list, ticket, &decltype(m_model_anim_list)::value_type::first);
  return found == m_model_anim_list.end() ? nullptr : &found->second;
}

void TeamRoom::modelOut(const room::RoomMemberInfo& info) {
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  const auto models = battle::BattleModelManage::instance();
  // With no model on the stage there is nothing to play an effect over, so the removal happens at
  // once and nothing is queued.
  if (!setter || !models || !models->GetModelInfo(info.member_type)) {
    if (setter) setter->DeleteModel(info.member_type);
    return;
  }
  const size_t ticket = m_next_ticket++;
  m_model_anim_list.push_back({ticket,
                               {.member_type = info.member_type,
                                .inout = IN_OUT::Out,
                                .timter = Time::now() + kModelDelay}});
  const Member member = info.member_type;
  const Ref<SceneObject> fx = EffectMgr::Instance()->create3D(
      kMatchingOutFx, setter->GetPlayerPosition(member), Quat(), nullptr, 0);
  if (ModelInOut* pending = pendingOf(ticket)) {
    // A removal has no load to wait for, so its entry is active right away and only the delay
    // holds it back.
    pending->active = true;
    // Without an effect the model goes now; the entry still runs out its delay, and with it the
    // report from Ready.
    if (!fx) setter->DeleteModel(member);
  }
}

// Queues the arrival before the placement is asked for, so that the callback finds its entry by
// ticket even if it is called at once.
void TeamRoom::modelIn(const room::RoomMemberInfo& info) {
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  if (!setter) return;
  const size_t ticket = m_next_ticket++;
  m_model_anim_list.push_back({ticket,
                               {.member_type = info.member_type,
                                .inout = IN_OUT::In,
                                .timter = Time::now() + kModelDelay}});
  ++m_number;
  const Member member = info.member_type;
  std::vector<int32_t> parts(info.parts_ids.begin(), info.parts_ids.end());
  setter->SettingPlayer(m_number, member, info.dravelType(), info.costume_id, std::move(parts),
                        true, bind(this, [this, ticket, member](bool is_placed) {
                          ModelInOut* pending = pendingOf(ticket);
                          if (!pending) return;
                          // The entry becomes active even if the placement failed. Otherwise it
                          // would stay in the list for good, and Ready would never report the
                          // loading as finished.
                          pending->active = true;
                          const Ref<battle::BattleFieldSetter> setter = fieldSetter();
                          if (!is_placed || !setter) return;
                          const Ref<SceneObject> fx = EffectMgr::Instance()->create3D(
                              kMatchingInFx, setter->GetPlayerPosition(member), Quat(), nullptr, 0);
                          const auto models = battle::BattleModelManage::instance();
                          const auto* model = models ? models->GetModelInfo(member) : nullptr;
                          // Under the effect the model shows only when its time comes.
                          if (fx && model && model->transform())
                            model->transform()->setActive(false);
                        }));
}

// Finishes the model changes that are both active and due. An arrival queued at 10.0 is due at
// 10.4, but if its placement is reported only at 11.0, it waits for that.
void TeamRoom::UpdateMember() {
  if (m_model_anim_list.empty()) return;
  const double now = Time::now();
  const auto models = battle::BattleModelManage::instance();
  // The list is walked from the back so that entries can be erased on the way. Of A, B and C,
  // erasing B returns the place of C, and the next step back lands on A.
  for (auto it = m_model_anim_list.end(); it != m_model_anim_list.begin();) {
    --it;
    const ModelInOut& entry = it->second;
    if (!entry.active || entry.timter > now) continue;
    const auto* model = models ? models->GetModelInfo(entry.member_type) : nullptr;
    if (entry.inout == IN_OUT::Out) {
      if (const Ref<battle::BattleFieldSetter> setter = fieldSetter()) {
        setter->DeleteModel(entry.member_type);
      }
    } else if (model && model->transform()) {
      // This undoes the hiding done when the arrival effect started. An entry whose model is
      // missing is simply dropped.
      model->transform()->setActive(true);
      if (const auto control = model->control()) control->playWaitAnimation(true, true);
    }
    it = m_model_anim_list.erase(it);
  }
  HostDisplaySettings();
  // An empty list returns at the top, so this is reached only in frames that began with something
  // queued. Ready itself holds back until the last entry is gone, which gives one report for each
  // batch: four members queued together lead to a single one.
  Ready();
}

void TeamRoom::Ready() {
  // While any model is still on its way in or out, loading doesn't count as finished.
  if (m_state == STATE::Exit || !m_model_anim_list.empty()) return;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return;
  if (rooms->IsRoomMemberGathered()) Sound::onShotSE(Sound::SE_ID::ONLINE_BATTLE_START, 1);
  rooms->mp_battlesv_client->SendRoomLoadingFinish();
}

void TeamRoom::HostDisplaySettings() {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // A guest's start button is left alone here; only the host's follows the number of members.
  if (!rooms || !rooms->IsHostSelf()) return;
  const bool is_enough = rooms->IsRoomMemberMinimum();
  if (is_enough && !m_start_btn->is_open) m_start_btn->Open();
  // The button goes away again when members leave and the room falls below the minimum.
  if (!is_enough && m_start_btn->is_open) m_start_btn->Close();
}

// A reservation changes only the panel; the model comes with the member's own entry notice.
void TeamRoom::SetupMember(const room::RoomMemberReserveInfo& info) {
  if (m_state == STATE::Exit) return;
  if (const Ref<ui::battle::DravelPanelSet> panels = ui::battle::DravelPanelSet::getInstance()) {
    if (const auto panel = panels->getDravelPanel(info.member_type)) panel->RoomReserve(info);
  }
}

// Reservations.

void TeamRoom::openWaitMemberWindow() {
  // The belt is made once and then reused by later reservations.
  if (m_infobelt) return m_infobelt->Open();
  // The flag lets only one load run at a time: a second reservation during the load returns here.
  if (std::exchange(m_is_infobelt_loading, true)) return;
  UIMgr::create2DAsync(kInfoBeltTemplate, {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              // The flag is cleared before the result is checked, so after a
                              // failed load the next reservation tries again.
                              m_is_infobelt_loading = false;
                              m_infobelt =
                                  UIMgr::componentOf<ui::battle::InfoBelt>(made, kInfoBeltTemplate);
                              if (!m_infobelt) return;
                              // The belt is hidden until its text is set, and Open then brings it
                              // in.
                              made->setActive(false);
                              m_infobelt->setMsg(StrTable::format(StrTable::BATTLE, 2, 0));
                              m_infobelt->Open();
                            }),
                       this);
}

// Polled each frame, because this class has no notice for the end of a reservation. When the
// session names no reserved member any more, or is gone itself, the belt closes and the start
// button works again.
void TeamRoom::checkReservation() {
  if (!m_is_member_reserve) return;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (rooms && rooms->IsRoomMemberReserve() != Member::NONE) return;
  if (m_infobelt) m_infobelt->Close();
  m_start_btn->set_onDisable(false);
  m_is_member_reserve = false;
}

void TeamRoom::onFrame() {
  TSceneBaseBehaviourSingleton<TeamRoom>::onFrame();
  UpdateMember();
  checkReservation();
}

// The session's notices.

void TeamRoom::OnMembersEntry(const room::RoomMemberInfo& member_info) {
  // In None the notice can be dropped, since enter() later reads the members from the session; in
  // Exit nobody new is shown.
  if (m_state == STATE::None || m_state == STATE::Exit) return;
  SetupMember(member_info);
}

void TeamRoom::OnMembersReserve(const room::RoomMemberReserveInfo& reserve_info) {
  if (m_state == STATE::None || m_state == STATE::Exit) return;
  // The start button is greyed first and stays so until checkReservation sees the reservation end,
  // so the host can't start while a player is on the way in.
  m_start_btn->set_onDisable(true);
  m_is_member_reserve = true;
  openWaitMemberWindow();
  SetupMember(reserve_info);
}

// Shown once a scene, also when the link closes after the room was deleted.
void TeamRoom::OnRoomDelete() {
  // The flag is never set back, so a delete notice followed by the closing of the link opens one
  // dialog, not two.
  if (std::exchange(m_room_delete, true)) return;
  DialogMgr::Instance()->openErrorDialog(roomText(kDeletedText),
                                         bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           SetState(STATE::Exit);
                                         }));
}

void TeamRoom::OnBattlesvClosed() {
  // In Exit the link closes because leave() asked for it, so no error is shown.
  if (m_state != STATE::Exit) OnRoomDelete();
}

void TeamRoom::OnRoomCountdownStartRequest(int32_t flag) {
  // Only a flag of 0 puts the room in its wait; with any other value the state and the buttons
  // stay as they are.
  if (flag == 0) SetState(STATE::Wait);
}

void TeamRoom::OnRoomCountdownCancel() {
  m_start_btn->OnCancel();
  // Back in Normal the quit button, closed for the wait, opens again and notifyBack is heard once
  // more.
  SetState(STATE::Normal);
}

void TeamRoom::OnRoomCountdownFailed(int32_t, const std::string& res_str) {
  // The server's own text is shown, and the room is left only when the dialog closes. The result
  // code isn't used.
  DialogMgr::Instance()->openErrorDialog(res_str, bind(this, [this](Ref<SceneObject> window) {
                                           if (window) window->setActive(false);
                                           SetState(STATE::Exit);
                                         }));
}

// The setup button closes as soon as the host confirms, but the password stays in view until this
// notice arrives.
void TeamRoom::OnRoomMatchingConditionReset() { closePart(m_party_info); }

// Leaving.

void TeamRoom::notifyBack() {
  // Outside Enter and Normal a back press is ignored. Otherwise it closes the topmost thing first:
  // the challenge window, then the leave question, and only with neither open does it ask whether
  // to leave.
  if (!isIdle()) return;
  if (IsOpenChallengeConfirmWindow()) {
    return ui::cmn::CmnChallengeConfirmWindow::Instance()->Close();
  }
  if (IsOpenConfirmationWindow()) return CloseConfirmationWindow();
  OpenConfirmationWindow();
}

bool TeamRoom::IsOpenConfirmationWindow() const {
  // The window is made on first use, so a null one counts as closed.
  const Ref<ui::cmn::CmnWindow02> window = m_confirmation_window.get();
  return window && window->isOpen();
}

void TeamRoom::OpenConfirmationWindow() {
  // This is read before use() makes the window, since afterwards a new window couldn't be told
  // from an old one. Texts and events are filled in only the first time; later openings reuse
  // them.
  const bool is_new = !m_confirmation_window.get();
  m_confirmation_window.use(bind(this, [this, is_new](Ref<ui::cmn::CmnWindow02> window) {
    if (is_new) {
      window->fill({.title = roomText(kLeaveTitle),
                    .text = roomText(kLeaveText),
                    .left_btn_text = commonText(0),
                    .left_btn_event = bind(this, [this] { SetState(STATE::Exit); }),
                    .right_btn_text = commonText(10)});
    }
    window->Open();
  }));
}

void TeamRoom::CloseConfirmationWindow() {
  // The open check also covers a window that was never made, so the pointer is valid here.
  if (IsOpenConfirmationWindow()) m_confirmation_window.get()->Close();
}

// The host opens the room to anyone.

void TeamRoom::OnSendRoomMatchingConditionReset() {
  // An open setup button is the sign that the request still makes sense. It closes on
  // confirmation, so a second press finds it closed and sends nothing.
  if (!isIdle() || !m_setup_btn->is_open) return;
  DialogMgr::Instance()->openTwoBtnDialog(
      roomText(kLeaveTitle), roomText(kResetText), commonText(0), commonText(10),
      bind(this, [this] {
        if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
          rooms->mp_battlesv_client->SendRoomMatchingConditionResetRequest();
        }
        closePart(m_setup_btn);
      }));
}

// The boss's challenges.

void TeamRoom::OnClickChallengeBtn() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!teams || !rooms) return;
  int32_t bossid = 0;
  // The host's boss is the one selected for the new room, a guest's comes from the record of the
  // room they joined. With no record the id stays 0.
  if (rooms->IsHostSelf()) {
    bossid = teams->mp_select_boss_info ? teams->mp_select_boss_info->bossid : 0;
  } else {
    bossid = teams->mp_select_room_info ? teams->mp_select_room_info->bossid : 0;
  }
  teams->ChallengeShowSend(bossid, bind(this, [this](const proto::CommonReceiveData& cmndata) {
                             // The window opens only after the server has answered well; a failed
                             // answer shows the default error dialog instead.
                             if (cmndata.ok()) return OpenChallengeConfirmWindow();
                             DialogMgr::Instance()->openErrorDialogDefault(cmndata,
                                                                           ERROR_DIALOG_CB::CLOSE);
                           }));
}

bool TeamRoom::IsOpenChallengeConfirmWindow() const {
  const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance();
  return window && window->isOpen();
}

void TeamRoom::OpenChallengeConfirmWindow() {
  const auto open = [](const Ref<ui::cmn::CmnChallengeConfirmWindow>& window) {
    window->object()->setActive(true);
    window->Open();
  };
  // An existing window is opened again at once; a new one is loaded only if there is none.
  if (const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance()) return open(window);
  UIMgr::create2DAsync(
      kChallengeTemplate, {Global::ANCHOR::C, Global::LAYER::N},
      bind(this,
           [open](Ref<SceneObject> made) {
             if (const auto window = UIMgr::componentOf<ui::cmn::CmnChallengeConfirmWindow>(
                     made, kChallengeTemplate)) {
               open(window);
             }
           }),
      this);
}

// Destruction.

void TeamRoom::onDestroyed() {
  // Lets go of what the room loaded: the challenge window, the characters, the map and the voice
  // lists bound in onCreate.
  if (const auto window = ui::cmn::CmnChallengeConfirmWindow::Instance()) {
    destroy(window->object());
  }
  if (const auto characters = chr::ChrLoader::getInstance()) characters->Release();
  if (const auto maps = battle::MapLoader::getInstance()) maps->Release();
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const CPK_FILE_TYPE voice : kVoices) {
      sound->unbindCpks(CPKMgr::Instance()->getCpkFileNameList(voice));
    }
  }
  const SCENE_ID next = sceneMgr().next_scene_id();
  // The two managers survive only into scenes that carry on the same flow: the room menus, the
  // battle and the stage start. Going to SCENE_HOME deletes both, while SCENE_BATTLE keeps them. A
  // new exit in exitScene() that needs them must be added here too.
  if (next != SCENE_TEAM_START_MAKE && next != SCENE_TEAM_START_SEARCH && next != SCENE_BATTLE &&
      next != SCENE_STAGE_START) {
    StageMgr::delete_();
    TeamBtMgr::delete_();
  }
  TSceneBaseBehaviourSingleton<TeamRoom>::onDestroyed();
}
