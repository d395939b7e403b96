/*
 * Plays cues, clips and movies from bound archives and checks their status, loudness and memory.
 * The fixture binds the archives that the content comes from, and bindFiles adds hand-made ones
 * with damaged or tiny files. Tests that call openCapture read the mixed samples and so measure
 * what would be heard; others run without a device and follow the status alone. Time passes
 * through steps or through capture, and music and movies need steps before they are ready.
 */
#include "engine/io/bundle.h"
#include "engine/io/paths.h"
#include "engine/media/archive_binder.h"
#include "engine/media/audio_player.h"
#include "engine/media/cue_sheet.h"
#include "engine/media/decoder.h"
#include "engine/media/movie_controller.h"
#include "engine/media/sound_clip.h"
#include "engine/render/texture.h"
#include "support/world_test.h"

namespace {

using Status = AudioPlayer::Status;
using testing::HasSubstr;

constexpr int32_t kClick = 1001000;
constexpr int32_t kHomeMusic = 10010;

class Media : public WorldTest {
 protected:
  Media() {
    binder.bind(ArchiveBinder::packagedFolder() + "/CueSheet_First.cpk");
    for (const char* name : {"bgm_common", "sphere_01"}) {
      binder.bind(fmt::format("{}/served/CPK/{}.cpk", Paths::content(), name));
    }
  }

  // The file names follow from the id: 10010 gives 10010.cues and 10010.bank. The sheet is
  // registered under the first, which is also the name to remove it by.
  Ptr<CueSheet> load(int32_t id) {
    const std::string file = fmt::format("{}.cues", id);
    return CueSheet::add(file, file, fmt::format("{}.bank", id), binder);
  }

  void bindFiles(const std::map<std::string, std::string>& files) {
    // The archive is named after the first key in map order, so the map must not be empty.
    const std::string path = folder / (files.begin()->first + ".cpk");
    writeFile(path, AssetBundle::pack(files));
    binder.bind(path);
  }

  // Capturing also moves playback on by that time, so each call hears the stretch after the
  // previous one.
  static int peakOfNext(double seconds) {
    return std::ranges::max(AudioOutput::capture(seconds).samples);
  }

  TemporaryFolder folder;
  ArchiveBinder binder;
};

TEST_F(Media, ABindEndsOnALaterFrameEvenWhenItFails) {
  writeFile(folder / "torn.cpk", "PK but no more");
  for (const char* name : {"torn.cpk", "absent.cpk"}) {
    const auto request = binder.bind(folder / name);
    // Even a file that does not exist is reported a frame later, so callers handle failure and
    // success in the same way.
    EXPECT_FALSE(request->isDone());
    step();
    EXPECT_TRUE(request->isDone());
    EXPECT_THAT(request->error, HasSubstr(name));
  }
}

TEST_F(Media, BoundArchivesCountTheirDirectoriesUntilTheyAreLetGo) {
  // The fixture's own archives already count, so the test works with differences.
  const size_t before = ArchiveBinder::memoryInUse();
  // An optional lets the test destroy the binder midway and see that the rest of its memory is
  // given back.
  std::optional<ArchiveBinder> other(std::in_place);
  const uint32_t first =
      other->bind(ArchiveBinder::packagedFolder() + "/CueSheet_First.cpk")->bindId;
  const size_t one = ArchiveBinder::memoryInUse() - before;
  EXPECT_GT(one, 0u);
  other->bind(fmt::format("{}/served/CPK/bgm_common.cpk", Paths::content()));
  const size_t two = ArchiveBinder::memoryInUse() - before - one;
  EXPECT_GT(two, 0u);
  other->unbind(first);
  // Letting go of the same id again must not subtract its size a second time.
  other->unbind(first);
  EXPECT_EQ(ArchiveBinder::memoryInUse(), before + two);
  other.reset();
  EXPECT_EQ(ArchiveBinder::memoryInUse(), before);
}

TEST_F(Media, WithoutADeviceASoundLastsItsLengthAndALoopForEver) {
  // The cue states its length, 0.5 seconds, and no bank is packed with it: without a device the
  // length alone decides when the sound ends.
  bindFiles({{"5.cues", "5 SE 0.5 once\n"}});
  AudioPlayer effect, music, unknown;
  effect.start(load(5), 5);
  music.start(load(kHomeMusic), kHomeMusic);
  // The sheet loads, but it has no cue 6.
  unknown.start(load(5), 6);
  stepSeconds(0.45);
  EXPECT_EQ(effect.status(), Status::Playing);
  stepSeconds(60);
  EXPECT_EQ(effect.status(), Status::PlayEnd);
  EXPECT_EQ(music.status(), Status::Playing);
  EXPECT_EQ(unknown.status(), Status::Error);
}

// A clip is heard once through; what holds no sound fails.
TEST_F(Media, AClipPlaysOnceAndOneWithoutSoundFails) {
  AudioOutput::openCapture();
  AudioPlayer click;
  click.start(makePtr<SoundClip>(binder.read(fmt::format("{}.bank", kClick))));
  EXPECT_EQ(click.status(), Status::Playing);
  // The three seconds outlast the clip, so it has both sounded and ended within them.
  EXPECT_GT(peakOfNext(3), 0);
  EXPECT_EQ(click.status(), Status::PlayEnd);

  const auto damaged = makePtr<SoundClip>("OggS?");
  // The name is what ties the logged error to this clip.
  damaged->set_name("damaged_voice");
  expectError("damaged_voice");
  for (const Ptr<SoundClip>& silent : {Ptr<SoundClip>(), damaged}) {
    AudioPlayer player;
    player.start(silent);
    EXPECT_EQ(player.status(), Status::Error);
  }
}

TEST_F(Media, ACueIsHeardAtItsOwnAndItsCategorysVolume) {
  AudioOutput::openCapture();
  const auto peakAt = [&](float own, float category) {
    AudioPlayer player;
    player.set_volume(own);
    player.start(load(kClick), kClick);
    // Set after the start, so the category volume must also reach a sound that is already playing.
    AudioOutput::setCategoryVolume("SE", category);
    const int peak = peakOfNext(3);
    EXPECT_EQ(player.status(), Status::PlayEnd);
    return peak;
  };
  const int full = peakAt(1, 1);
  EXPECT_GT(full, 5000);
  // The two volumes multiply: 0.5 times 0.5 leaves a quarter, here within 2 percent of the full
  // peak.
  EXPECT_NEAR(peakAt(0.5f, 0.5f), full / 4, full / 50);
  EXPECT_LE(peakAt(1, 0), 2);
}

TEST_F(Media, MusicLoadsInTheBackgroundAndLoops) {
  AudioOutput::openCapture();
  {
    const auto sheet = load(kHomeMusic);
    EXPECT_TRUE(sheet->isLoading());
    ASSERT_TRUE(stepUntil([&] { return !sheet->isLoading(); }));
    AudioPlayer player;
    player.start(sheet, kHomeMusic);
    // Skips exactly one length of the music, so the sound measured next must come from its second
    // round.
    AudioOutput::capture(sheet->sound(kHomeMusic)->seconds);
    EXPECT_GT(peakOfNext(1), 3000);
    CueSheet::remove("10010.cues");
  }
  step();
  // The sheet is removed and the last references ended with the block above, so no sound may stay
  // in memory.
  EXPECT_EQ(AudioOutput::memoryInUse(), 0u);
}

TEST_F(Media, ACrowdOfEffectsCutsOffTheOldestAndNeverTheMusic) {
  AudioPlayer music;
  music.start(load(kHomeMusic), kHomeMusic, 10);
  // With the music this makes one sound more than there are voices, so exactly one has to give
  // way. The music is the oldest, yet the first effect is cut.
  std::array<AudioPlayer, AudioOutput::kMaxVoices> effects;
  for (AudioPlayer& effect : effects) effect.start(load(kClick), kClick);
  EXPECT_EQ(music.status(), Status::Playing);
  EXPECT_EQ(effects[0].status(), Status::PlayEnd);
  EXPECT_EQ(effects[1].status(), Status::Playing);
}

TEST_F(Media, DamagedSoundsAreErrorsThatNameTheFile) {
  AudioOutput::openCapture();
  bindFiles({{"1.cues", "1 SE long"},
             {"2.cues", "2 SE 1 once"},
             {"2.bank", "fLaC?"},
             {"3.cues", "3 BGM 9 loop"},
             {"3.bank", "OggS?"}});
  // One line has a length that is not a number; the other two sheets are well formed but their
  // banks cannot be decoded.
  for (const char* file : {"1.cues", "2.bank", "3.bank"}) expectError(file);
  EXPECT_FALSE(load(1));
  EXPECT_FALSE(load(2));
  // Unlike the effects, music is decoded in the background, so the sheet exists and the damage
  // shows later as a missing sound.
  const auto music = load(3);
  ASSERT_TRUE(stepUntil([&] { return !music->isLoading(); }));
  EXPECT_FALSE(music->sound(3));
}

TEST_F(Media, AMoviePlaysItsPicturesAndSoundOnTheRealClock) {
  using enum MovieController::Status;
  AudioOutput::openCapture();
  // Game time stands still from here on, so whatever moves the movie forward is not the scaled
  // clock.
  Time::set_scale(0);
  const auto movie = SceneObject::create("Movie")->addComponent<MovieController>();
  movie->prepare(binder, "sphere_01.mkv");
  ASSERT_TRUE(stepUntil([&] { return movie->status() == Ready; }));
  EXPECT_EQ(MovieController::memoryInUse(), binder.read("sphere_01.mkv").size());
  movie->play();
  // One pixel tells the pictures apart: its green is dark at the start and bright a second later.
  const auto middle = [&] { return movie->texture()->pixel(424, 240).g; };
  EXPECT_LT(middle(), 0.1f);
  stepSeconds(1);
  EXPECT_GT(middle(), 0.8f);
  EXPECT_GT(peakOfNext(1), 1000);

  movie->setPaused(true);
  // If the pause counted, these five seconds would already bring the movie to its end. It still
  // plays after 1 + 0.8 unpaused seconds of stepping and has ended 0.3 later.
  stepSeconds(5);
  movie->setPaused(false);
  stepSeconds(0.8);
  EXPECT_EQ(movie->status(), Playing);
  stepSeconds(0.3);
  EXPECT_EQ(movie->status(), PlayEnd);
  movie->stop();
  EXPECT_EQ(MovieController::memoryInUse(), 0u);
}

TEST_F(Media, AMovieThatIsMissingGarbledOrCutShortComesToAnEnd) {
  using enum MovieController::Status;
  const std::string whole = binder.read("sphere_01.mkv");
  // One file lacks its beginning and so its header; the other has a sound beginning but stops
  // halfway.
  bindFiles(
      {{"garbled.mkv", whole.substr(100, 9000)}, {"short.mkv", whole.substr(0, whole.size() / 2)}});
  for (const char* file : {"absent.mkv", "garbled.mkv", "short.mkv"}) {
    const auto movie = SceneObject::create("Movie")->addComponent<MovieController>();
    movie->prepare(binder, file);
    step(2);
    // Called whether or not preparing worked, since a caller that waits for the end must not wait
    // for ever. Both an error and a normal end will do.
    movie->play();
    EXPECT_TRUE(stepUntil([&] { return movie->status() == Error || movie->status() == PlayEnd; }))
        << file;
  }
  EXPECT_THAT(logLines(), testing::Contains(HasSubstr("garbled.mkv")));
}

}  // namespace
