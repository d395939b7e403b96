/*
 * Passes sound requests from the rest of the game on to the `SoundMgr` and gives a neutral answer
 * when there is none: a null sound, `false` or `kNoMusic`. It also chooses the music for a scene
 * and turns a battle voice name into a numeric id before playing it.
 */
#include "shared/sound/sound.h"

#include "app/sound/sound_mgr.h"
#include "shared/masterdata/battle_voice_table.h"

namespace {

// `changeSceneBGM` gives all of these the same music id, and `playBGM` ignores a request for the
// id it already has. Going from `SCENE_HOME` to `SCENE_DECK` therefore does not restart the music.
constexpr std::array kScenesWithHomeMusic{SCENE_HOME,
                                          SCENE_SUBSTORY_SELECT,
                                          SCENE_RESULT,
                                          SCENE_DECK,
                                          SCENE_CARDEXPFUSION,
                                          SCENE_CARDEVOFUSION,
                                          SCENE_CARDFUSIONRESULT,
                                          SCENE_CARDSELL,
                                          SCENE_GACHARESULT,
                                          SCENE_FRIEND,
                                          SCENE_PROFILE_BG,
                                          SCENE_CARDCL,
                                          SCENE_SHOP,
                                          SCENE_ITEMINVENTORY,
                                          SCENE_PRESENT,
                                          SCENE_TEAM_START_ONE,
                                          SCENE_TEAM_START_MAKE,
                                          SCENE_TEAM_START_SEARCH,
                                          SCENE_TOWER_QUEST_ENTRY,
                                          SCENE_STORY_MENU};

// Looked up again at each use and possibly null, so callers test it first.
Ref<SoundMgr> manager() { return ServiceLocator<SoundMgr>::getInstance(); }

void setVolume(Sound::SOUND_CATEGORY category, float vol) {
  if (manager()) manager()->setCategoryVolume(category, vol);
}

}  // namespace

void Sound::setEnableSound(bool b) {
  if (manager()) manager()->setEnableSound(b);
}

// Without a manager the value saved earlier stays as it was.
void Sound::saveEnableSound() {
  if (manager()) m_save_is_enable_sound = manager()->is_enable_sound();
}

void Sound::setVolumeBGM(float vol) { setVolume(SOUND_CATEGORY::BGM, vol); }
void Sound::setVolumeSE(float vol) { setVolume(SOUND_CATEGORY::SE, vol); }
void Sound::setVolumeVoice(float vol) { setVolume(SOUND_CATEGORY::VOICE, vol); }

int32_t Sound::getBGMID() { return manager() ? manager()->current_bgm_id() : kNoMusic; }

// False means that there is no manager or that the new music was refused; music that is already
// current counts as success.
bool Sound::changeBGM(int32_t id, float fade_time) {
  return manager() && manager()->playBGM(id, fade_time);
}

// A scene that matches no branch leaves the present music playing.
void Sound::changeSceneBGM(SCENE_ID scene_id, int32_t /*page_id*/) {
  if (scene_id == SCENE_TITLE || scene_id == SCENE_STORY) {
    changeBGM(kNoMusic);
  } else if (scene_id == SCENE_STAGE) {
    changeBGM(getStageBGMID());
  } else if (std::ranges::count(kScenesWithHomeMusic, scene_id) != 0) {
    changeBGM(BGM_ID::HOME);
  }
}

// Without a stage being explored there is no stage music, and the music fades out.
int32_t Sound::getStageBGMID() { return stage_bgm_id().value_or(kNoMusic); }

Ptr<SoundData2D> Sound::onShotSE(int32_t id, float vol, float degress_vol_ratio_overlay) {
  return manager() ? manager()->playSE(id, vol, degress_vol_ratio_overlay) : nullptr;
}

Ptr<SoundData2D> Sound::onShotVoice(int32_t id, float vol) {
  return manager() ? manager()->playVoice(id, vol) : nullptr;
}

Ptr<SoundData2D> Sound::onShotDravelVoice(std::string_view dravel_voice_id, DRAVEL_TYPE dravel_type,
                                          int32_t costume_id, float vol) {
  const auto voices = BattleVoiceCsvDataContainer::getInstance();
  // Without the voice table the id becomes 0, the value for "no voice", and nothing is played.
  const int32_t id =
      voices ? voices->getBattleVoiceID(dravel_voice_id, dravel_type, costume_id) : 0;
  return id == 0 ? nullptr : onShotVoice(id, vol);
}

Ptr<SoundData2D> Sound::onShotJingle(int32_t id, float vol) {
  return manager() ? manager()->playJingle(id, vol) : nullptr;
}

bool Sound::isPlayableSound(int32_t id) { return manager() && SoundMgr::isPlayableSound(id); }

bool Sound::isAvailable() { return bool(manager()); }

// Null counts as ended, so the result of a play call that failed can be passed in unchecked.
bool Sound::isEnd(const Ptr<SoundData2D>& sound) { return !sound || sound->isEnd(); }

// This stops the sound only. For a sound in the manager's list, the cue sheet is given back by the
// next late-frame pass, which then finds it ended.
void Sound::release(const Ptr<SoundData2D>& sound) {
  if (!isEnd(sound)) sound->release();
}

void Sound::registDestroy(const Ptr<SoundData2D>& sound) {
  if (manager()) manager()->registDestory(sound);
}

// The result tells whether a manager exists, not whether any sound was released.
bool Sound::execDestroy() {
  if (manager()) manager()->execDestroy();
  return bool(manager());
}

// Releases the queued sounds that match both category and id, and leaves the others queued.
bool Sound::execDestroy(SOUND_CATEGORY category, int32_t id) {
  if (manager()) manager()->execDestroy(category, id);
  return bool(manager());
}
