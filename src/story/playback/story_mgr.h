#pragma once

#include "net/api/story/story_lists.h"
#include "net/api/story/story_play.h"
#include "rules/tables/story_battle_table.h"
#include "shared/singleton/singleton.h"
#include "ui/messages/message_window_base.h"

class CSV;
class StoryScriptor;
enum class BATTLE5_MODE : int32_t;

namespace battle {
struct BattleSetup;
}  // namespace battle

namespace proto {
struct CommonReceiveData;
struct TeamBattleSceneTransitionInfo;
}  // namespace proto

// Plays main, sub, event and team-battle stories: keeps their lists and the player's selection,
// sends their requests, runs the script of each part, and leads back to where the story began.
class StoryMgr : public TSingleton<StoryMgr> {
 public:
  using Envelope = proto::CommonReceiveData;

  // An event story plays as a `SUB_STORY`; `EVENT_STORY` only names the list that it came from.
  NAMED_ENUM(MODE, int32_t, NONE, MAIN_STORY, SUB_STORY, EVENT_STORY, TEAMBATTLE_STORY);
  // `INIT`: the scene's first script is due. `CHANGE`: another part is, without a scene change.
  enum class STATE { NONE, INIT, CHANGE };

  // Hands the intro back its turn once its chapter has been played. The intro lies above the
  // stories, so start-up sets it.
  static inline Action intro_story_ended;

  // One spoken line.
  struct TalkCsvData {
    int64_t id = 0;
    std::string name;
    std::string msg;
    int32_t voice_id = 0;
    FIELDS(id, name, msg, voice_id);
  };

  using DeckCsvData = StoryDeckCsvData;

  // The number of the voice archive of the chapter that the intro plays.
  static constexpr int32_t CHAPTER_0_STORY_ID = 100;

  static constexpr std::string_view MAINSTORY_SCRIPT_FILE_PATH_FMT = "script/story/main/{0:d5}/";
  static constexpr std::string_view MAINSTORY_SCRIPT_FILE_NAME_FMT = "{0:d5}_{1:d2}";
  static constexpr std::string_view MAINSTORY_TALK_CSV_FILE_PATH_FMT = "story/main/{0:d5}.csv";
  static constexpr std::string_view SUBSTORY_SCRIPT_FILE_PATH_FMT = "script/story/sub/{0:d8}/";
  static constexpr std::string_view SUBSTORY_SCRIPT_FILE_NAME_FMT = "{0:d8}_{1:d2}";
  static constexpr std::string_view SUBSTORY_TALK_CSV_FILE_PATH_FMT = "story/sub/{0:d8}.csv";
  static constexpr std::string_view DECK_CSV_FILE_PATH_FMT = "story/deck/{0:d8}.csv";
  static constexpr std::string_view IS_CLEAR_VALUE_NAME = "is_clear";
  static constexpr std::string_view BG_VALUE_NAME = "bg";
  static constexpr std::string_view BUDDY_TEX_VALUE_NAME = "buddy_img";
  static constexpr std::string_view BUDDY_VALUE_NAME = "buddy";

  // The selection, which a screen makes before it sends a start request. For a team-battle story
  // the id is its `talkid`.
  int32_t story_id = 0;
  int32_t part_id = 0;
  int32_t select_part_idx = 0;
  int32_t select_chapter_idx = 0;
  int32_t select_story_idx = 0;
  int32_t substory_main_idx = 0;
  int32_t substory_cha_idx = 0;
  int32_t substory_sub_idx = 0;
  int32_t eventstory_event_idx = 0;
  int32_t eventstory_story_idx = 0;
  int32_t select_eventstory_id = 0;
  int32_t select_eventstory_subid = 0;
  bool story_open = false;
  Ptr<proto::TeamBattleSceneTransitionInfo> return_info;
  // Whether the chosen team-battle story is cleared: its list is the boss group's, not ours.
  bool teambattle_story_clear = false;

  MODE mode = MODE::NONE;
  // A request is in flight.
  bool is_busy = false;

  // The latest replies; each is absent until one has come.
  Ptr<proto::StoryMainShowReceiveData> main_storyinfo;
  Ptr<proto::StorySubShowReceiveData> chara_storyinfo;
  Ptr<proto::StoryEventShowReceiveData> event_storyinfo;
  Ptr<proto::StoryMainStartReceiveData> mainstart_data;
  Ptr<proto::StorySubStartReceiveData> substart_data;
  Ptr<proto::StoryTeamBattleStartReceiveData> teambattlestart_data;
  Ptr<proto::StoryMainEndReceiveData> mainexit_data;
  Ptr<proto::StorySubEndReceiveData> subexit_data;

  Ptr<const StoryBattleCsvData> btl_csvdata;
  // What has been said in this part.
  std::vector<ui::common::MessageWindowBase::MsgData> m_log_list;

  StoryMgr();
  bool initialize();
  // Forgets the playing story's tables and log. The lists and the selection stay.
  void clear();
  void release();

  // A callback runs after a successful reply, and is kept until the next request replaces it.
  void StoryMainShowSend(Action cb = {});
  void StorySubShowSend(Action cb = {});
  void StoryEventShowSend(Action cb = {});
  // Dropped while another request is in flight.
  // False when another story request is on its way: nothing is sent and `cb` never runs.
  bool StoryEventUnlockSend(int32_t id, Action cb = {});

  // These start and end `story_id`. In the intro a main story does so without the server.
  void StoryMainStartSend();
  void StorySubStartSend(MODE substory_type, bool isTower = false, int32_t tower_id = 0,
                         int32_t tower_floor_id = 0);
  void StoryTeamBattleStartSend(int32_t send_teambattleid);
  void StoryMainEndSend(bool is_clear);
  void StorySubEndSend(bool is_clear);
  void StoryTeamBattleEndSend();

  // Loads and starts the script that is due. Only the scene "Story" calls it.
  void update();
  // Fades to black and plays `part_id`, whose script fades in again.
  void changeStoryScript() { setState(STATE::CHANGE); }
  void endStoryScript();
  void backStoryScene();

  void startStoryBattle(int32_t btl_id);
  void startStoryAlchemistBattle(int32_t btl_id);
  void onStoryBattleResult(bool is_win);

  // The mark on a group of sub stories: `NEW` when any is; otherwise its last story decides.
  enum class BADGE { NEW, CLEAR, NONE };
  static BADGE subStoryMainState(std::span<const proto::StorySubSectionInfo> sections);
  static BADGE subStoryChrState(const proto::StorySubSectionInfo& section);
  static BADGE eventStoryChrState(const proto::StoryEventInfo& event);

  // -1 when neither the main list nor the sub list has the story.
  int32_t getStorySectionIDFromStoryID(int32_t id) const;
  Ptr<const TalkCsvData> getTalkCsvData(int64_t id) const;
  Ptr<const DeckCsvData> getDeckCsvData(BATTLE5_MEMBER_TYPE member_type) const;

  // The set-up of the story battle `btl_csvdata`, by the start reply of the story's mode.
  battle::BattleSetup battleSetup(BATTLE5_MODE battle_mode, bool is_2d) const;

 private:
  void onStoryMainShow(const Ptr<proto::StoryMainShowReceiveData>& data, const Envelope& cmndata);
  void onStorySubShow(const Ptr<proto::StorySubShowReceiveData>& data, const Envelope& cmndata);
  void onStoryEventShow(const Ptr<proto::StoryEventShowReceiveData>& data, const Envelope& cmndata);
  void onStoryEventUnlock(const Ptr<proto::StoryEventUnlockReceiveData>& data,
                          const Envelope& cmndata);
  void onStoryMainStart(const Ptr<proto::StoryMainStartReceiveData>& data, const Envelope& cmndata);
  void onStorySubStart(const Ptr<proto::StorySubStartReceiveData>& data, const Envelope& cmndata);
  void onStoryTeamBattleStart(const Ptr<proto::StoryTeamBattleStartReceiveData>& data,
                              const Envelope& cmndata);
  void onStoryMainEnd(const Ptr<proto::StoryMainEndReceiveData>& data, const Envelope& cmndata);
  void onStorySubEnd(const Ptr<proto::StorySubEndReceiveData>& data, const Envelope& cmndata);
  void onStoryTeamBattleEnd(const Ptr<proto::StoryTeamBattleEndReceiveData>& data,
                            const Envelope& cmndata);
  bool CheckStoryStart(const Envelope& cmndata);
  void holdUntilTheStoryBegins();
  bool checkReply(const Envelope& cmndata);
  void BindCPK(std::string_view format, Action complete);
  void unbindVoices();
  void beginStory(MODE new_mode);
  bool isSelectedMainStoryCleared() const;
  bool isSelectedSubStoryCleared() const;
  bool isSelectedEventStoryCleared() const;
  // What the playing story's script reads as `is_clear`.
  bool isPlayedStoryCleared() const;
  static void resumeIntro() { intro_story_ended(); }
  void backFromSubStory();

  // In story_mgr_playback.cpp.
  void setState(STATE state);
  void enterStoryScene();
  void updateInit();
  void updateChange();
  void startScript();
  void _loadStoryScript();
  void setScriptValues(bool is_clear);
  void abandonStory();
  void loadTable(const std::string& path, Callback<void(CSV&)> on_row);
  void loadTalkData();
  void _loadDeckCsvData(int32_t btl_id);
  void requestBattle(int32_t btl_id, BATTLE5_MODE battle_mode);
  void SendBattleId(int32_t battleId, BATTLE5_MODE battle_mode);
  void OnSendBattleId(const Envelope& cmndata);
  void StartBattle(int32_t btl_id, BATTLE5_MODE battle_mode);

  std::vector<Ptr<const TalkCsvData>> m_talkdata_list;
  std::vector<Ptr<const DeckCsvData>> m_deckdata_list;
  Ptr<StoryScriptor> m_scriptor;
  STATE m_state = STATE::NONE;
  int32_t m_step = 0;
  MODE m_played_substory_mode = MODE::NONE;
  std::string m_soundcpk_name;
  bool m_is_tower = false;
  Action webStartCallback;
  Action onStoryMainShowCB;
  Action onStorySubShowCB;
  Action onStoryEventShowCB;
  Action onStoryEventUnlockCB;
};
