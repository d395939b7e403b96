/*
 * Two developer scenes for hearing sounds, driven by handlers that the scene's controls call.
 * test_sound goes through the Sound functions with the ids and volumes bound from its scene.
 * CPKLoadTest builds an ArchiveBinder, from the installed folder or the packaged archives, and
 * hands it to play, a routine that loads a cue sheet, plays one cue and logs how it ended.
 */
#include "app/scene/scene_base_behaviour.h"
#include "assets/archives/cpk_assetbundle_const.h"
#include "assets/utility/storage_util.h"
#include "engine/io/files.h"
#include "engine/media/archive_binder.h"
#include "engine/media/audio_player.h"
#include "engine/media/cue_sheet.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"

// Plays the music, effect and voice that its scene names.
class test_sound : public SceneBaseBehaviour {
  // Edited category volumes take effect only when this runs; the volumes of a single effect or
  // voice are passed with each play call instead.
  void onApplyCategoryVolume() {
    Sound::setVolumeBGM(bgm_category_vol);
    Sound::setVolumeSE(se_category_vol);
    Sound::setVolumeVoice(voice_category_vol);
  }
  void onPlayBGM() { Sound::changeBGM(bgm_id); }
  void onStopBGM() { Sound::changeBGM(Sound::kNoMusic); }
  void onPlaySE() { Sound::onShotSE(se_id, se_vol); }
  void onPlayVoice() { Sound::onShotVoice(voice_id, voice_vol); }

  float bgm_category_vol = 1;
  float se_category_vol = 1;
  float voice_category_vol = 1;
  float se_vol = 1;
  float voice_vol = 1;
  int32_t bgm_id = 0;
  int32_t se_id = 0;
  int32_t voice_id = 0;
  COMPONENT(test_sound, SceneBaseBehaviour,
            BIND(bgm_category_vol, se_category_vol, voice_category_vol, se_vol, voice_vol, bgm_id,
                 se_id, voice_id),
            HANDLERS(onApplyCategoryVolume, onPlayBGM, onStopBGM, onPlaySE, onPlayVoice));
};
REGISTER_COMPONENT(test_sound);

// Plays a cue straight from the installed sound files or the built-in archives, past the sound
// manager.
class CPKLoadTest : public SceneBaseBehaviour {
  static constexpr std::string_view kSoundFolder = "/sound";
  // The cue numbers are fixed while the sheet names come from the scene, so another sheet must
  // contain the same cue number to be heard.
  static constexpr int32_t kInstalledCue = 10010;
  static constexpr int32_t kBuiltInCue = 600010010;

  // Not a coroutine itself: it fills the binder at once and returns the routine of play, which
  // takes the binder over.
  Routine PlaySound(Ref<SceneObject> /*button*/) {
    ArchiveBinder binder;
    binder.bindFolder(StorageUtil::installTargetPath() + std::string(kSoundFolder));
    return play(std::move(binder), bgm_acb, bgm_awb, kInstalledCue);
  }
  Routine PlaySoundFromStreamingAssets(Ref<SceneObject> /*button*/) {
    return play(streamingArchives(), acb_file_name1, "", kBuiltInCue);
  }

  static ArchiveBinder streamingArchives() {
    ArchiveBinder binder;
    const std::string folder = ArchiveBinder::packagedFolder();
    // Files with another extension are passed over; with no match the binder comes back with
    // nothing bound, and the failure shows only in play.
    for (const std::string& file : listFiles(folder)) {
      if (file.ends_with(CPKAssetbundle::CPKAssetbundleConst::cpk_extention))
        binder.bind(joinPath(folder, file));
    }
    return binder;
  }

  static Routine play(ArchiveBinder binder, std::string sheet_file, std::string wave_bank,
                      int32_t cue) {
    // Binds end on the next frame.
    co_await nextFrame();
    // The sheet is added under a prefixed name, such as "CPKLoadTest/10010.cues", which differs
    // from the bare file name.
    const Ptr<CueSheet> sheet =
        CueSheet::add("CPKLoadTest/" + sheet_file, sheet_file, wave_bank, binder);
    // A null sheet ends the wait at once, and so does a load that stops without success; the
    // player's status below tells the outcome.
    co_await until([&] { return !sheet || !sheet->isLoading(); });

    // The player lives in the routine, so the routine has to stay suspended until the cue is over.
    AudioPlayer player;
    player.start(sheet, cue);
    co_await until([&] { return player.status() != AudioPlayer::Status::Playing; });
    // Leaving Playing is not enough to count as success: a status other than PlayEnd is logged as
    // a cue that cannot be played.
    const bool played = player.status() == AudioPlayer::Status::PlayEnd;
    Dbg::Log(fmt::format("cue {} {}", cue, played ? "has ended" : "cannot be played"));
  }

  std::string acb_file_name1 = "600010010.cues";
  std::string bgm_acb = "10010.cues";
  std::string bgm_awb = "10010.bank";
  COMPONENT(CPKLoadTest, SceneBaseBehaviour, BIND(acb_file_name1, bgm_acb, bgm_awb),
            HANDLERS(PlaySound, PlaySoundFromStreamingAssets));
};
REGISTER_COMPONENT(CPKLoadTest);
