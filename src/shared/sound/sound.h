#pragma once

#include "engine/prelude.h"
#include "shared/global/scene_id.h"
#include "shared/masterdata/game_enums.h"

class SoundData2D;

// How game code plays sound. Every call goes to the `SoundMgr`, and does nothing while there is
// none. It is declared here so that any layer may call it, and defined in app/sound.
class Sound {
 public:
  NAMED_ENUM(SOUND_CATEGORY, int32_t, BGM, SE, SE3D, VOICE, VOICE3D, JINGLE);

  NAMED_ENUM(BGM_ID, int32_t, HOME = 10010, STORY_SELECT = HOME, SUBSTORY_SELECT = HOME,
             EXPLORE_STAGESELECT = HOME, EXPLORE_STAGE00 = 10020, EXPLORE_STAGE01 = 10030,
             EXPLORE_STAGE02 = 10040, EXPLORE_STAGE03 = 10050, EXPLORE_STAGE04 = 10060,
             EXPLORE_STAGE05 = 10070, EXPLORE_STAGE06 = 10080, EXPLORE_STAGE07 = 10090,
             EXPLORE_STAGE08 = 10100, TEAMBATTLE_BATTLE00 = 10200, TEAMBATTLE_BATTLE01 = 10210,
             TEAMBATTLE_BATTLE02 = 10220, STORY_BATTLE00 = 10250, STORY_BOSS00 = 10260);

  NAMED_ENUM(SE_ID, int32_t, BUTTON_DECIDE00 = 1001000, BUTTON_CANCEL00 = 1003000,
             BUTTON_CANCEL01 = 1004000, BUTTON_ERROR = 1005000, BUTTON_SCROLL = 1006000,
             BUTTON_CHANGE = 1007000, BUTTON_SLIDE = 1008000, ITEM_GET00 = 1012000,
             GOLD_GET00 = 1009000, EVENT_POINT_GET00 = 1011000, DRAVEL_LVUP = 1037002,
             FRIEND_ENTRY00 = 1055000, FRIEND_EXIT00 = 1056000, GATYA_NORMAL_CARD = 1016100,
             GATYA_SUPER_CARD = 1016200, GATYA_ULTRA_CARD = 1016300, GATYA_QUORVEX_CARD = 1016400,
             GATYA_SPHERE_EVENT = 1029000, MIXED_SUCCESS00 = 1023000, MIXED_SUCCESS01 = 1024000,
             MIXED_SUCCESS02 = 1025000, MIXED_LVUP00 = 1026000, MIXED_LVUP01 = 1027000,
             MIXED_CARD_FLY = 1028100, EXPLORE_START = 1017000, BATTLE_HAND_SELECT = 1003003,
             BATTLE_HAND_CANCEL = 1003003, BATTLE_HAND_SELECT_ERROR = 1005000,
             BATTLE_TARGET_DECIDE = 1043000, BATTLE_TIME_COUNT = 1052000,
             LOVE_GAUGE_COUNTUP = 2308001, ONLINE_ENEMY_ENTRY = 1064001,
             ONLINE_ENEMY_EXIT = 1064002, ONLINE_BATTLE_START = 1064003);

  static constexpr float DEFAULT_BGM_VOL = 1;
  static constexpr float DEFAULT_SE_VOL = 1;
  static constexpr float DEFAULT_VOICE_VOL = 1;
  static constexpr float DEFAULT_BGM_FADE_TIME = 2;
  static constexpr int32_t kNoMusic = -1;

  static void setEnableSound(bool b);
  // A copy of the switch, for the time that a web page controls it.
  static void saveEnableSound();
  static void applySaveEnableSound() { setEnableSound(m_save_is_enable_sound); }
  static bool isSaveEnableSound() { return m_save_is_enable_sound; }

  static void setVolumeBGM(float vol);
  static void setVolumeSE(float vol);
  static void setVolumeVoice(float vol);

  static int32_t getBGMID();
  // Cross-fades. False when the music is not there; the old one then plays on.
  static bool changeBGM(int32_t id, float fade_time = DEFAULT_BGM_FADE_TIME);
  static bool changeBGM(BGM_ID id, float fade_time = DEFAULT_BGM_FADE_TIME) {
    return changeBGM(toInt(id), fade_time);
  }
  static void changeSceneBGM(SCENE_ID scene_id, int32_t page_id);
  static int32_t getStageBGMID();
  // The music of the stage that is being explored, or nothing when none is. Start-up sets it.
  static inline Callback<std::optional<int32_t>()> stage_bgm_id;

  // These give the playing sound (app/sound/sound_data.h), or nothing when it is not there. An
  // effect with a ratio loses that share of its volume whenever another sound starts over it.
  static Ptr<SoundData2D> onShotSE(int32_t id, float vol = DEFAULT_SE_VOL,
                                   float degress_vol_ratio_overlay = 0);
  static Ptr<SoundData2D> onShotSE(SE_ID id, float vol = DEFAULT_SE_VOL) {
    return onShotSE(toInt(id), vol);
  }
  static Ptr<SoundData2D> onShotVoice(int32_t id, float vol = DEFAULT_VOICE_VOL);
  static Ptr<SoundData2D> onShotDravelVoice(std::string_view dravel_voice_id,
                                            DRAVEL_TYPE dravel_type, int32_t costume_id,
                                            float vol = DEFAULT_VOICE_VOL);
  static Ptr<SoundData2D> onShotJingle(int32_t id, float vol = DEFAULT_SE_VOL);

  static bool isPlayableSound(int32_t id);
  // Whether the sound manager is there to play anything at all.
  static bool isAvailable();

  // For the layers that cannot see inside a sound. Nothing counts as ended.
  static bool isEnd(const Ptr<SoundData2D>& sound);
  static void release(const Ptr<SoundData2D>& sound);

  // Marks a sound to be cut short by a later `execDestroy`, which is false without a manager.
  static void registDestroy(const Ptr<SoundData2D>& sound);
  static bool execDestroy();
  static bool execDestroy(SOUND_CATEGORY category, int32_t id);

 private:
  static inline bool m_save_is_enable_sound = true;
};
