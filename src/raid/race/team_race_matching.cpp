/*
 * Stages the room where a team race's members gather: it sets field, camera and map, puts up
 * panels and models, shows the countdown and moves on to the battle or back to the entry.
 * PostStart leads over onPlaced to the Enter state; after that the session's notices and OnUpdate
 * drive it, with changes of state going through SetState. What the server said earlier is caught
 * up in enter from BattlesvMgr and TeamRaceMgr. Models come and go through m_model_anim_list, and
 * Ready reports the loading as finished only while that list is empty.
 */
#include "raid/race/team_race_matching.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/staging/battle_field_setter.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/map_loader.h"
#include "engine/core/time.h"
#include "fx/game/effect_mgr.h"
#include "models/chr_loader.h"
#include "models/motion/model_control_base.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(TeamRaceMatching);

namespace {

using Member = room::Member;
using STATE = TeamRaceMatching::STATE;
using IN_OUT = TeamRaceMatching::ModelInOut::IN_OUT;
using BELT = TeamRaceMatchingInfoBelt::TYPE;

constexpr std::string_view kPlacement = "placement_race_room";
// The room id of the list that waits for the floor's other room, and of a panel set without one.
constexpr int64_t kNoRoom = 0;
constexpr std::string_view kMatchingInFx = "ef_Btl_3D_MatchingIn";
constexpr std::string_view kMatchingOutFx = "ef_Btl_3D_MatchingOut";
// Added to Time::now(): how long an effect runs before its model is shown or removed.
constexpr double kModelDelay = 0.4;
constexpr double kMillisecondsPerSecond = 1000;
constexpr int32_t kRoomTexts = 10;
constexpr int32_t kLeaveText = 10;
constexpr int32_t kLeaveTitle = 11;
constexpr int32_t kResetText = 12;
constexpr int32_t kDeletedText = 20;
// Bound in onCreate and unbound in onDestroyed from this one table, so the two stay matched.
constexpr CPK_FILE_TYPE kVoices[] = {CPK_FILE_TYPE::CARD_VOICE, CPK_FILE_TYPE::BATTLE_VOICE};
// Members fill the seats in this order, which is why several loops stop at the first empty one.
constexpr Member kSeats[] = {Member::USER1, Member::USER2, Member::USER3, Member::USER4};

std::string roomText(int32_t id) { return StrTable::format(StrTable::TEAM_BATTLE, kRoomTexts, id); }
std::string commonText(int32_t id) { return StrTable::format(StrTable::COMMON, 0, id); }

Ref<battle::BattleFieldSetter> fieldSetter() { return battle::BattleFieldSetter::instance(); }

int64_t ownRoom() {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  return race ? race->my_roomid() : 0;
}

// Leaves a missing or already open part alone, so callers needn't know its state; closePart does
// the same the other way round.
void openPart(const Ref<UI_InOutObject>& part) {
  if (part && !part->is_open) part->Open();
}

void closePart(const Ref<UI_InOutObject>& part) {
  if (part && part->is_open) part->Close();
}

}  // namespace

// Creation and start.

void TeamRaceMatching::onCreate() {
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const CPK_FILE_TYPE voice : kVoices) {
      sound->bindCpks(CPKMgr::Instance()->getCpkFileNameList(voice));
    }
  }
  // Counts the models asked for. modelIn raises it before use, so the first model is number 1.
  m_number = 0;
  TSceneBaseBehaviourSingleton<TeamRaceMatching>::onCreate();
}

Routine TeamRaceMatching::PostStart() {
  // A setter that already exists is used as it is. The lookup is repeated below because this line
  // may just have added one.
  if (!fieldSetter()) object()->addComponent<battle::BattleFieldSetter>();
  if (const Ref<battle::BattleFieldSetter> setter = fieldSetter()) {
    setter->SettingPlacement(std::string(kPlacement), bind(this, &TeamRaceMatching::onPlaced),
                             false);
  } else {
    SetState(STATE::Exit);
  }
  co_await nextFrame();
}

void TeamRaceMatching::onPlaced(bool is_placed) {
  if (!is_placed) return SetState(STATE::Exit);
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  // The countdown can finish while the placement loads. The state is then Battle, and neither
  // camera nor map is wanted any more.
  if (!setter || m_state != STATE::None) return;
  setter->SettingCamera(battle::CAMERA_TYPE::Matching, 0);
  setter->SettingMap(-1, bind(this, [this] {
    // Asked again, since the state can also change while the map loads.
    if (m_state == STATE::None) SetState(STATE::Enter);
  }));
}

// States.

void TeamRaceMatching::SetState(STATE state) {
  // Asking for the current state does nothing, so a second wish to leave doesn't disconnect twice.
  if (state == m_state) return;
  // The new state is stored before its handler runs, because enter may itself go on to Battle. A
  // state without a handler puts the former one back, so asking for it changes nothing.
  const STATE before = std::exchange(m_state, state);
  switch (state) {
    case STATE::Enter: enter(); break;
    case STATE::Exit: leave(); break;
    case STATE::Battle:
      Sound::onShotSE(Sound::SE_ID::ONLINE_BATTLE_START, 1);
      if (const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance()) race->goToBattleScene();
      break;
    default: m_state = before; break;
  }
}

void TeamRaceMatching::enter() {
  openPart(m_quit_btn);
  closePart(m_info_belt);
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  if (race && !race->mp_password.empty()) {
    m_party_info->SetPassword(race->mp_password);
    openPart(m_party_info);
  }
  // SetupMember first lists the models that are still to come. Ready then reports at once if there
  // are none; otherwise the last of them to finish brings the report.
  SetupMember();
  Ready();
  // What the server said while this room was still being set.
  if (race && race->mp_countdown_end && !m_count_active) {
    // An end 12.5 seconds ahead gives 12500 milliseconds. One already past counts as 0 and not as
    // a negative time.
    const double left = (*race->mp_countdown_end - DateTime::Now()).TotalSeconds();
    OnRoomCountdownStart(static_cast<int32_t>(std::max(left, 0.0) * kMillisecondsPerSecond));
  }
  // Comes last, because it leaves the state that the lines above set up.
  if (race && race->mp_is_countdown_finished) SetState(STATE::Battle);
}

// The room server lets go of the player, and the race entry follows. The race's manager stays.
void TeamRaceMatching::leave() {
  Close();
  const auto toEntry = [] { sceneMgr().setNextSceneID(SCENE_TEAMRACE_ENTRY); };
  if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
    // The change of scene is handed over as the callback of the disconnection; only without a room
    // manager is it made directly.
    return rooms->Disconnect(true, toEntry);
  }
  toEntry();
}

void TeamRaceMatching::Close() { closePart(m_quit_btn); }

// Members.

void TeamRaceMatching::SetupMember() {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return;
  // The player's own panel comes first, and each panel lies under the place where its member's
  // model stands: the own commander in front, the others in their order.
  battle::BattleDefs::setSelfMemberType(rooms->mp_member_type_player);
  const std::array<Member, std::size(kSeats)> order =
      battle::BattlePlacementManage::PlayersByPlace();
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    const auto& dravelpanels = panels->dravelpanels();
    // Runs to the shorter of the two lists, and a place without a panel is passed over.
    for (size_t k = 0; k < order.size() && k < dravelpanels.size(); ++k) {
      if (!dravelpanels[k]) continue;
      if (const auto& member = rooms->GetRaceRoomMemberInfo(order[k], ownRoom())) {
        dravelpanels[k]->initialize(order[k], *member);
      } else {
        // A seat nobody has taken gets a nameless placeholder, which RoomIn replaces when a member
        // arrives.
        dravelpanels[k]->initialize(order[k], DRAVEL_TYPE::MERCENARY, "", 0, 0, false);
      }
    }
    panels->setDisplay(ui::battle::DRAVEL_PANEL_DISPLAY::NORMAL);
  }
  // The other rooms go on the panel sets in their order; the list that no room has taken (room
  // id 0, all placeholders) only where no room is left to show.
  std::vector<int32_t> others;
  for (int32_t idx = 0; idx < rooms->mp_team_num(); ++idx) {
    if (rooms->getOrderOfRaceRoomID(idx) != ownRoom()) others.push_back(idx);
  }
  // With the own room 7 and the order 7, 0, 9, others holds the positions 1 and 2 and becomes 2,
  // 1: room 9 takes the first panel set, and the waiting list gets the second if there is one.
  std::ranges::stable_partition(
      others, [&](int32_t idx) { return rooms->getOrderOfRaceRoomID(idx) > kNoRoom; });
  for (size_t next_set = 0; next_set < others.size() && next_set < m_panel_set_list.size();
       ++next_set) {
    m_panel_set_list[next_set]->initialize(others[next_set]);
  }
  // A room whose seats stop short ends its own list, not the rooms after it.
  for (const BattlesvMgr::RoomMemberInfoList& list : rooms->mp_tm_member_info_list()) {
    for (const Member seat : kSeats) {
      const auto& member = list.getMember(seat);
      if (!member) break;
      SetupMember(*member);
    }
  }
}

// Null when no panel set shows that room.
Ref<ui::battle::TeamRaceMatchingPanelSet> TeamRaceMatching::panelSetOf(int64_t roomid) const {
  const auto found =
      std::ranges::find(m_panel_set_list, roomid, &ui::battle::TeamRaceMatchingPanelSet::getRoomID);
  return found == m_panel_set_list.end() ? nullptr : *found;
}

// Serves the members present at the start and those who arrive later. A member of the own room
// goes to the commander panels, one of another room to that room's panel set; a model follows only
// if the room is the one on stage.
void TeamRaceMatching::SetupMember(const room::RoomMemberInfo& member_info) {
  if (m_state == STATE::Exit) return;
  const bool is_own = member_info.roomid == ownRoom();
  if (!is_own) {
    Ref<ui::battle::TeamRaceMatchingPanelSet> set = panelSetOf(member_info.roomid);
    if (!set) {
      // A room seen for the first time takes over the first set without a real room. With every
      // set taken the member gets no panel, but the model is still considered below.
      const auto free = std::ranges::find_if(
          m_panel_set_list, [](const auto& each) { return each->getRoomID() <= kNoRoom; });
      if (free != m_panel_set_list.end()) {
        set = *free;
        set->initialize(member_info);
      }
    }
    if (set) set->RoomIn(member_info);
  } else if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    if (const auto panel = panels->getDravelPanel(member_info.member_type)) {
      panel->RoomIn(member_info);
    }
  }
  // Below 0 no other room has been picked, so the own one is on stage.
  const int64_t shown = m_select_roomid < 0 ? ownRoom() : m_select_roomid;
  if (member_info.roomid == shown) createModel(member_info);
}

// Entries are looked up by ticket because others come and go while a model loads, so neither a
// position nor a pointer would stay reliable over the wait.
TeamRaceMatching::ModelInOut* TeamRaceMatching::pendingOf(size_t ticket) {
  const auto found =
      std::ranges::find(m_model_anim_list, ticket, &decltype(m_model_anim_list)::value_type::first);
  return found == m_model_anim_list.end() ? nullptr : &found->second;
}

void TeamRaceMatching::createModel(const room::RoomMemberInfo& member_info) {
  member_info.is_cpu != 0 ? modelOut(member_info) : modelIn(member_info);
}

// A seat that the computer takes: its model goes under the leaving effect.
void TeamRaceMatching::modelOut(const room::RoomMemberInfo& member_info) {
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  const auto models = battle::BattleModelManage::instance();
  const Member member = member_info.member_type;
  // With no model standing there is nothing to stage, and the seat is cleared without an entry in
  // the list.
  if (!setter || !models || !models->GetModelInfo(member)) {
    if (setter) setter->DeleteModel(member);
    return;
  }
  const Ref<SceneObject> fx = EffectMgr::Instance()->create3D(
      kMatchingOutFx, setter->GetPlayerPosition(member), Quat(), nullptr, 0);
  // Without the effect the model goes at once; an entry would only hold back the report to the
  // server.
  if (!fx) return setter->DeleteModel(member);
  // Active from the start, since nothing has to load: UpdateMember deletes the model once the
  // delay is over.
  m_model_anim_list.push_back({m_next_ticket++,
                               {.active = true,
                                .member_type = member,
                                .inout = IN_OUT::Out,
                                .timter = Time::now() + kModelDelay}});
}

// A player's model: placed, then shown under the arriving effect. Until then its change is
// pending, so that the server hears of no finished loading before the model stands.
void TeamRaceMatching::modelIn(const room::RoomMemberInfo& member_info) {
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  if (!setter) return;
  const size_t ticket = m_next_ticket++;
  // Listed before the model is asked for, so that onModelPlaced finds its entry even if the answer
  // comes at once. It stays inactive until then, and UpdateMember passes over it.
  m_model_anim_list.push_back(
      {ticket, {.member_type = member_info.member_type, .inout = IN_OUT::In}});
  const Member member = member_info.member_type;
  std::vector<int32_t> parts(member_info.parts_ids.begin(), member_info.parts_ids.end());
  setter->SettingPlayer(++m_number, member, member_info.dravelType(), member_info.costume_id,
                        std::move(parts), true, bind(this, [this, ticket, member](bool is_placed) {
                          onModelPlaced(ticket, member, is_placed);
                        }));
}

void TeamRaceMatching::onModelPlaced(size_t ticket, Member member, bool is_placed) {
  ModelInOut* pending = pendingOf(ticket);
  if (!pending) return;
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  const Ref<SceneObject> fx =
      is_placed && setter
          ? EffectMgr::Instance()->create3D(kMatchingInFx, setter->GetPlayerPosition(member),
                                            Quat(), nullptr, 0)
          : nullptr;
  if (!fx) {
    // No arrival to stage: a placed model simply stays shown.
    std::erase_if(m_model_anim_list, [ticket](const auto& entry) { return entry.first == ticket; });
    // This may have been the last change pending, and no later frame would report it, since
    // UpdateMember returns early on an empty list.
    return Ready();
  }
  const auto models = battle::BattleModelManage::instance();
  const auto* model = models ? models->GetModelInfo(member) : nullptr;
  // The model is hidden while the effect plays; UpdateMember shows it when the delay has run out.
  if (model && model->transform()) model->transform()->setActive(false);
  pending->active = true;
  pending->timter = Time::now() + kModelDelay;
}

void TeamRaceMatching::UpdateMember() {
  // Also keeps Ready from being called each frame: once the list has emptied, the report below is
  // not repeated until another change has been listed.
  if (m_model_anim_list.empty()) return;
  const double now = Time::now();
  const auto models = battle::BattleModelManage::instance();
  // Walks from the back so that erasing skips nothing. With A, B and C listed, erasing B leaves
  // the iterator on C, and the next step goes to A.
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
      model->transform()->setActive(true);
      if (const auto control = model->control()) control->playWaitAnimation(true, true);
    }
    it = m_model_anim_list.erase(it);
  }
  Ready();
}

// May report more than once in a room's life, as each later arrival ends in a call here. Pending
// models, the way out or a missing link hold the report back.
void TeamRaceMatching::Ready() {
  if (m_state == STATE::Exit || !m_model_anim_list.empty()) return;
  if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance(); rooms && rooms->IsConnected()) {
    rooms->mp_battlesv_client->SendRoomLoadingFinish();
  }
}

// Shows another room's members on the stage in place of this player's own.
void TeamRaceMatching::onClickTeamInfo(int64_t roomid) {
  // Pending changes name only a seat, and the other room's members use the same seats, so a switch
  // has to wait until the list is empty.
  if (m_state == STATE::Exit || m_state == STATE::Wait || m_state == STATE::Battle ||
      !m_model_anim_list.empty()) {
    return;
  }
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const Ref<battle::BattleFieldSetter> setter = fieldSetter();
  if (!rooms || !setter) return;
  // From here on SetupMember gives models to this room's arrivals and no longer to the own room's.
  m_select_roomid = roomid;
  m_number = 0;
  for (const Member seat : kSeats) {
    if (!rooms->GetRaceRoomMemberInfo(seat, roomid)) break;
    setter->DeleteModel(seat);
  }
  for (const Member seat : kSeats) {
    const auto& member = rooms->GetRaceRoomMemberInfo(seat, roomid);
    if (!member) break;
    createModel(*member);
  }
}

// The countdown: the first tick comes after the part of a second that the count holds, and each
// later one a second after it; a late frame skips what it missed.

void TeamRaceMatching::OnRoomCountdownStart(int32_t count) {
  const double milliseconds = count;
  double fraction = std::fmod(milliseconds, kMillisecondsPerSecond) / kMillisecondsPerSecond;
  double seconds = milliseconds / kMillisecondsPerSecond;
  // A count of 12500 shows 12 and ticks after half a second. A whole 12000 has no part left over,
  // so it shows 11 and ticks after a full second. A count of 500 gives 0 and shows no number yet.
  if (fraction == 0) {
    fraction = 1;
    seconds -= 1;
  }
  m_count_active = true;
  m_count_next_time = DateTime::Now().AddSeconds(fraction);
  m_count_num = static_cast<int32_t>(seconds);
  if (m_count_num > 0) m_info_belt->setMessage(BELT::WaitingStart, m_count_num);
}

// None while no count runs, which tells that apart from a count that stands at 0.
std::optional<int32_t> TeamRaceMatching::countdown() const {
  if (!m_count_active) return std::nullopt;
  return m_count_num;
}

void TeamRaceMatching::UpdateCountdown() {
  if (!m_count_active) return;
  const DateTime now = DateTime::Now();
  if (m_count_next_time > now) return;
  // Due at 10.0 and reached at 12.3, the step is 2 + 1 = 3: the number falls by three and the next
  // tick is due at 13.0, so lateness doesn't add up.
  const int32_t step = (now - m_count_next_time).Seconds() + 1;
  m_count_next_time = m_count_next_time.AddSeconds(step);
  m_count_num -= step;
  m_info_belt->setMessage(BELT::WaitingStart, std::max(m_count_num, 0));
  // The count stays active at 0 and ends one tick later, the belt still showing 0. Nothing starts
  // from here; the battle waits for OnRoomCountdownFinish.
  if (m_count_num < 0) m_count_active = false;
}

void TeamRaceMatching::OnRoomCountdownCancel() {
  m_count_active = false;
  m_info_belt->setMessage(BELT::PlayerWaiting, 0);
}

// The battle begins also while the stage is still being set; but not on the way out, whose link is
// already being let go.
void TeamRaceMatching::OnRoomCountdownFinish() {
  m_count_active = false;
  if (m_state != STATE::Exit) SetState(STATE::Battle);
}

void TeamRaceMatching::OnUpdate() {
  UpdateCountdown();
  UpdateMember();
}

// The session's notices.

void TeamRaceMatching::OnMembersEntry(const room::RoomMemberInfo& member_info) {
  // An entry that comes before the stage is set needn't be kept: enter goes through the room
  // manager's member lists itself.
  if (m_state == STATE::None || m_state == STATE::Exit) return;
  SetupMember(member_info);
  // A member who brings no model to the stage leaves the list as it was, so the report can go out
  // at once.
  Ready();
}

void TeamRaceMatching::OnRoomDelete() {
  // Only the first call opens the dialog. A deleted room whose link then closes comes here twice,
  // through OnBattlesvClosed, and still shows one message.
  if (std::exchange(m_room_delete, true)) return;
  DialogMgr::Instance()->openErrorDialog(roomText(kDeletedText),
                                         bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           SetState(STATE::Exit);
                                         }));
}

void TeamRaceMatching::OnBattlesvClosed() {
  // On the way out leave ends the link itself, so its closing is no error to show.
  if (m_state != STATE::Exit) OnRoomDelete();
}

// Shows the server's text as it came and ignores the code; closing the dialog leaves the room.
void TeamRaceMatching::OnRoomCountdownFailed(int32_t, const std::string& res_str) {
  DialogMgr::Instance()->openErrorDialog(res_str, bind(this, [this](Ref<SceneObject> window) {
                                           if (window) window->setActive(false);
                                           SetState(STATE::Exit);
                                         }));
}

void TeamRaceMatching::OnRoomMatchingConditionReset() { closePart(m_party_info); }

// Leaving.

void TeamRaceMatching::notifyBack() {
  if (!isIdle()) return;
  // Back works as a switch: it closes the question if it is open and asks it otherwise.
  if (IsOpenConfirmationWindow()) return CloseConfirmationWindow();
  OpenConfirmationWindow();
}

bool TeamRaceMatching::IsOpenConfirmationWindow() const {
  const Ref<ui::cmn::CmnWindow02> window = m_confirmation_window.get();
  return window && window->isOpen();
}

void TeamRaceMatching::OpenConfirmationWindow() {
  // Read before use, which may create the window. The texts and the leaving event are filled in
  // once, and later openings show the same window again.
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

void TeamRaceMatching::CloseConfirmationWindow() {
  if (IsOpenConfirmationWindow()) m_confirmation_window.get()->Close();
}

void TeamRaceMatching::OnSendRoomMatchingConditionReset() {
  // Without an open password panel there is no condition to reset.
  if (!isIdle() || !m_party_info->is_open) return;
  DialogMgr::Instance()->openTwoBtnDialog(
      roomText(kLeaveTitle), roomText(kResetText), commonText(0), commonText(10),
      bind(this, [this] {
        if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
          rooms->mp_battlesv_client->SendRoomMatchingConditionResetRequest();
        }
        // Closed without waiting for the server's answer; OnRoomMatchingConditionReset then finds
        // it closed and does nothing.
        closePart(m_party_info);
      }));
}

// Destruction.

void TeamRaceMatching::onDestroyed() {
  // Each loader is released only if it exists, since the scene may be left before the stage was
  // set.
  if (const auto characters = chr::ChrLoader::getInstance()) characters->Release();
  if (const auto maps = battle::MapLoader::getInstance()) maps->Release();
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const CPK_FILE_TYPE voice : kVoices) {
      sound->unbindCpks(CPKMgr::Instance()->getCpkFileNameList(voice));
    }
  }
  TSceneBaseBehaviourSingleton<TeamRaceMatching>::onDestroyed();
}
