/*
 * Plays one staged scene at a time on the 3D field by counting what it waits for. Begin numbers a
 * start, Init resets the state, Exec runs OnActionStart once, and reports through EndCallback
 * lower a counter until Exit shows the hidden models, frees the manager and calls the caller back.
 * Skill actions first turn a result command group into a play list, take its first info
 * themselves, and hand the rest to the manager. Acting member, target, movie name and the omit and
 * skip flags are shared through the manager, so they must be set before the staging reads them.
 */
#include "battle/staging/battle_actions.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "models/motion/model_control_base.h"
#include "shared/masterdata/skill_table.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Cmd = BATTLE5_RESULT_CMD;
using GENRE = BattleActionMgr::ACTION_GENRE;

// Answers null for a model that has no control yet, so a caller that gets an info may use its
// control without testing it again.
const BattleModelManage::ModelInfo* modelOf(Member member) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  const auto* info = models ? models->GetModelInfo(member) : nullptr;
  return info && info->control() ? info : nullptr;
}

// Looked up afresh inside callbacks instead of being captured, because the model may have gone
// between the start of a motion and its report.
Ref<ModelControlBase> controlOf(Member member) {
  const auto* info = modelOf(member);
  return info ? info->control() : nullptr;
}

// The order matters: for the PlayerAll genre, position p here is also the index into player_infos.
constexpr std::array<Member, 4> kUsers{Member::USER1, Member::USER2, Member::USER3, Member::USER4};

// Whether the member's panel shows it beaten.
bool isDefeated(Member member) {
  // A panel or an enemy that can't be found counts as not beaten, so the caller goes on to the
  // waiting motion instead of the falling one.
  if (BattleDefs::isUserMember(member)) {
    const auto panels = ui::battle::DravelPanelSet::getInstance();
    const auto panel = panels ? panels->getDravelPanel(member) : nullptr;
    return panel && !panel->_is_live();
  }
  const auto enemies = ui::battle::EnemySet::getInstance();
  const auto enemy = enemies ? enemies->getEnemyForMemberType(member) : nullptr;
  return enemy && !enemy->_is_live();
}

// "ab01_atk_01" of the enemy model "em_0031" plays "mot_31_atk_atk_01"-like names: the motion of
// that very model, with the name as written when it has none.
std::string enemyMotion(std::string_view anim, std::string_view model_id) {
  // Characters 4 to 7 and everything from 9 on are kept, and character 8 is dropped, so a name
  // under ten characters has no tail to keep and comes back unchanged. That includes the empty
  // name, which playMember reads as "place only".
  if (anim.size() < 10) return std::string(anim);
  const std::string_view id_tail =
      model_id.size() >= 2 ? model_id.substr(model_id.size() - 2) : model_id;
  return fmt::format("mot_{}_{}_{}", id_tail, anim.substr(4, 4), anim.substr(9));
}

}  // namespace

// The common life cycle.

void BattleActionBase::Begin() {
  // Callbacks capture this number and compare it when they run. If start 5 is followed by start 6,
  // a late report of start 5 finds 6 here and does nothing.
  ++m_start_number;
  m_is_finished = false;
}

void BattleActionBase::Init() {
  // Forgets the hidden members without showing them again; ChangeShowAll, reached through Exit, is
  // what brings them back.
  mp_is_exec = false;
  m_change_hide_list.clear();
  m_entry_end_callback_num = 0;
}

void BattleActionBase::OnInitWait() {
  if (!IsInitWait()) Exec();
}

void BattleActionBase::Exec() {
  // Init may reach this twice in one start, as BattleActionList::Init does through its base and
  // again by itself. Without the test the info would be staged twice.
  if (mp_is_exec) return;
  mp_is_exec = true;
  OnActionStart();
}

// Makes the end report that is handed to motions and cameras. It calls EndCallback virtually, so
// each kind of action decides what its last report leads to, and it is silent once the action has
// finished or been started again.
Action BattleActionBase::report() {
  return bind(this, [this, number = m_start_number] {
    if (number == m_start_number && !m_is_finished) EndCallback();
  });
}

void BattleActionBase::EndCallback() {
  // With three motions awaited the count goes 3, 2, 1, 0 and the third report exits. With nothing
  // awaited it goes from 0 to -1 and exits too, which is how OnActionStart ends an action that has
  // nothing to play.
  if (--m_entry_end_callback_num <= 0) Exit();
}

void BattleActionBase::Exit() {
  m_entry_end_callback_num = 0;
  ChangeShowAll();
  m_is_finished = true;
  // The manager has to be idle before the callback runs, because the callback may start the next
  // action at once.
  if (const auto mgr = BattleActionMgr::getInstance()) mgr->OnActionEnd();
  // Taken out of the member before it is called: the callback may start this same object again and
  // store a new end callback there. Nothing of this object is touched afterwards.
  if (Action callback = m_end_callback.take()) callback();
}

void BattleActionBase::Cancel() {
  // Dropped before Exit, so a cancelled action cleans up fully but doesn't tell its caller.
  m_end_callback = {};
  Exit();
}

void BattleActionBase::Skip() {
  // Stays set on the manager, so stageInfo also passes over later infos that have can_skip.
  mgr().mp_skip_play = true;
  m_entry_end_callback_num = 0;
  EndCallback();
}

void BattleActionBase::ChangeShowAll() {
  // The list is emptied before the loop, so a second call shows nothing twice. The acting member
  // that a PlayerOne info hides is not in it and stays hidden.
  for (const Member member : std::exchange(m_change_hide_list, {})) {
    if (const auto control = controlOf(member)) control->SetActive(true);
  }
}

void BattleActionBase::hideUntilEnd(Member member) {
  const auto control = controlOf(member);
  if (!control) return;
  // Only a member that has a model is noted; ChangeShowAll shows it again when the action exits.
  m_change_hide_list.push_back(member);
  control->SetActive(false);
}

// One action info.

void BattleActionInfoBase::lostReport() {
  // During the staging the counter is tested at its end; later, this was the report awaited last.
  if (m_in_staging) {
    // Calling EndCallback here could end the action while other models are still to be staged. If
    // the player's motion is refused and the enemy's is still to come, the count goes 1 to 0, then
    // back to 1 for the enemy, and stageInfo judges the final value.
    --m_entry_end_callback_num;
  } else {
    EndCallback();
  }
}

void BattleActionInfoBase::Init() {
  BattleActionBase::Init();
  m_callback_entry_list.clear();
}

void BattleActionInfoBase::Exit() {
  // Cleared before the base Exit, since the end callback that runs there may start this object
  // again with another info.
  m_action_info = nullptr;
  m_callback_entry_list.clear();
  BattleActionBase::Exit();
}

// Takes the end callback off the models still listed, so a motion that is cut short can't report
// into an action that is being ended by other means.
void BattleActionInfoBase::dropAwaited() {
  for (const Member member : std::exchange(m_callback_entry_list, {})) {
    if (const auto* info = modelOf(member); info && info->model_anim()) {
      info->model_anim()->set_end_callback({});
    }
  }
}

void BattleActionInfoBase::ForceExit() {
  dropAwaited();
  BattleActionBase::ForceExit();
}

void BattleActionInfoBase::Cancel() {
  dropAwaited();
  BattleActionBase::Cancel();
}

void BattleActionInfoBase::Skip() {
  // An info without can_skip ignores the request altogether and plays on to its end.
  if (!m_action_info || !m_action_info->can_skip) return;
  dropAwaited();
  BattleActionBase::Skip();
}

void BattleActionInfoBase::OnActionStart() {
  if (!stageInfo()) EndCallback();
}

// True means that the caller has nothing to do: reports are awaited, or the action has already
// ended. False means that nothing is awaited, and the caller must call EndCallback or the action
// would never end.
bool BattleActionInfoBase::stageInfo() {
  m_entry_end_callback_num = 0;
  if (!m_action_info) return false;
  // Needs a run index above 0. With omission on, the presentation at index 0 plays in full and
  // those at 1 and 2 are shortened.
  const bool omit = mgr().mp_omit_play_mode();
  if (omit && m_action_info->omit_skip) return false;
  // An info marked not_omit_skip is staged only in a shortened run. ForceExit does the ending
  // here, so true keeps the caller from calling EndCallback as well.
  if (!omit && m_action_info->not_omit_skip) {
    ForceExit();
    return true;
  }
  if (mgr().mp_skip_play && m_action_info->can_skip) return false;
  const int32_t start = m_start_number;
  // From here to the end of the staging lostReport only lowers the counter, so a refused motion
  // can't finish the action halfway through.
  m_in_staging = true;
  SettingCamera();
  SettingPlayer(omit);
  SettingEnemy(omit);
  SettingOther();
  m_in_staging = false;
  // A report that came during the staging may have finished this start already.
  if (start != m_start_number || m_is_finished) return true;
  return m_entry_end_callback_num > 0;
}

bool BattleActionInfoBase::SettingCamera() {
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  if (!m_action_info || !camera) return false;
  // A movie leaves the camera where it is but still hands over the action tag. For the other
  // genres the tag is set only when ChangeCamera accepts the camera.
  bool tags = m_action_info->genre == GENRE::Movie;
  if (!tags) {
    const CameraInfo& info =
        mgr().mp_omit_play_mode() ? m_action_info->camera_omit_info : m_action_info->camera_info;
    tags = camera->ChangeCamera(info);
  }
  if (tags) camera->setActionTag(m_action_info->action_tag);
  return true;
}

void BattleActionInfoBase::playMember(Member member, const BattleActionMgr::ModelInfo& entry,
                                      std::string name, std::string def_name,
                                      bool is_skip_anim_frame) {
  const auto control = controlOf(member);
  // An entry that names no motion only places the model.
  if (!control || name.empty()) return;
  // Counted and listed before the motion is asked for, because its start answer or end report may
  // arrive before playAnimation returns.
  ++m_entry_end_callback_num;
  m_callback_entry_list.push_back(member);
  const auto forget = [this](Member gone) { std::erase(m_callback_entry_list, gone); };
  const auto on_start = [this, member, forget, event = entry.event_anim, is_skip_anim_frame,
                         number = m_start_number](bool started) {
    if (number != m_start_number || m_is_finished) return;
    const auto control = controlOf(member);
    // The motion was refused or the model has gone, so the count taken for it is given back
    // instead of being waited for.
    if (!started || !control) {
      forget(member);
      return lostReport();
    }
    if (event.empty() || control->ChangeEventAnimation(event, is_skip_anim_frame)) return;
    // A refused event motion stops the model's motion as well. The member leaves the list first,
    // so a later dropAwaited won't take its end callback away.
    forget(member);
    control->StopAnimation();
  };
  control->playAnimation(std::move(name), std::move(def_name), bind(this, on_start), report());
}

bool BattleActionInfoBase::SettingPlayer(bool is_skip_anim_frame) {
  if (!m_action_info || !BattleModelManage::instance()) return false;
  const auto& slots = m_action_info->player_infos;
  const auto take_part = [&](Member member, const BattleActionMgr::ModelInfo& entry) {
    playMember(member, entry, entry.anim, {}, is_skip_anim_frame);
  };
  // The genre decides what a slot means. For PlayerAll slot 2 is USER3; for PlayerOne slot 0 is
  // whoever acts and the hide flag of slot 1 covers the others; for EnemyOnly the hide flag of
  // slot 0 covers all four.
  switch (m_action_info->genre) {
    case GENRE::PlayerAll:
      for (size_t p = 0; p < kUsers.size(); ++p) {
        if (!controlOf(kUsers[p])) continue;
        if (slots[p].hide) {
          hideUntilEnd(kUsers[p]);
        } else {
          take_part(kUsers[p], slots[p]);
        }
      }
      break;
    case GENRE::PlayerOne: {
      const Member acting = mgr().mp_action_member_type;
      if (acting != Member::NONE && controlOf(acting)) {
        // Hidden for good: it comes back with the next action that shows it.
        if (slots[0].hide) {
          controlOf(acting)->SetActive(false);
        } else {
          take_part(acting, slots[0]);
        }
      }
      // When the acting member is the enemy or NONE, no user matches it and all four are hidden.
      if (slots[1].hide) {
        for (const Member other : kUsers) {
          if (other != acting) hideUntilEnd(other);
        }
      }
      break;
    }
    case GENRE::EnemyOnly:
      if (slots[0].hide) {
        for (const Member user : kUsers) hideUntilEnd(user);
      }
      break;
    case GENRE::Movie: break;
  }
  return true;
}

bool BattleActionInfoBase::SettingEnemy(bool is_skip_anim_frame) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  const auto* enemy = modelOf(Member::ENEMY1);
  if (!m_action_info || !models || !enemy || m_action_info->genre == GENRE::Movie) return false;
  const BattleActionMgr::ModelInfo& entry = m_action_info->enemy_info;
  if (entry.hide) {
    hideUntilEnd(Member::ENEMY1);
    return true;
  }
  // The name built from the model's id is tried first, and the name as written goes along as the
  // default.
  playMember(Member::ENEMY1, entry, enemyMotion(entry.anim, enemy->model_id), entry.anim,
             is_skip_anim_frame);
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (!placement) return true;
  // Far puts the enemy back at its home position whoever the target is. Any other placement moves
  // it to the stand that belongs to the target's slot.
  if (entry.placement == BattleActionMgr::PLACEMENT_TYPE::Far) {
    enemy->SetPosition(placement->GetEnemyPosition());
    // Back in its place it faces the commanders again, not the one that it last turned to.
    enemy->SetRotation(Quat(1, 0, 0, 0));
    placement->SetDirectionEnemy();
    return true;
  }
  const Member target = mgr().mp_target_member_type;
  // Without a target there is no slot to stand at, so the enemy stays where it is.
  if (target == Member::NONE) return true;
  const int32_t u = BattleDefs::getUserMemberTypeIndex(target);
  const Member self = BattleDefs::getSelfMemberType();
  // The player's own member takes row 0 and those before it move up by one. With USER1 at index 0
  // and USER3 as self, USER3 gets row 0, USER1 row 1, USER2 row 2 and USER4 row 3. A negative row
  // leaves the enemy in place.
  const int32_t row = target < self ? u + 1 : target == self ? 0 : u;
  const auto& info = placement->_placement_info();
  // A slot's enemy stand is a place on the field itself, and the enemy looks along the slot's
  // standing vector.
  if (const auto* player = row >= 0 ? info.GetPlayer(row) : nullptr) {
    enemy->SetPosition(player->enemy_position);
    models->SetDirection(player->player_position, Member::ENEMY1);
  }
  return true;
}

bool BattleActionInfoBase::SettingOther() {
  if (!m_action_info || m_action_info->genre != GENRE::Movie || mgr().mp_play_movie_name.empty())
    return false;
  for (const Member user : kUsers) hideUntilEnd(user);
  hideUntilEnd(Member::ENEMY1);
  // The movie counts as a single awaited report, and it is counted first because playMovie may
  // answer before it returns.
  ++m_entry_end_callback_num;
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  const auto on_end = [this, number = m_start_number](bool played) {
    if (number != m_start_number || m_is_finished) return;
    if (played) return EndCallback();
    lostReport();
  };
  if (!battles || !battles->playMovie(mgr().mp_play_movie_name, bind(this, on_end))) {
    lostReport();
  }
  return true;
}

void BattleActionInfo::Init() {
  BattleActionInfoBase::Init();
  OnInitWait();
}

// Play lists.

void BattleActionListBase::SetPlayList(const std::string& tag,
                                       const Ptr<BattleActionMgr::PlayList>& play_list) {
  // An unset list means that there is none, which differs from a list that is set but empty. Both
  // lead Init to a null info, and so to an immediate end.
  m_actioninfo_list.reset();
  if (!play_list) return;
  m_actioninfo_list.emplace();
  const int32_t number = m_start_number;
  for (const std::string& name : play_list->actioninfo_name_list) {
    // Infos are appended in the order of the answers, so the play list's order holds only while
    // GetActionInfo answers in the order it is asked. A null info may be appended: stageInfo
    // refuses it and the list moves on.
    mgr().GetActionInfo(tag, name, bind(this, [this, number](Info info) {
                          if (number == m_start_number && m_actioninfo_list) {
                            m_actioninfo_list->push_back(std::move(info));
                          }
                        }));
  }
  // The acting enemy starts from its place's own facing: our models face +Z, so that is the field's
  // centre rather than no turn at all.
  const auto* enemy = modelOf(Member::ENEMY1);
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (mgr().mp_action_member_type == Member::ENEMY1 && enemy && !enemy->model_id.empty()) {
    enemy->SetRotation(Quat(1, 0, 0, 0));
    if (placement) {
      enemy->SetRotation(enemy->CalcQuaternionDirectionToPositionXZ(placement->GetRootPosition()));
    }
  }
}

void BattleActionListBase::Init() {
  BattleActionInfoBase::Init();
  // With no info left to take, this stays null, stageInfo returns false and EndCallback goes
  // straight to the end of the list.
  m_action_info = nullptr;
  if (m_actioninfo_list && !m_actioninfo_list->empty()) {
    m_action_info = std::move(m_actioninfo_list->front());
    m_actioninfo_list->pop_front();
  }
  OnInitWait();
}

void BattleActionList::Init() {
  BattleActionListBase::Init();
  OnInitWait();
}

void BattleActionListBase::OnActionStart() {
  if (!stageInfo()) return EndCallback();
  // The staging may have ended this action and its callback may have started another, whose skip
  // button must not be changed from here.
  if (m_is_finished) return;
  if (m_action_info && m_action_info->can_skip) {
    mgr().ShowSkipUI();
  } else {
    mgr().HideSkipUI();
  }
}

void BattleActionListBase::EndCallback() {
  if (--m_entry_end_callback_num > 0) return;
  if (IsValid()) {
    // The rest of the list goes on in the play-list object, with this start's end callback.
    Action callback = m_end_callback.take();
    std::deque<Info> rest = std::move(*m_actioninfo_list);
    m_actioninfo_list.reset();
    Exit();
    mgr().ChangeActionInfoList(std::move(rest), std::move(callback));
    return;
  }
  listEnd();
}

void BattleActionListBase::listEnd() {
  const std::string name = mgr().mp_play_playlist_name();
  const bool is_death_or_awake =
      name.find(BattleDefs::ENEMY_DEATH_PLAYLIST_NAME) != std::string::npos ||
      name.find(BattleDefs::ENEMY_AWAKE_PLAYLIST_NAME) != std::string::npos;
  const Member acting = mgr().mp_action_member_type;
  // A play list whose name contains the death or awake name leaves the acting model in its last
  // pose. After the others it falls if it is beaten and goes back to waiting if not.
  if (!is_death_or_awake) {
    if (const auto control = controlOf(acting)) {
      if (isDefeated(acting)) {
        ++m_entry_end_callback_num;
        // Goes to finishList directly. Through EndCallback it would come back to listEnd, find the
        // member still beaten and play the fall again.
        const auto on_down = [this, number = m_start_number] {
          if (number == m_start_number && !m_is_finished) finishList();
        };
        control->playDownAnimation({}, bind(this, on_down));
        return;
      }
      control->playWaitAnimation(false, false);
    }
  }
  finishList();
}

void BattleActionListBase::finishList() {
  // Told before Exit, because the end callback may start the next play list, and the manager
  // should hear the end of this one first.
  mgr().OnPlayListEnd();
  Exit();
}

void BattleActionListBase::Exit() {
  m_actioninfo_list.reset();
  BattleActionInfoBase::Exit();
}

void BattleActionListBase::ForceExit() {
  mgr().OnPlayListEnd();
  BattleActionInfoBase::ForceExit();
}

void BattleActionListBase::Cancel() {
  mgr().OnPlayListEnd();
  BattleActionInfoBase::Cancel();
}

void BattleActionListBase::Omit() {
  // Drops the infos still to come but does not exit. The current one goes on, and its next report
  // finds no list and leads to listEnd.
  m_actioninfo_list.reset();
  m_entry_end_callback_num = 0;
}

// Skills.

void BattleActionCardSkill::Init() {
  // Set before the play list is asked for, because the answer may come at once or much later. The
  // ready callback clears it and only then runs the list's own Init.
  m_is_init_wait = true;
  const int32_t number = m_start_number;
  const auto ready = [this, number] {
    if (number != m_start_number || m_is_finished) return;
    m_is_init_wait = false;
    BattleActionListBase::Init();
  };
  BattleActionBase::Init();
  // False promises that the callback won't be called, so the list's Init runs exactly once: here
  // without a list, or in ready with one.
  if (!CalcResultList(bind(this, ready))) {
    m_is_init_wait = false;
    BattleActionListBase::Init();
  }
}

bool BattleActionCardSkill::requestPlayList(Member acting, const std::string& playlist_name,
                                            Action callback) {
  const std::string tag = mgr().GetActionTag(acting);
  const int32_t number = m_start_number;
  mgr().GetSetPlayList(
      tag, playlist_name,
      bind(this, [this, tag, callback, number](Ptr<BattleActionMgr::PlayList> list) {
        if (number != m_start_number) return;
        // The list has to be in place before the callback, whose Init takes the first info from
        // it. A null list is passed on too, since without the callback the action would wait for
        // ever.
        SetPlayList(tag, list);
        callback();
      }));
  return true;
}

bool BattleActionCardSkill::CalcResultList(Action callback) {
  // Moved out so that a group is used for one start only; a later start without a new group finds
  // nothing and returns false.
  const std::optional<ResultCmdGroup> group = std::exchange(m_rescmdgrp, std::nullopt);
  const Ref<BattleDamageMgr> damage = BattleDamageMgr::getInstance();
  if (!group || !group->front() || !damage) return false;
  const ResultCmd& first = *group->front();
  Member acting = Member::NONE;
  Member target = Member::NONE;
  int32_t role_id = -1;
  SkillDataContainer::Role row;
  const auto skills = SkillDataContainer::getInstance();
  // Only the first command of the group decides who acts. One of another kind leaves both members
  // NONE and the role at -1, finds no row, and the presentation ends at once.
  if (first.cmd == Cmd::CARD_SKILL || first.cmd == Cmd::SPHR_SKILL) {
    const staging_values::SkillHead head = staging_values::skillHeadOf(first);
    acting = head.member;
    target = head.target;
    role_id = head.role_id;
    if (skills) row = skills->getPlayerSkillRoleCsvData(role_id);
  } else if (first.cmd == Cmd::HOLD_SKILL) {
    const auto hold = first.as<cmd::HOLD_SKILL>();
    // A held skill has one member, the holder, which stands for both the acting member and the
    // target.
    acting = target = BattleDefs::cnvMemberType(hold.holder);
    role_id = hold.role_id;
    if (skills) row = skills->getSkillRoleCsvData(role_id);
  }
  damage->setDamageData(acting, role_id, &*group);
  // Set before the play list is requested, because SetPlayList reads the acting member to turn the
  // enemy and the staging reads the target for its placement. The movie name is emptied when there
  // is no row, so the previous skill's movie can't play again.
  mgr().mp_action_member_type = acting;
  mgr().mp_target_member_type = target;
  mgr().mp_play_movie_name = row ? row->direct.movie_name : std::string();
  if (!row || row->direct.playlist_name.empty()) return false;
  return requestPlayList(acting, row->direct.playlist_name, std::move(callback));
}

bool BattleActionEnemy::CalcResultList(Action callback) {
  const std::optional<ResultCmdGroup> group = std::exchange(m_rescmdgrp, std::nullopt);
  const Ref<BattleDamageMgr> damage = BattleDamageMgr::getInstance();
  if (!group || !group->front() || !damage) return false;
  const staging_values::SkillHead skill = staging_values::skillHeadOf(*group->front());
  const int32_t role_id = skill.role_id;
  const auto skills = SkillDataContainer::getInstance();
  const SkillDataContainer::Role row = skills ? skills->getEnemySkillRoleCsvData(role_id) : nullptr;
  damage->setDamageData(Member::ENEMY1, role_id, &*group);
  // The enemy always acts here, which also makes SetPlayList turn its model toward the field's
  // centre before the first info.
  mgr().mp_action_member_type = Member::ENEMY1;
  mgr().mp_target_member_type = skill.target;
  mgr().mp_play_movie_name = row ? row->direct.movie_name : std::string();
  if (!row || row->direct.playlist_name.empty()) return false;
  return requestPlayList(Member::ENEMY1, row->direct.playlist_name, std::move(callback));
}

void BattleActionSummons::Init() {
  BattleActionBase::Init();
  const int32_t number = m_start_number;
  const auto ready = [this, number] {
    if (number != m_start_number || m_is_finished) return;
    m_is_init_wait = false;
    BattleActionListBase::Init();
  };
  m_is_init_wait = false;
  if (!CalcResultList(bind(this, ready))) BattleActionListBase::Init();
}

bool BattleActionSummons::CalcResultList(Action callback) {
  const std::optional<ResultCmdGroup> group = std::exchange(m_rescmdgrp, std::nullopt);
  // The group only has to exist: its commands are not read, and the play list is a fixed one under
  // USER1's action tag.
  if (!group || !BattleDamageMgr::getInstance()) return false;
  mgr().mp_action_member_type = Member::USER1;
  return requestPlayList(Member::USER1, "pl_summons_sp", std::move(callback));
}

// The whole field, then the list goes on or ends.
void BattleActionSummons::EndCallback() {
  if (--m_entry_end_callback_num > 0) return;
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  if (!camera) return BattleActionListBase::EndCallback();
  // Counts the camera move itself. The base's EndCallback then lowers the count from 1 to 0 and
  // moves on. As the remaining infos play in the play-list object, this camera move follows the
  // first info only.
  ++m_entry_end_callback_num;
  camera->ChangeCamera({.type = CAMERA_TYPE::All, .move_time = 0.5f},
                       bind(this, [this, number = m_start_number] {
                         if (number == m_start_number && !m_is_finished) {
                           BattleActionListBase::EndCallback();
                         }
                       }));
}

void BattleActionBurst::Init() {
  BattleActionBase::Init();
  m_is_init_wait = true;
  // No play list is loaded. Either the gauge changes are played and counted inside CalcResultList,
  // or false lets the empty list end at once.
  if (!CalcResultList({})) {
    m_is_init_wait = false;
    BattleActionListBase::Init();
  }
}

bool BattleActionBurst::CalcResultList(Action) {
  const std::optional<ResultCmdGroup> group = std::exchange(m_rescmdgrp, std::nullopt);
  if (!group || !BattleModelManage::instance()) return false;
  m_entry_end_callback_num = 0;
  for (const ResultCmd& command : group->res_cmd_list) {
    if (command.cmd != Cmd::USER_BURST_GAUGE_STATE_CHANGE) continue;
    const auto change = command.as<cmd::USER_BURST_GAUGE_STATE_CHANGE>();
    const auto control = controlOf(BattleDefs::cnvMemberType(change.member));
    if (!control) continue;
    // Shown before the game-over test, so a fallen member becomes visible too but plays no motion
    // and isn't waited for.
    control->SetActive(true);
    if (control->isGameOverState()) continue;
    if (change.state == USER_BURST_GAUGE_STATE::BREAK) {
      ++m_entry_end_callback_num;
      control->playTranceBreakAnimation({}, report());
    } else if (change.state == USER_BURST_GAUGE_STATE::BURST) {
      ++m_entry_end_callback_num;
      control->playTranceEntryAnimation({}, report());
    }
  }
  // No gauge change gave a motion to wait for, so the one count set here is used up at once and
  // the ending still passes through the camera move.
  if (m_entry_end_callback_num <= 0) {
    m_entry_end_callback_num = 1;
    EndCallback();
  }
  return true;
}

void BattleActionBurst::EndCallback() {
  if (--m_entry_end_callback_num > 0) return;
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  if (!camera) return listEnd();
  ++m_entry_end_callback_num;
  camera->ChangeCamera({.type = CAMERA_TYPE::All, .move_time = 0.5f},
                       bind(this, [this, number = m_start_number] {
                         if (number == m_start_number && !m_is_finished) {
                           // Cleared first, so that in listEnd only the falling motion can be
                           // counted.
                           m_entry_end_callback_num = 0;
                           listEnd();
                         }
                       }));
}

// Reactions.

void BattleActionReaction::Init() {
  // The command group is left alone, because OnActionStart has still to read it; Exit is what
  // drops it.
  BattleActionBase::Init();
  m_reaction_type = REACTION_TYPE::NONE;
  m_update_type = UPDATE_TYPE::NONE;
  m_wait_time = 0;
  OnInitWait();
}

void BattleActionReaction::OnActionStart() {
  m_entry_end_callback_num = 0;
  m_reaction_type = REACTION_TYPE::NONE;
  m_update_type = UPDATE_TYPE::NONE;
  m_wait_time = 0;
  // Nothing to show leaves the type at NONE, so EndCallback exits directly without the closing
  // wait.
  if (!AnalizeResultCmd()) return EndCallback();
  const Ref<BattleDamageMgr> damage = BattleDamageMgr::getInstance();
  if (m_reaction_type == REACTION_TYPE::TRANCE) {
    damage->addExecDataTheTrance(DAMAGE_TYPE::Upper);
    damage->execResultCommand();
  } else if (m_reaction_type == REACTION_TYPE::BUFF_EFFECT) {
    damage->BuffEffect(DAMAGE_TYPE::Upper);
  }
  // The staging's own count: from now on only the reactions that were played are waited for.
  EndCallback();
}

bool BattleActionReaction::AnalizeResultCmd() {
  const Ref<BattleDamageMgr> damage = BattleDamageMgr::getInstance();
  if (!m_rescmdgrp || !damage) return false;
  for (const ResultCmd& command : m_rescmdgrp->res_cmd_list) {
    // The last matching command wins: a trance change followed by DMG gives BUFF_EFFECT, and the
    // other way round gives TRANCE.
    if (command.cmd == Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE) {
      m_reaction_type = REACTION_TYPE::TRANCE;
    } else if (command.cmd == Cmd::BUFF_EFFECT || command.cmd == Cmd::DMG ||
               command.cmd == Cmd::HEAL || command.cmd == Cmd::HP_CUT ||
               command.cmd == Cmd::SKILL_REVIVE) {
      m_reaction_type = REACTION_TYPE::BUFF_EFFECT;
    }
  }
  if (m_reaction_type == REACTION_TYPE::NONE) return false;
  // Each reaction that the damage staging plays is counted as it starts and reported as it ends;
  // a member without a model, or a command that no role takes, plays none and is not waited for.
  m_entry_end_callback_num = 1;
  // Both callbacks are set before OnActionStart lets the damage staging play. With two reactions
  // the count goes from 1 to 3, the staging's own EndCallback makes it 2, and the two ends bring
  // it to 0.
  damage->set_anim_start_callback(bind(this, [this, number = m_start_number](bool) {
    if (number == m_start_number && !m_is_finished) ++m_entry_end_callback_num;
  }));
  damage->set_anim_end_callback(report());
  damage->setDamageData(Member::NONE, -1, &*m_rescmdgrp);
  return true;
}

void BattleActionReaction::EndCallback() {
  if (--m_entry_end_callback_num > 0) return;
  if (const Ref<BattleDamageMgr> damage = BattleDamageMgr::getInstance()) {
    // Taken off so that damage played after this reaction isn't counted here.
    damage->set_anim_start_callback({});
    damage->set_anim_end_callback({});
  }
  if (m_reaction_type == REACTION_TYPE::NONE) return Exit();
  // The action isn't over yet: Update counts WAIT_TIME down and then exits.
  m_update_type = UPDATE_TYPE::WAIT;
  m_wait_time = WAIT_TIME;
}

void BattleActionReaction::Update() {
  if (!mp_is_exec || m_is_finished || m_update_type != UPDATE_TYPE::WAIT) return;
  m_wait_time -= Time::delta();
  if (m_wait_time <= 0) Exit();
}

void BattleActionReaction::Exit() {
  // Cleared before the base Exit, since the end callback may start a new reaction with a group of
  // its own.
  m_rescmdgrp.reset();
  m_reaction_type = REACTION_TYPE::NONE;
  m_update_type = UPDATE_TYPE::NONE;
  m_wait_time = 0;
  BattleActionBase::Exit();
}

// Cameras and the win.

void BattleActionTarget::Init() {
  BattleActionBase::Init();
  OnInitWait();
}

void BattleActionTarget::OnActionStart() {
  m_entry_end_callback_num = 0;
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  const bool waits = camera && m_camera_info;
  // Counted before the models are touched, while the camera is asked last, so that a report coming
  // at once finds every model already shown and posed.
  if (waits) ++m_entry_end_callback_num;
  for (const Member member :
       {Member::USER1, Member::USER2, Member::USER3, Member::USER4, Member::ENEMY1}) {
    if (const auto control = controlOf(member)) {
      control->SetActive(true);
      // A fallen member stays down rather than standing up to wait.
      if (!isDefeated(member)) control->playWaitAnimation(false, false);
    }
  }
  if (waits) {
    camera->ChangeCamera(*m_camera_info, report());
  } else {
    EndCallback();
  }
}

void BattleActionWin::Init() {
  BattleActionBase::Init();
  OnInitWait();
}

void BattleActionWin::OnActionStart() {
  m_entry_end_callback_num = 0;
  if (!BattleModelManage::instance()) return EndCallback();
  end_win_callback_num = 0;
  for (const Member user : kUsers) {
    const auto control = controlOf(user);
    if (!control) continue;
    control->SetActive(true);
    if (control->isGameOverState()) continue;
    // Raised before the motion is asked for, because a refusal may lower it again before
    // playWinAnimation returns.
    ++end_win_callback_num;
    control->playWinAnimation(bind(this,
                                   [this](bool started) {
                                     if (!started) --end_win_callback_num;
                                   }),
                              report());
  }
  // With one user in game over and the other three refused during the loop, the count goes to 3 in
  // steps and back to 0. No end report will come then, so the action is ended here.
  if (end_win_callback_num < 1 && !m_is_finished) EndCallback();
}

}  // namespace battle
