#pragma once

#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "rules/result_cmd.h"
#include "shared/singleton/singleton.h"

namespace ui::common {
class TouchScreen;
}

namespace battle {

class BattleActionBase;

// The staged scenes of the 3D field. What one action does is an action info, a small text per
// character's action tag under "text/Action/<tag>/ActionList/"; play lists under ".../PlayList/"
// name action infos in order. The manager loads and caches both per tag, keeps one action object
// per kind, starts one at a time, and shortens a run of skill presentations that follow each other.
class BattleActionMgr : public TSingleton<BattleActionMgr> {
 public:
  NAMED_ENUM(ACTION_TYPE, int32_t, Info, PlayList, CardSkill, Enemy, Target, Reaction, Burst, Win,
             Summons, None);
  NAMED_ENUM(ACTION_GENRE, int32_t, PlayerAll, PlayerOne, EnemyOnly, Movie);
  NAMED_ENUM(ACTION_COMMAND, int32_t, Genre, Enemy, Player, Camera, CameraOmit, OmitSkip, CanSkip,
             NotOmitSkip, None);
  using PLACEMENT_TYPE = BattlePlacementManage::PLACEMENT_TYPE;
  using CameraInfo = BattleCameraManage::CameraInfo;

  static constexpr std::string_view ACTION_DIRECTORY_NAME = "text/Action";
  static constexpr std::string_view ACTIONLIST_DIRECTORY_NAME = "ActionList";
  static constexpr std::string_view PLAYLIST_DIRECTORY_NAME = "PlayList";
  static constexpr std::string_view FILE_TABLE_EXTENTION = ".txt";
  static constexpr std::string_view TEXT_SEPARATE = ",";

  // How one model takes part in an action.
  struct ModelInfo {
    bool hide = false;
    std::string anim;
    std::string event_anim;
    PLACEMENT_TYPE placement = PLACEMENT_TYPE::Far;  // the enemy's only
  };

  struct ActionInfo {
    std::string name;
    std::string action_tag;
    ACTION_GENRE genre = ACTION_GENRE::PlayerAll;
    ModelInfo enemy_info;
    std::array<ModelInfo, Const::BATTLE5_USER_MAX> player_infos{};
    CameraInfo camera_info;
    CameraInfo camera_omit_info = settings2D();
    bool omit_skip = false;
    bool can_skip = false;
    bool not_omit_skip = false;

    static CameraInfo settings2D() { return {.type = CAMERA_TYPE::Target, .move_time = 0}; }
  };
  using Info = Ptr<ActionInfo>;

  struct PlayList {
    std::string name;
    std::vector<std::string> actioninfo_name_list;
  };

  using EndCallback = Action;
  using ResultCallback = Callback<void(bool started)>;

  BattleActionMgr();
  ~BattleActionMgr() override;

  bool initialize();
  bool Setting();
  void clear();
  void release();
  void update();
  bool IsAction() const { return m_action_type != ACTION_TYPE::None; }
  ACTION_TYPE action_type() const { return m_action_type; }
  void OnActionEnd() { m_action_type = ACTION_TYPE::None; }

  static std::string GetActionListName(std::string_view tag, std::string_view file_name);
  static std::string GetPlayListName(std::string_view tag, std::string_view file_name);
  // Whether a tag and a name can stand in a path: a name from a row may not leave its folder.
  static bool isSafeActionName(std::string_view tag, std::string_view name);

  void GetActionInfo(const std::string& tag, const std::string& actioninfo_name,
                     Callback<void(Info)> callback);
  // Answers once every action info that it names has been loaded.
  void GetPlayList(const std::string& tag, const std::string& playlist_name,
                   Callback<void(Ptr<PlayList>)> callback);
  void GetSetPlayList(const std::string& tag, const std::string& playlist_name,
                      Callback<void(Ptr<PlayList>)> callback);
  void SetActionInfo(const std::string& tag, const Info& action_info);
  void SetPlayList(const std::string& tag, const Ptr<PlayList>& playlist);
  void ReleaseAction(const std::string& folder_name) { m_playactioninfo_table.erase(folder_name); }

  static Info ConvertActionInfo(std::string_view name, std::string_view text);
  static Ptr<PlayList> ConvertPlayList(std::string_view name, std::string_view text);
  static ACTION_COMMAND ConvertString2ActionCommand(std::string_view text);
  static ACTION_GENRE ConvertString2ActionGenre(std::string_view text);

  // Each answers whether it started; a refusal calls `callback` at once.
  bool ChangeActionInfo(const Info& action_info, EndCallback callback);
  bool ChangeActionInfoList(std::deque<Info> actioninfo_list, EndCallback callback);
  bool ChangeActionPlayList(const std::string& tag, const Ptr<PlayList>& playlist,
                            EndCallback callback);
  bool ChangeActionWait(const std::optional<CameraInfo>& cam_info, EndCallback callback);
  bool ChangeActionAllCamera(EndCallback callback);
  bool ChangeActionTargetCamera(EndCallback callback);
  bool ChangeActionWin(EndCallback callback);
  bool ChangeAction(ACTION_TYPE type, EndCallback callback, const ResultCmdGroup& res_cmd_grp);
  // By name: `ret_callback` hears whether it started. A missing info does not call `callback`.
  void ChangeActionInfo(const std::string& tag, const std::string& action_name,
                        EndCallback callback, ResultCallback ret_callback);
  void ChangeActionPlayList(const std::string& tag, const std::string& list_name,
                            EndCallback callback, ResultCallback ret_callback);

  // The 3D presentation registers a group's action when it starts its script, and plays it later.
  void preregistAction(ACTION_TYPE action_type, const ResultCmdGroup& res_cmd_grp,
                       EndCallback callback);
  // False with nothing registered, and also when the entry was of a kind that is not played.
  bool playPreRegistAction();
  size_t preregistered() const { return m_preregist_list.size(); }

  void CancelAction();
  void ForceExitAction();
  void OmitAction();
  void SkipAction();

  void SetContinuousPlay(int32_t play_num);
  void SetContinuousPlay(const std::vector<int32_t>& skillid_list);
  void OnPlayListEnd();
  void ShowSkipUI();
  void HideSkipUI();

  void SetActionTag(BATTLE5_MEMBER_TYPE member_type, std::string tag);
  const std::string& GetActionTag(BATTLE5_MEMBER_TYPE member_type) const;

  bool mp_omit_play = false;
  bool mp_skip_play = false;
  int32_t mp_continuous_play_num = 0;
  int32_t mp_continuous_play_idx = 0;
  BATTLE5_MEMBER_TYPE mp_action_member_type = BATTLE5_MEMBER_TYPE::NONE;
  BATTLE5_MEMBER_TYPE mp_target_member_type = BATTLE5_MEMBER_TYPE::NONE;
  std::string mp_play_movie_name;
  bool mp_omit_play_mode() const { return mp_omit_play && mp_continuous_play_idx > 0; }
  std::string mp_play_playlist_name() const {
    return m_play_playlist ? m_play_playlist->name : std::string();
  }
  const Ref<ui::common::TouchScreen>& touch_screen() const { return m_touch_screen; }

 private:
  struct PlayActionInfo {
    std::map<std::string, Ptr<PlayList>, std::less<>> playlist_table;
    std::map<std::string, Info, std::less<>> actioninfo_table;
  };
  struct PreRegistActionInfo {
    ACTION_TYPE action_type = ACTION_TYPE::None;
    ResultCmdGroup res_cmd_grp;
    EndCallback callback;
  };

  BattleActionBase* slot(ACTION_TYPE type) const;
  // The one way every start goes: the running action ends first, with its own callback, and so
  // does whatever that callback started.
  template <class Hand>
  bool start(ACTION_TYPE type, EndCallback callback, bool refused, Hand&& hand);
  void readyCamera(const Info& info, Callback<void(Info)> callback);
  void loadTouchScreen();
  // The models register their tags, omit a run, and play the play lists of their scripts.
  void connectModels();

  std::optional<std::array<std::unique_ptr<BattleActionBase>, 9>> m_actions;
  std::map<std::string, PlayActionInfo, std::less<>> m_playactioninfo_table;
  std::array<std::string, 12> m_actiontag_list;
  ACTION_TYPE m_action_type = ACTION_TYPE::None;
  Ptr<PlayList> m_play_playlist;
  std::deque<PreRegistActionInfo> m_preregist_list;
  Ref<ui::common::TouchScreen> m_touch_screen;
};

}  // namespace battle
