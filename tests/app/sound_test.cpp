/*
 * Drives the sound manager through whole scenarios: files are served or installed, the manager is
 * started, simulated frames and seconds pass, and the results are read back. Those results are
 * category levels, cue sheets still registered, the state of returned sounds, archives on the
 * device or captured samples. One fixture starts with no archive of its own, and the one derived
 * from it serves a small archive whose cues have known lengths. Archives that a test needs from
 * the beginning must be installed before the manager starts, and every start or download has to
 * settle into stand-by before playback is checked.
 */
#include "app/sound/sound_mgr.h"
#include "engine/device/device.h"
#include "engine/io/bundle.h"
#include "engine/io/stored_settings.h"
#include "engine/media/archive_binder.h"
#include "engine/media/cue_sheet.h"
#include "engine/media/decoder.h"
#include "shared/global/global.h"
#include "support/archive_test.h"
#include "ui/gauges/love_bar.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Mode = SoundMgr::DOWNLOAD_SOUND_MODE;
using Category = Sound::SOUND_CATEGORY;

constexpr int32_t kWaltz = 10010, kMarch = 11, kReel = 12, kExploreMusic = 10020;
// Sheet 40.cues holds only cue 41, so asking for 40 finds a sheet but no matching cue.
constexpr int32_t kSecondLong = 20, kJingle = 30, kBlip = 31, kWithoutCue = 40;

float level(std::string_view category) { return AudioOutput::categoryVolume(category); }
// True as soon as the sheet is registered, even if it is still loading, and false once its last
// user has let it go.
bool isLoaded(int32_t id) { return bool(CueSheet::find(SoundMgr::getCueSheetFileName(id))); }

class SoundDownloads : public ArchiveTest {
 protected:
  void start() {
    sound->initialize();
    settle();
  }
  // Downloads are drained first, then frames run until the manager reports stand-by. A manager
  // that never gets there fails the test here, but the test goes on.
  void settle() {
    finishDownloads();
    step(2);
    EXPECT_TRUE(stepUntil([&] { return sound->isStandBy(); }));
  }
  void download() {
    sound->startSoundCpkDownload();
    settle();
  }

  Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::Instance();
};

// With sounds of known lengths.
class Sounds : public SoundDownloads {
 protected:
  Sounds() {
    serve("cpk_file.csv", "test.cpk,SE\n");
    serve("cpk_patch.txt", "test.cpk,1\n");
    // Each text gives the cue's number, its category, its length in seconds and whether it loops.
    // The timings in the tests below rest on these lengths. Cue 20 is found in two sheets, 20.cues
    // and test.cues.
    serve("test.cpk", AssetBundle::pack({{"10010.cues", "10010 BGM 9 loop"},
                                         {"11.cues", "11 BGM 9 loop"},
                                         {"12.cues", "12 BGM 9 loop"},
                                         {"10020.cues", "10020 BGM 9 loop"},
                                         {"20.cues", "20 SE 1 once"},
                                         {"30.cues", "30 JINGLE 1 once"},
                                         {"31.cues", "31 JINGLE 0.01 once"},
                                         {"40.cues", "41 SE 1 once"},
                                         {"2308001.cues", "2308001 SE 9 loop"},
                                         {"test.cues", "20 SE 1 once"}}));
    install({"test.cpk"});
    start();
  }
};

using SoundWithoutManager = WorldTest;

TEST_F(SoundWithoutManager, NothingPlaysAndNothingFails) {
  Sound::setVolumeSE(0.5f);
  Sound::changeSceneBGM(SCENE_HOME, 0);
  EXPECT_EQ(Sound::getBGMID(), -1);
  EXPECT_FALSE(Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00));
  EXPECT_FALSE(Sound::onShotDravelVoice("WIN", DRAVEL_TYPE::THIEF, 0));
  // None of the static calls above may create the manager as a side effect.
  EXPECT_FALSE(ServiceLocator<SoundMgr>::getInstance());
}

// While the output still starts, a start changes nothing; the next one, once it has, succeeds.
TEST_F(Sounds, AStartWhileTheOutputStartsFailsAndALaterOneSucceeds) {
  // The fixture has already started the manager, so it must be shut down before a fresh start can
  // be held back.
  sound->finalize();
  AudioOutput::holdStartFor(1);
  EXPECT_FALSE(sound->initialize());
  EXPECT_FALSE(sound->is_busy());
  EXPECT_FALSE(Sound::isPlayableSound(kSecondLong));
  EXPECT_FALSE(Sound::onShotSE(kSecondLong));
  // Outlasts the one-second hold, so the next start meets an output that is ready.
  stepSeconds(1.1);
  start();
  EXPECT_TRUE(Sound::isPlayableSound(kSecondLong));
}

// Music ends at 0.4, its full level of 0.8 times the stored 0.5, and a stored voice volume of 3
// ends at 1. The stored switch silences everything until sound is enabled.
TEST_F(Sounds, StoredVolumesAndTheSwitchSetTheLevels) {
  StoredSettings::setFloat("BGMVolume", 0.5f);
  StoredSettings::setFloat("VoiceVolume", 3);
  StoredSettings::setInt("Volume", 1);
  start();
  const auto levels = [] {
    return std::array{level("BGM"), level("SE"), level("JINGLE"), level("VOICE")};
  };
  EXPECT_THAT(levels(), ElementsAre(0, 0, 0, 0));

  // Saves the state of the switch while it is off, which is why applying it at the end brings all
  // four levels back to 0.
  Sound::saveEnableSound();
  Sound::setEnableSound(true);
  EXPECT_THAT(levels(), ElementsAre(0.4f, 0.8f, 0.8f, 1));
  // Effects and jingles share one volume: setting it through JINGLE moves both to 0.8 * 0.25 =
  // 0.2.
  sound->setCategoryVolume(Category::JINGLE, 0.25f);
  EXPECT_THAT(levels(), ElementsAre(0.4f, 0.2f, 0.2f, 1));
  Sound::applySaveEnableSound();
  EXPECT_THAT(levels(), ElementsAre(0, 0, 0, 0));
}

TEST_F(Sounds, MusicCrossFadesOnTheRealClockAndAThirdChangeCutsTheOldestOff) {
  // Stops scaled game time. The fades below still have to finish, so they cannot depend on it.
  Time::set_scale(0);
  Sound::changeBGM(kWaltz, 1);
  Sound::changeBGM(kMarch, 1);
  stepSeconds(0.5);
  EXPECT_TRUE(isLoaded(kWaltz));
  // Only one outgoing piece is kept. The waltz is half a second into its one-second fade and is
  // dropped at once, while the march starts fading. At 0.9 seconds the march is still held, and at
  // 1.2 it is gone.
  Sound::changeBGM(kReel, 1);
  EXPECT_FALSE(isLoaded(kWaltz));
  stepSeconds(0.9);
  EXPECT_TRUE(isLoaded(kMarch));
  stepSeconds(0.3);
  EXPECT_FALSE(isLoaded(kMarch));

  // An unknown id is refused and leaves the current music as it was.
  EXPECT_FALSE(Sound::changeBGM(999));
  EXPECT_EQ(Sound::getBGMID(), kReel);
}

// The visits run in order on one manager, so each result must also hold after the scene before it.
// An id of -1 means that no music is chosen.
TEST_F(Sounds, ScenesChooseTheirMusic) {
  const std::pair<SCENE_ID, int32_t> kVisits[] = {
      {SCENE_SHOP, kWaltz}, {SCENE_STORY_SELECT, kWaltz}, {SCENE_TITLE, -1},
      {SCENE_BATTLE, -1},   {SCENE_HOME, kWaltz},         {SCENE_STAGE, -1}};
  for (const auto& [scene, music] : kVisits) {
    Sound::changeSceneBGM(scene, 0);
    EXPECT_EQ(Sound::getBGMID(), music) << enumName(scene);
  }
  // A stage that is being explored brings its own.
  Sound::stage_bgm_id = [] { return std::optional(kExploreMusic); };
  Sound::changeSceneBGM(SCENE_STAGE, 0);
  // The hook is static and would outlive this test, so it is cleared as soon as the scene has used
  // it.
  Sound::stage_bgm_id = {};
  EXPECT_EQ(Sound::getBGMID(), kExploreMusic);
}

// The jingles last a second and start at 0 and 0.7, so at 1.6 the first is over but the second
// still holds the music at 0.1. At 2.7, one second after the last end, the level is halfway back
// to 0.8: (0.1 + 0.8) / 2 = 0.45.
TEST_F(Sounds, JinglesDuckTheMusicUntilTheLastHasEnded) {
  Sound::onShotJingle(kJingle);
  stepSeconds(0.7);
  Sound::onShotJingle(kJingle);
  stepSeconds(0.9);
  EXPECT_FLOAT_EQ(level("BGM"), 0.1f);
  stepSeconds(1.1);
  EXPECT_NEAR(level("BGM"), 0.45f, 0.03f);

  Sound::onShotJingle(kBlip);
  stepSeconds(2.2);
  EXPECT_FLOAT_EQ(level("BGM"), 0.8f) << "also after one that is shorter than the duck";
}

// The third argument marks the effect. Two sounds start after it, the plain effect and the voice,
// and each halves it: 1 * 0.5 * 0.5 = 0.25. The unmarked effect keeps its volume under the same
// voice.
TEST_F(Sounds, AMarkedEffectGivesWayToEachSoundOverIt) {
  const auto marked = Sound::onShotSE(kSecondLong, 1, 0.5f);
  const auto plain = Sound::onShotSE(kSecondLong);
  step();
  Sound::onShotVoice(kSecondLong);
  stepSeconds(0.3);
  EXPECT_FLOAT_EQ(marked->vol(), 0.25f);
  EXPECT_FLOAT_EQ(plain->vol(), 1);
}

TEST_F(Sounds, ACueSheetStaysUntilItsLastSoundHasEnded) {
  const auto first = Sound::onShotSE(kSecondLong);
  const auto second = Sound::onShotSE(kSecondLong);
  // Both effects hold the same sheet. Releasing the first gives back one count, and if its end
  // gave back another, the sheet would vanish under the second.
  sound->releaseSound(first);
  stepSeconds(0.5);
  EXPECT_TRUE(isLoaded(kSecondLong)) << "a sound gives its count back once";
  stepSeconds(0.6);
  EXPECT_TRUE(second->isEnd());
  EXPECT_FALSE(isLoaded(kSecondLong));

  // The caller still gets a sound object, already ended, and the sheet's count is returned with
  // it.
  EXPECT_TRUE(Sound::onShotVoice(kWithoutCue)->isEnd());
  EXPECT_FALSE(isLoaded(kWithoutCue));
}

TEST_F(Sounds, RegisteredSoundsAreCutShortAndFinalizeStopsTheRest) {
  const auto effect = Sound::onShotSE(kSecondLong), voice = Sound::onShotVoice(kSecondLong);
  const auto other = Sound::onShotSE(kSecondLong);
  Sound::registDestroy(effect);
  Sound::registDestroy(voice);
  // Ends only the registered sound that matches both category and id; the effect with the same id
  // plays on. The call without arguments then ends whatever is still registered, but not the sound
  // that never was.
  Sound::execDestroy(Category::VOICE, kSecondLong);
  EXPECT_TRUE(voice->isEnd() && !effect->isEnd());
  Sound::execDestroy();
  EXPECT_TRUE(effect->isEnd() && !other->isEnd());

  sound->finalize();
  EXPECT_TRUE(other->isEnd());
  EXPECT_FALSE(Sound::isPlayableSound(kSecondLong));
}

TEST_F(Sounds, APlacedSoundPlaysFromALoadedSheetAndTakesItsObjectWithIt) {
  // A placed sound does not load its sheet by itself, so this fails until the sheet is added. The
  // next attempt fails because of its category, SE instead of SE3D.
  EXPECT_FALSE(sound->playSound3D(Category::SE3D, kSecondLong, Vec3(), 1));
  sound->addCueSheet(archives->getCsvData("test.cpk"));
  EXPECT_FALSE(sound->playSound3D(Category::SE, kSecondLong, Vec3(), 1));
  const auto carrier =
      sound->playSound3D(Category::SE3D, kSecondLong, Vec3(1, 2, 3), 1)->sceneObject();
  // Under the output's root, which the manager keeps under its own object.
  const Ref<SoundRoot> root = SceneObject::findComponent<SoundRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->object()->parent(), sound->object());
  EXPECT_EQ(carrier->parent(), root->object());
  stepSeconds(0.5);
  EXPECT_EQ(carrier->position(), Vec3(1, 2, 3));
  stepSeconds(0.7);
  // The one-second sound has ended by 1.2 seconds, and the reference turns empty because its scene
  // object was destroyed.
  EXPECT_FALSE(carrier);
}

// A love gauge that counts while its sound is not there holds none, so the sound of a later
// count-up still stops when that one ends.
TEST_F(Sounds, ALoveCountUpWithoutItsSoundLeavesTheNextOneToStop) {
  const int32_t love_sound = toInt(Sound::SE_ID::LOVE_GAUGE_COUNTUP);
  // Takes the archive away so that the first count-up finds no sound to hold.
  sound->unbindCpk("test.cpk");
  const auto bar = SceneObject::create("Love")->addComponent<ui::common::LoveBar>();
  step();
  bar->setCountUp(20, 60);
  stepSeconds(1);
  sound->bindCpk("test.cpk");
  ASSERT_TRUE(stepUntil([&] { return !sound->is_busy(); }));

  bar->setCountUp(60, 80);
  step(2);
  // Checked while the second count-up runs, so that the later check proves a release and not a
  // sound that never started.
  EXPECT_TRUE(isLoaded(love_sound));
  stepSeconds(1);
  EXPECT_FALSE(isLoaded(love_sound));
}

// A bind answered at once does not end the wait for one that is still under way.
TEST_F(Sounds, ItIsBusyUntilTheLastBindHasFinished) {
  sound->unbindCpk("test.cpk");
  bool is_bound = false;
  sound->bindCpk("test.cpk", [&] { is_bound = true; });
  // This archive does not exist, so its bind is answered at once. It has to come second, while the
  // real bind is still waiting.
  sound->bindCpk("missing.cpk");
  EXPECT_TRUE(sound->is_busy());
  EXPECT_TRUE(stepUntil([&] { return !sound->is_busy(); }));
  EXPECT_TRUE(is_bound);
  EXPECT_TRUE(Sound::isPlayableSound(kSecondLong));
}

// Before any download the button effect plays but the home music does not. After each mode's
// download, every listed effect and music id must be playable.
TEST_F(SoundDownloads, ButtonsSoundAtOnceAndEveryNamedSoundAfterEitherDownload) {
  start();
  EXPECT_TRUE(Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00));
  EXPECT_FALSE(Sound::changeBGM(Sound::BGM_ID::HOME));

  fetchLists();
  for (const Mode mode : {Mode::EASY, Mode::ALL}) {
    sound->setDownloadMode(mode);
    download();
    EXPECT_TRUE(sound->isExistCpk());
    for (const auto id : enumValues<Sound::SE_ID>())
      EXPECT_TRUE(Sound::onShotSE(id)) << enumName(id);
    for (const auto id : enumValues<Sound::BGM_ID>())
      EXPECT_TRUE(Sound::changeBGM(id)) << enumName(id);
  }
  EXPECT_FALSE(sound->isUpdateSoundCpk());

  // Removes the installed archives, after which the button effect must still work without them.
  archives->initCpkResources();
  settle();
  EXPECT_THAT(installedArchives(), IsEmpty());
  EXPECT_TRUE(Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00));
}

TEST_F(SoundDownloads, MusicWithoutAFadeIsHeardAtFullVolume) {
  // Capture is opened before the manager starts the output, so the samples include the music from
  // its first frame.
  AudioOutput::openCapture();
  install({"bgm_common.cpk"});
  start();
  Sound::changeBGM(Sound::BGM_ID::HOME, 0);
  step(3);
  EXPECT_GT(std::ranges::max(AudioOutput::capture(3).samples), 8000);
}

// Long music loads over frames: a sheet taken out meanwhile plays nothing, and its count goes back.
TEST_F(SoundDownloads, MusicWhoseSheetWentWhileItLoadedIsSilentAndHoldsNoCount) {
  AudioOutput::openCapture();
  install({"bgm_common.cpk"});
  start();
  const std::string sheet = SoundMgr::getCueSheetFileName(toInt(Sound::BGM_ID::HOME));
  ASSERT_TRUE(Sound::changeBGM(Sound::BGM_ID::HOME, 0));
  ASSERT_TRUE(CueSheet::find(sheet)->isLoading());
  // The music was accepted while its sheet was still loading. Removing the sheet now forces the
  // load to finish with nothing to play.
  CueSheet::remove(sheet);
  step(3);
  EXPECT_FALSE(sound->getCueSheetInfo(sheet, SoundMgr::CUESHEET_CATEGORY::BGM));
  EXPECT_LT(std::ranges::max(AudioOutput::capture(1).samples), 100);
}

// The memory that decides when a scene change clears the caches counts the music that is held and
// the archives that are bound.
TEST_F(SoundDownloads, TheMemoryInUseCountsTheSoundOutputsBuffersAndTheBoundArchives) {
  AudioOutput::openCapture();
  install({"bgm_common.cpk"});
  start();
  Sound::changeBGM(Sound::BGM_ID::HOME, 0);
  step(3);
  // Both parts must be above zero, or the sum below would also match if one were left out.
  ASSERT_GT(AudioOutput::memoryInUse(), 0u);
  ASSERT_GT(ArchiveBinder::memoryInUse(), 0u);
  EXPECT_EQ(Global::getUsedMemory(),
            static_cast<uint32_t>(Device::allocatedBytes() + ArchiveBinder::memoryInUse() +
                                  AudioOutput::memoryInUse()));
}

TEST_F(SoundDownloads, AChangeOfModeDeletesWhatItDropsAndRestartsWhenNothingIsMissing) {
  // With the full music already on the device, the change to ALL has nothing left to fetch and
  // must still reach stand-by.
  install({"bgm_full.cpk"});
  start();
  download();
  sound->download4ChangeMode(Mode::ALL);
  settle();
  EXPECT_THAT(installedArchives(), Not(Contains("bgm_easy.cpk")));
  EXPECT_EQ(StoredSettings::getInt("DOWNLOAD_SOUND_MODE"), 2);
  EXPECT_TRUE(Sound::changeBGM(Sound::BGM_ID::STORY_BOSS00));
}

TEST_F(SoundDownloads, APresetListIsFetchedAloneAndOnlyOnce) {
  fetchLists();
  start();
  sound->set_download_soundcpk_list({"cv_dravel_002.cpk"});
  download();
  EXPECT_THAT(installedArchives(), ElementsAre("cv_dravel_002.cpk"));
  // The list is used up by the download, so a later one is not limited to it.
  EXPECT_THAT(sound->download_soundcpk_list(), IsEmpty());
}

TEST_F(SoundDownloads, AfterAnErrorItStartsWithWhatArrived) {
  fetchLists();
  start();
  // One archive fails on the server. The manager must still settle, report the set as incomplete
  // and play music from an archive that did arrive.
  server.inject("se_common.cpk", FileServer::Fault::ServerError);
  download();
  EXPECT_FALSE(sound->isExistCpk());
  EXPECT_TRUE(Sound::changeBGM(Sound::BGM_ID::HOME));
}

}  // namespace
