#include "battle/staging/battle_action_mgr.h"

#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/staging/battle_actions.h"
#include "engine/anim/animation.h"
#include "engine/core/text.h"
#include "engine/io/asset_store.h"
#include "engine/io/files.h"
#include "models/model_host.h"
#include "models/motion/model_control_base.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/skill_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/touch/touch_screen.h"

namespace battle {
namespace {

using Mgr = BattleActionMgr;
using TYPE = Mgr::ACTION_TYPE;

std::vector<std::string> linesOf(std::string_view text) {
  std::string joined(text);
  std::erase(joined, '\r');
  return split(joined, '\n', EmptyPieces::Drop);
}

bool isTrue(std::string_view text) { return text == "True"; }

Mgr::PLACEMENT_TYPE placementOf(std::string_view text) {
  return text == "Near" ? Mgr::PLACEMENT_TYPE::Near : Mgr::PLACEMENT_TYPE::Far;
}

Mgr::CameraInfo cameraOf(const std::vector<std::string>& fields) {
  return {.type = BattleCameraManage::ConvertString2CameraType(fields[1]),
          .anim = fields[2],
          .event_anim = fields[3],
          .move_time = Global::parseFloat(fields[5], 0),
          .parent = BattleCameraManage::ConvertString2CameraParent(fields[4])};
}

// The kinds that continue a run of skill presentations begun by a skill of the first kind.
bool continuesRun(SKILL_KIND first, SKILL_KIND next) {
  using K = SKILL_KIND;
  const auto in = [next](std::initializer_list<K> kinds) {
    return std::ranges::find(kinds, next) != kinds.end();
  };
  switch (first) {
    case K::ATTACK:
    case K::SORCERY: return in({K::ATTACK, K::SORCERY, K::JAMMING});
    case K::RECOVERY: return in({K::RECOVERY, K::SUPPORT, K::DEFENSE});
    case K::SUPPORT:
    case K::DEFENSE: return in({K::SUPPORT, K::DEFENSE});
    default: return next == first;
  }
}

}  // namespace

Mgr::BattleActionMgr() = default;
Mgr::~BattleActionMgr() = default;

bool Mgr::initialize() {
  clear();
  mp_continuous_play_num = mp_continuous_play_idx = 0;
  mp_omit_play = false;
  m_actions.emplace();
  if (!m_touch_screen) loadTouchScreen();
  Setting();
  connectModels();
  return true;
}

void Mgr::connectModels() {
  ModelHost::registers_action_tag.removeAll(this);
  ModelHost::registers_action_tag += bind(
      this,
      [this](BATTLE5_MEMBER_TYPE member, const std::string& tag) { SetActionTag(member, tag); });
  ModelHost::omit_action = bind(this, &Mgr::OmitAction);
  ModelHost::change_action_play_list =
      bind(this, [this](const std::string& tag, const std::string& list, BATTLE5_MEMBER_TYPE acting,
                        BATTLE5_MEMBER_TYPE target, Action on_end, ResultCallback on_start) {
        mp_action_member_type = acting;
        mp_target_member_type = target;
        ChangeActionPlayList(tag, list, std::move(on_end), std::move(on_start));
      });
}

void Mgr::loadTouchScreen() {
  UIMgr::create2DAsync("Cmn_TouchScreen", Global::ANCHOR::RB, Global::LAYER::N_FX_TOP,
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              if (!made) return;
                              if (m_touch_screen) destroy(m_touch_screen->object());
                              m_touch_screen = made->getComponent<ui::common::TouchScreen>();
                              if (m_touch_screen) m_touch_screen->is_self_close = false;
                            }),
                       this);
}

bool Mgr::Setting() {
  if (!m_actions) return false;
  auto& actions = *m_actions;
  actions[toInt(TYPE::Info)] = std::make_unique<BattleActionInfo>();
  actions[toInt(TYPE::PlayList)] = std::make_unique<BattleActionList>();
  actions[toInt(TYPE::CardSkill)] = std::make_unique<BattleActionCardSkill>();
  actions[toInt(TYPE::Enemy)] = std::make_unique<BattleActionEnemy>();
  actions[toInt(TYPE::Target)] = std::make_unique<BattleActionTarget>();
  actions[toInt(TYPE::Reaction)] = std::make_unique<BattleActionReaction>();
  actions[toInt(TYPE::Burst)] = std::make_unique<BattleActionBurst>();
  actions[toInt(TYPE::Win)] = std::make_unique<BattleActionWin>();
  actions[toInt(TYPE::Summons)] = std::make_unique<BattleActionSummons>();
  return true;
}

void Mgr::clear() {
  mp_action_member_type = mp_target_member_type = BATTLE5_MEMBER_TYPE::NONE;
  m_playactioninfo_table.clear();
  m_actions.reset();
  m_action_type = TYPE::None;
  m_play_playlist = nullptr;
  mp_play_movie_name.clear();
  mp_omit_play = mp_skip_play = false;
}

void Mgr::release() {
  if (m_touch_screen) destroy(m_touch_screen->object());
  m_touch_screen = nullptr;
  if (m_actions) CancelAction();
  m_preregist_list.clear();
  clear();
  delete_();
}

void Mgr::update() {
  if (BattleActionBase* action = slot(m_action_type)) action->Update();
}

BattleActionBase* Mgr::slot(ACTION_TYPE type) const {
  if (!m_actions || type == TYPE::None) return nullptr;
  return (*m_actions)[toInt(type)].get();
}

std::string Mgr::GetActionListName(std::string_view tag, std::string_view file_name) {
  return fmt::format("{}/{}/{}/{}", ACTION_DIRECTORY_NAME, tag, ACTIONLIST_DIRECTORY_NAME,
                     file_name);
}

std::string Mgr::GetPlayListName(std::string_view tag, std::string_view file_name) {
  return fmt::format("{}/{}/{}/{}", ACTION_DIRECTORY_NAME, tag, PLAYLIST_DIRECTORY_NAME, file_name);
}

bool Mgr::isSafeActionName(std::string_view tag, std::string_view name) {
  return isSafeName(tag) && isSafeName(name) && tag.find('/') == std::string_view::npos;
}

Mgr::Info Mgr::ConvertActionInfo(std::string_view name, std::string_view text) {
  if (name.empty() || text.empty()) return nullptr;
  const Info info = makePtr<ActionInfo>();
  info->name = name;
  for (const std::string& line : linesOf(text)) {
    const std::vector<std::string> f = split(line, ',');
    const auto needs = [&](size_t count) { return f.size() >= count; };
    switch (ConvertString2ActionCommand(f[0])) {
      case ACTION_COMMAND::Genre:
        if (needs(2)) info->genre = ConvertString2ActionGenre(f[1]);
        break;
      case ACTION_COMMAND::Enemy:
        if (!needs(5)) break;
        info->enemy_info.hide = info->enemy_info.hide || isTrue(f[1]);
        info->enemy_info.anim = f[2];
        info->enemy_info.event_anim = f[3];
        info->enemy_info.placement = placementOf(f[4]);
        break;
      case ACTION_COMMAND::Player: {
        if (!needs(6)) break;
        const int32_t slot = Global::parseInt(f[1], 0);
        if (slot < 0 || slot >= Const::BATTLE5_USER_MAX) break;
        ModelInfo& player = info->player_infos[slot];
        player.hide = player.hide || isTrue(f[2]);
        player.anim = f[3];
        player.event_anim = f[4];
        player.placement = placementOf(f[5]);
        break;
      }
      case ACTION_COMMAND::Camera:
        if (needs(6)) info->camera_info = cameraOf(f);
        break;
      case ACTION_COMMAND::CameraOmit:
        if (needs(6)) info->camera_omit_info = cameraOf(f);
        break;
      case ACTION_COMMAND::OmitSkip: info->omit_skip = true; break;
      case ACTION_COMMAND::CanSkip:
        if (needs(2)) info->can_skip = Global::parseInt(f[1], 0) != 0;
        break;
      case ACTION_COMMAND::NotOmitSkip: info->not_omit_skip = true; break;
      case ACTION_COMMAND::None: break;
    }
  }
  return info;
}

Ptr<Mgr::PlayList> Mgr::ConvertPlayList(std::string_view name, std::string_view text) {
  if (name.empty() || text.empty()) return nullptr;
  const Ptr<PlayList> list = makePtr<PlayList>();
  list->name = name;
  for (std::string& line : linesOf(text)) {
    if (!line.starts_with("#,")) list->actioninfo_name_list.push_back(std::move(line));
  }
  return list;
}

Mgr::ACTION_COMMAND Mgr::ConvertString2ActionCommand(std::string_view text) {
  const std::optional<ACTION_COMMAND> command = enumFromName<ACTION_COMMAND>(text);
  return command.value_or(ACTION_COMMAND::None);
}

Mgr::ACTION_GENRE Mgr::ConvertString2ActionGenre(std::string_view text) {
  return enumFromName<ACTION_GENRE>(text).value_or(ACTION_GENRE::PlayerAll);
}

void Mgr::SetActionInfo(const std::string& tag, const Info& action_info) {
  if (!action_info || tag.empty()) return;
  const auto cache = m_playactioninfo_table.find(tag);
  if (cache == m_playactioninfo_table.end()) return;
  // The camera's clips are the character's own.
  for (std::string* clip : {&action_info->camera_info.anim, &action_info->camera_info.event_anim}) {
    if (!clip->empty()) *clip = tag + "_" + *clip;
  }
  action_info->action_tag = tag;
  cache->second.actioninfo_table[action_info->name] = action_info;
}

void Mgr::SetPlayList(const std::string& tag, const Ptr<PlayList>& playlist) {
  if (!playlist || tag.empty()) return;
  const auto cache = m_playactioninfo_table.find(tag);
  if (cache != m_playactioninfo_table.end())
    cache->second.playlist_table[playlist->name] = playlist;
}

void Mgr::readyCamera(const Info& info, Callback<void(Info)> callback) {
  const Ref<BattleCameraManage> camera = BattleCameraManage::instance();
  if (!camera) return callback(info);
  camera->ReadyChangeCamera(info->camera_info, bind(this, [info, callback] { callback(info); }));
}

void Mgr::GetActionInfo(const std::string& tag, const std::string& actioninfo_name,
                        Callback<void(Info)> callback) {
  if (!callback) return;
  if (!isSafeActionName(tag, actioninfo_name)) {
    Dbg::LogWarning(fmt::format("GetActionInfo : refused name {}/{}", tag, actioninfo_name));
    return callback(nullptr);
  }
  PlayActionInfo& cache = m_playactioninfo_table[tag];
  if (const auto found = cache.actioninfo_table.find(actioninfo_name);
      found != cache.actioninfo_table.end()) {
    return readyCamera(found->second, std::move(callback));
  }
  const std::string path = GetActionListName(tag, actioninfo_name);
  const auto on_loaded = [this, tag, actioninfo_name, callback](Ptr<TextAsset> text) {
    if (!text) return callback(nullptr);
    const Info info = ConvertActionInfo(actioninfo_name, text->text());
    if (!info) return callback(nullptr);
    if (!m_playactioninfo_table.contains(tag)) m_playactioninfo_table[tag];
    SetActionInfo(tag, info);
    readyCamera(info, callback);
  };
  if (!fileLoader().loadAsync<TextAsset>(path, bind(this, on_loaded))) callback(nullptr);
}

void Mgr::GetPlayList(const std::string& tag, const std::string& playlist_name,
                      Callback<void(Ptr<PlayList>)> callback) {
  if (!callback) return;
  if (tag.empty() || playlist_name.empty()) {
    Dbg::LogWarning(
        fmt::format("GetPlayList : {} is empty!", tag.empty() ? "tag" : "playlist_name"));
    return callback(nullptr);
  }
  if (!isSafeActionName(tag, playlist_name)) {
    Dbg::LogWarning(fmt::format("GetPlayList : refused name {}/{}", tag, playlist_name));
    return callback(nullptr);
  }
  PlayActionInfo& cache = m_playactioninfo_table[tag];
  if (const auto found = cache.playlist_table.find(playlist_name);
      found != cache.playlist_table.end()) {
    return callback(found->second);
  }
  const auto on_loaded = [this, tag, playlist_name, callback](Ptr<TextAsset> text) {
    const Ptr<PlayList> list = text ? ConvertPlayList(playlist_name, text->text()) : nullptr;
    if (!list) return callback(nullptr);
    if (list->actioninfo_name_list.empty()) {
      SetPlayList(tag, list);
      return callback(list);
    }
    // The list answers once each of its infos has, be it with nothing.
    const auto left = std::make_shared<size_t>(list->actioninfo_name_list.size());
    for (const std::string& name : list->actioninfo_name_list) {
      GetActionInfo(tag, name, bind(this, [this, tag, list, left, callback](Info) {
                      if (--*left > 0) return;
                      if (!m_playactioninfo_table.contains(tag)) m_playactioninfo_table[tag];
                      SetPlayList(tag, list);
                      callback(list);
                    }));
    }
  };
  if (!fileLoader().loadAsync<TextAsset>(GetPlayListName(tag, playlist_name),
                                         bind(this, on_loaded)))
    callback(nullptr);
}

void Mgr::GetSetPlayList(const std::string& tag, const std::string& playlist_name,
                         Callback<void(Ptr<PlayList>)> callback) {
  if (!callback) return;
  GetPlayList(tag, playlist_name, bind(this, [this, callback](Ptr<PlayList> list) {
                m_play_playlist = list;
                callback(list);
              }));
}

template <class Hand>
bool Mgr::start(ACTION_TYPE type, EndCallback callback, bool refused, Hand&& hand) {
  BattleActionBase* action = refused ? nullptr : slot(type);
  if (!action) {
    callback();
    return false;
  }
  // The running action ends with its own callback. What that callback starts in its turn ends at
  // once too, told as well: the request in hand is the newer one, and nothing may run on
  // unrecorded, whose later end would leave this one unrecorded in its turn.
  while (BattleActionBase* running = slot(m_action_type)) running->Exit();
  m_action_type = type;
  action->Begin();
  hand(*action);
  action->SetEndCallback(std::move(callback));
  action->Init();
  return true;
}

bool Mgr::ChangeActionInfo(const Info& action_info, EndCallback callback) {
  return start(TYPE::Info, std::move(callback), !action_info,
               [&](BattleActionBase& action) { action.SetActionInfo(action_info); });
}

bool Mgr::ChangeActionInfoList(std::deque<Info> actioninfo_list, EndCallback callback) {
  return start(
      TYPE::PlayList, std::move(callback), actioninfo_list.empty(),
      [&](BattleActionBase& action) { action.SetActionInfoList(std::move(actioninfo_list)); });
}

bool Mgr::ChangeActionPlayList(const std::string& tag, const Ptr<PlayList>& playlist,
                               EndCallback callback) {
  const bool refused = !playlist || tag.empty() || playlist->actioninfo_name_list.empty();
  return start(TYPE::PlayList, std::move(callback), refused, [&](BattleActionBase& action) {
    m_play_playlist = playlist;
    action.SetPlayList(tag, playlist);
  });
}

bool Mgr::ChangeActionWait(const std::optional<CameraInfo>& cam_info, EndCallback callback) {
  return start(TYPE::Target, std::move(callback), false,
               [&](BattleActionBase& action) { action.SetCameraInfo(cam_info); });
}

bool Mgr::ChangeActionAllCamera(EndCallback callback) {
  return ChangeActionWait(CameraInfo{.type = CAMERA_TYPE::All}, std::move(callback));
}

bool Mgr::ChangeActionTargetCamera(EndCallback callback) {
  return ChangeActionWait(CameraInfo{.type = CAMERA_TYPE::Select, .move_time = 0.2f},
                          std::move(callback));
}

bool Mgr::ChangeActionWin(EndCallback callback) {
  return start(TYPE::Win, std::move(callback), false, [](BattleActionBase&) {});
}

bool Mgr::ChangeAction(ACTION_TYPE type, EndCallback callback, const ResultCmdGroup& res_cmd_grp) {
  return start(type, std::move(callback), false,
               [&](BattleActionBase& action) { action.SetResultCmdGroup(res_cmd_grp); });
}

void Mgr::ChangeActionInfo(const std::string& tag, const std::string& action_name,
                           EndCallback callback, ResultCallback ret_callback) {
  GetActionInfo(tag, action_name, bind(this, [this, callback, ret_callback](Info info) {
                  if (!info) return ret_callback(false);
                  ret_callback(ChangeActionInfo(info, callback));
                }));
}

void Mgr::ChangeActionPlayList(const std::string& tag, const std::string& list_name,
                               EndCallback callback, ResultCallback ret_callback) {
  if (tag.empty()) {
    Dbg::Log("ChangeActionPlayList : tag is empty!");
    callback();
    return ret_callback(false);
  }
  GetPlayList(tag, list_name, bind(this, [this, tag, callback, ret_callback](Ptr<PlayList> list) {
                ret_callback(ChangeActionPlayList(tag, list, callback));
              }));
}

void Mgr::preregistAction(ACTION_TYPE action_type, const ResultCmdGroup& res_cmd_grp,
                          EndCallback callback) {
  ResultCmdGroup copy(res_cmd_grp.name);
  copy.res_cmd_list = res_cmd_grp.res_cmd_list;
  m_preregist_list.push_back({.action_type = action_type,
                              .res_cmd_grp = std::move(copy),
                              .callback = std::move(callback)});
}

bool Mgr::playPreRegistAction() {
  if (m_preregist_list.empty()) return false;
  PreRegistActionInfo entry = std::move(m_preregist_list.front());
  m_preregist_list.pop_front();
  switch (entry.action_type) {
    case TYPE::CardSkill:
    case TYPE::Enemy:
    case TYPE::Reaction:
    case TYPE::Burst:
    case TYPE::Summons:
      return ChangeAction(entry.action_type, std::move(entry.callback), entry.res_cmd_grp);
    default:
      // A kind that is never played here: nothing is started, so nobody may wait for its end.
      return false;
  }
}

// An action's end leaves none current; what its end callback starts then is current, and stays so.
void Mgr::CancelAction() {
  if (BattleActionBase* action = slot(m_action_type)) action->Cancel();
}

void Mgr::ForceExitAction() {
  if (BattleActionBase* action = slot(m_action_type)) action->ForceExit();
}

void Mgr::OmitAction() {
  if (BattleActionBase* action = slot(m_action_type)) action->Omit();
}

void Mgr::SkipAction() {
  if (BattleActionBase* action = slot(m_action_type)) action->Skip();
}

void Mgr::SetContinuousPlay(int32_t play_num) {
  mp_continuous_play_num = play_num - 1;
  mp_continuous_play_idx = 0;
  mp_omit_play = play_num > 1;
}

void Mgr::SetContinuousPlay(const std::vector<int32_t>& skillid_list) {
  const auto skills = SkillDataContainer::getInstance();
  if (mp_omit_play || skillid_list.empty() || !skills) return;
  const auto first = skills->getSkillCsvData(skillid_list.front());
  if (!first) return;
  int32_t run = 1;
  for (size_t index = 1; index < skillid_list.size(); ++index) {
    const auto next = skills->getSkillCsvData(skillid_list[index]);
    if (!next || !continuesRun(first->kind, next->kind)) break;
    ++run;
  }
  SetContinuousPlay(run);
}

void Mgr::OnPlayListEnd() {
  m_play_playlist = nullptr;
  mp_play_movie_name.clear();
  if (mp_omit_play && ++mp_continuous_play_idx > mp_continuous_play_num) {
    mp_continuous_play_idx = mp_continuous_play_num = 0;
    mp_omit_play = false;
  }
  mp_skip_play = false;
  HideSkipUI();
}

void Mgr::ShowSkipUI() {
  if (!m_touch_screen) return;
  // In a room only the host skips, and the room passes the skip on to the others.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (BattleDefs::isOnlineBattle() && rooms && !rooms->IsHostSelf()) return;
  m_touch_screen->cb_touch_screen = bind(this, [this] {
    SkipAction();
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    if (BattleDefs::isOnlineBattle() && rooms) rooms->SendAwakeSkip();
    HideSkipUI();
  });
  m_touch_screen->show();
}

void Mgr::HideSkipUI() {
  if (m_touch_screen) m_touch_screen->close();
}

void Mgr::SetActionTag(BATTLE5_MEMBER_TYPE member_type, std::string tag) {
  m_actiontag_list.at(toInt(member_type)) = std::move(tag);
}

const std::string& Mgr::GetActionTag(BATTLE5_MEMBER_TYPE member_type) const {
  static const std::string none;
  const size_t index = toInt(member_type);
  return index < m_actiontag_list.size() ? m_actiontag_list[index] : none;
}

}  // namespace battle
