#pragma once

#include "app/sound/sound_data.h"
#include "assets/archives/cpk_file_csv_data.h"
#include "shared/singleton/singleton.h"

namespace engine {
class CueSheet;
}

// Plays music with cross-fades, jingles that duck it, effects and voices, and binds the archives
// that hold them. A sound id is both a cue and the name of the cue sheet that has it. Most code
// goes through `Sound`.
class SoundMgr : public OZMComponent {
 public:
  NAMED_ENUM(CUESHEET_CATEGORY, int32_t, BGM, SE, VOICE, sizeof_CUESHEET_CATEGORY);
  NAMED_ENUM(LOAD_STATUS, int32_t, FAILED, DOWNLOAD, BIND_CPK, FINISH);
  NAMED_ENUM(DOWNLOAD_SOUND_MODE, int32_t, NULL_, EASY, ALL);

  // The two music slots: what is asked for, and what fades out.
  enum BGM_KIND { CURRENT, LAST, sizeof_BGM_KIND };

  using Category = Sound::SOUND_CATEGORY;
  using Names = std::vector<std::string>;

  struct CueSheetInfo {
    std::string name;
    CUESHEET_CATEGORY category{};
    Ptr<CueSheet> cuesheet;
    // How many sounds hold it.
    int32_t play_count = 1;
  };

  static constexpr float MIN_VOL = 0;
  static constexpr float MAX_VOL = 1;
  static constexpr float MASTER_BGM_VOL = 0.8f;
  static constexpr float MASTER_SE_VOL = 0.8f;
  static constexpr float MASTER_VOICE_VOL = 1;
  static constexpr int32_t BGM_PRIORITY = 10;
  static constexpr int32_t VOICE_PRIORITY = 5;
  static constexpr int32_t SE_PRIORITY = 0;
  // The output's categories, which the four groups of volumes are set on.
  static constexpr std::array<std::string_view, 4> CATEGORY_NAME{"BGM", "SE", "VOICE", "JINGLE"};
  static constexpr std::string_view BINDER_NAME = "SoundBinder";
  static constexpr char INIT_CPK_NAME[] = "CueSheet_First.cpk";
  static constexpr std::string_view STORY_VOICE_FILE_NAME_FORMAT = "cv_ep{0:d4}.cpk";
  static constexpr std::string_view DRAVEL_VOICE_FILE_NAME_FORMAT = "cv_dravel_{0:d3}.cpk";
  static constexpr std::string_view CHARACTER_VOICE_FILE_NAME_FORMAT = "cv_chara_{0}.cpk";
  static constexpr std::string_view CUESHEET_NAME_FORMAT = "{0}.cues";
  static constexpr std::string_view WAVEBANK_NAME_FORMAT = "{0}.bank";

  // The stored settings that the option screen writes. A "Volume" other than 0 is sound off.
  static constexpr std::string_view kMuteKey = "Volume";
  static constexpr std::string_view kBgmVolumeKey = "BGMVolume";
  static constexpr std::string_view kSeVolumeKey = "SEVolume";
  static constexpr std::string_view kVoiceVolumeKey = "VoiceVolume";
  static constexpr std::string_view kDownloadModeKey = "DOWNLOAD_SOUND_MODE";

  // Starts or restarts it. The archives are bound over the next frames, while `is_busy`. False,
  // and nothing changed, while the sound output is still starting.
  bool initialize();
  void finalize();
  LOAD_STATUS load_status() const { return m_load_status; }
  void set_load_status(LOAD_STATUS status) { m_load_status = status; }
  bool is_busy() const {
    return m_load_status == LOAD_STATUS::DOWNLOAD || m_load_status == LOAD_STATUS::BIND_CPK;
  }
  bool isStandBy() const { return !is_busy(); }

  // Volumes.
  void InitializeVolume();
  bool is_enable_sound() const { return m_is_enable_sound; }
  void setEnableSound(bool b);
  void setCategoryVolume(Category category, float vol);
  // -1 for what is no category.
  float getCategoryVolume(Category category) const;

  // Playing. A sound that is in no bound archive gives nothing, or false.
  int32_t current_bgm_id() const { return m_bgm_id; }
  bool playBGM(int32_t id, float fade_time);
  Ptr<SoundData2D> playSE(int32_t id, float vol, float degress_vol_ratio_overlay = 0);
  Ptr<SoundData2D> playVoice(int32_t id, float vol);
  Ptr<SoundData2D> playJingle(int32_t id, float vol);
  Ptr<SoundData2D> playSound2D(Category category, int32_t id, float vol, int32_t priority,
                               float degress_vol_ratio_overlay);
  // These play from the cue sheets that are loaded already.
  Ptr<SoundData3D> playSound3D(Category category, int32_t id, Ref<SceneObject> obj, float vol);
  Ptr<SoundData3D> playSound3D(Category category, int32_t id, Vec3 pos, float vol);
  static bool isPlayableSound(int32_t id) { return isExistCueSheetFile(id); }
  static bool isPlayableSound(std::string_view file) { return isExistCueSheetFile(file); }

  void releaseSound(const Ptr<SoundDataBase>& sound_data);
  // Marks a sound to be cut short by a later `execDestroy`.
  void registDestory(const Ptr<SoundDataBase>& sound_data);
  void execDestroy();
  void execDestroy(Category category, int32_t id);

  // Cue sheets.
  static std::string getCueSheetFileName(std::string_view fn);
  static std::string getCueSheetFileName(int32_t id) {
    return getCueSheetFileName(std::to_string(id));
  }
  static std::string getWaveBankFileName(std::string_view fn);
  static std::string getWaveBankFileName(int32_t id) {
    return getWaveBankFileName(std::to_string(id));
  }
  static bool isExistCueSheetFile(std::string_view file) { return isBound(file); }
  static bool isExistCueSheetFile(int32_t id) { return isBound(getCueSheetFileName(id)); }
  static bool isExistWaveBankFile(std::string_view file) { return isBound(file); }
  static bool isExistWaveBankFile(int32_t id) { return isBound(getWaveBankFileName(id)); }
  static CUESHEET_CATEGORY cnvCueSheetCategory(Category category);
  static CUESHEET_CATEGORY cnvCueSheetCategory(CPK_FILE_TYPE cpk_file_type);

  Ptr<CueSheetInfo> getCueSheetInfo(std::string_view name, CUESHEET_CATEGORY category) const;
  Ptr<CueSheetInfo> addCueSheet(const std::string& cuesheet_file, std::string_view wavebank_file,
                                CUESHEET_CATEGORY category);
  Ptr<CueSheetInfo> addCueSheet(const Ptr<CpkFileCsvData>& cpk_csvdata);
  Ptr<CueSheetInfo> addCueSheet(int32_t story_mainid);
  void removeCueSheet(const std::string& name);
  void removeCueSheet(const Ptr<CpkFileCsvData>& cpk_csvdata);
  void removeCueSheet(int32_t story_mainid);
  void removeCueSheetAll();
  // Takes one count on the id's cue sheet, and calls back when it has loaded.
  Routine PrepareCueSheet(CUESHEET_CATEGORY category, int32_t id,
                          Callback<void(const Ptr<CueSheet>&)> callback);

  // Archives.
  void bindCpkFromStreamingAssets(const std::string& cpk_name, Action comp_cb = {});
  void bindCpk(const std::string& cpk_name, Action comp_cb = {});
  void bindCpks(const Names& cpk_name_list, Action comp_cb = {});
  void unbindCpk(std::string_view cpk_name);
  void unbindCpks(const Names& cpk_name_list);
  void unbindCpkAll();
  void initialCpkBind();
  static Names getInitialBindCpkList(DOWNLOAD_SOUND_MODE download_mode);

  // The download mode: the full set of archives, or the easy one.
  DOWNLOAD_SOUND_MODE download_mode() const { return m_download_mode; }
  // Unlike `setDownloadMode`, does not store it.
  void set_download_mode(DOWNLOAD_SOUND_MODE mode) { m_download_mode = mode; }
  void setDownloadMode(DOWNLOAD_SOUND_MODE mode);
  // Deletes what the new mode does not use, and goes to the download scene for what it lacks.
  void download4ChangeMode(DOWNLOAD_SOUND_MODE download_mode);

  static Names getDownloadCandidateNameList(DOWNLOAD_SOUND_MODE download_mode);
  Names getDownloadCandidateNameList() const {
    return getDownloadCandidateNameList(m_download_mode);
  }
  static Names getC0DownloadCandidateNameList();
  // The voice archive of the chapter that the intro plays, if it plays one. The intro names it as
  // it starts.
  static inline Callback<std::optional<int32_t>()> chapter_sound_id;
  Names getNeedUpdateSoundFileList() const;
  bool isExistCpk() const;
  bool isUpdateSoundCpk() const;

  // When it is not empty, the next `startSoundCpkDownload` fetches these in place of the mode's.
  const Names& download_soundcpk_list() const { return m_download_soundcpk_list; }
  void set_download_soundcpk_list(Names names) { m_download_soundcpk_list = std::move(names); }
  void startSoundCpkDownload();
  void OnDownloadEnd() { initialize(); }
  void OnDownloadErrorCallback(const std::string& /*error_txt*/) { initialize(); }

  void onLateFrame() override;
  void onDisabled() override { finalize(); }
  void onAppPause(bool paused) override;

 private:
  static bool isBound(std::string_view file);
  Action beginBind(Action comp_cb);
  void startWhenLoaded(const Ptr<SoundData2D>& sound, int32_t priority);
  void returnCueSheet(const Ptr<SoundDataBase>& sound);
  void releaseMusic(BGM_KIND slot);
  void moveOutMusic(float fade_time);
  void fadeMasterTo(float level, float seconds);
  void updateMusic(float delta);
  void updateSounds(float delta);
  void returnMusicAfterJingles();

  bool m_initialized = false;
  DOWNLOAD_SOUND_MODE m_download_mode = DOWNLOAD_SOUND_MODE::NULL_;
  LOAD_STATUS m_load_status = LOAD_STATUS::FAILED;
  double m_last_time = 0;
  int32_t m_bgm_id = Sound::kNoMusic;
  std::array<Ptr<SoundData2D>, sizeof_BGM_KIND> m_bgm_data;
  // Everything but music, in start order.
  std::vector<Ptr<SoundDataBase>> m_sound_data_list;
  bool m_is_enable_sound = true;
  float m_bgm_vol = 1;
  float m_se_vol = 1;
  float m_voice_vol = 1;
  Lerp m_bgm_master_vol;
  Ref<SoundRoot> m_sound_root;
  std::vector<Ptr<CueSheetInfo>> m_cuesheet_info_list;
  // The sounds that hold a count, and on which sheet. Each gives its count back once.
  std::vector<std::pair<Ptr<SoundDataBase>, Ptr<CueSheetInfo>>> m_holds;
  Names m_download_soundcpk_list;
  std::vector<Ptr<SoundDataBase>> m_destroy_list;
  int32_t m_binds_under_way = 0;
  // Counts the starts, so that a bind of an earlier one is not counted against this one.
  uint32_t m_bind_round = 0;
};
