/*
 * Exercises MovieMgr by playing, stopping, releasing and downloading movie archives, then checks
 * callbacks, screen, files and bound memory. A frame component steps the fade manager and then the
 * movie manager, so playback advances while the test player waits. The fixture's play() writes
 * callbacks as words into one shared string, so comparing that string checks their order and
 * number together. Archives or their lists must be put in place before a movie is asked for.
 */
#include "app/movie/movie_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "engine/io/stored_settings.h"
#include "support/archive_test.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using testing::ElementsAre;
using Mode = MovieMgr::DOWNLOAD_MOVIE_MODE;

struct MovieLoop : Component {
  void onFrame() override {
    // Fades are stepped first, so the movie manager sees this frame's fade state and not the last
    // one's.
    ScreenEffectMgr::Instance()->update(Time::delta(), Time::realDelta());
    MovieMgr::Instance()->update();
  }
};

class Movies : public ArchiveTest {
 protected:
  Movies() {
    SceneObject::create("Loop")->addComponent<MovieLoop>();
    movies->initialize();
  }

  Ptr<MoviePlayer_forMovieKit> play(std::string_view name) {
    // The record is emptied before the call because a movie that cannot be played reports during
    // the call itself, before play() returns null.
    calls.clear();
    return movies->play(
        name, 1, [this] { calls += "end "; }, [this] { calls += "click "; },
        [this] { calls += "unplayed "; });
  }

  void expectClearScreen() {
    player.wait(1);
    EXPECT_FALSE(SceneObject::find("MovieLayer") || SceneObject::find("MovieBG"));
    EXPECT_FALSE(ScreenEffectMgr::Instance()->isExistFade());
  }

  Ref<MovieMgr> movies = MovieMgr::Instance();
  std::string calls;
};

TEST_F(Movies, TheOpeningPlaysToItsEndAndReportsTaps) {
  install({"opening.cpk"});
  StoredSettings::setFloat("SEVolume", 0.5f);
  const auto movie = play("opening.cpk");
  player.wait(3);
  player.screenshot("movie_opening");
  EXPECT_EQ(movie->movie_player()->volume(), 0.5f);
  player.tapScreen();
  // With the 3 seconds above, the movie is 9.5 seconds in. The tap has been reported but has not
  // ended it.
  player.wait(6.5);
  player.screenshot("movie_title");
  EXPECT_EQ(calls, "click ");

  player.waitFor([&] { return movie->isEnd(); });
  EXPECT_EQ(calls, "click end ");
  expectClearScreen();
}

// One that follows another, or a black screen, starts without showing the screen clear first; and
// a player started again from its own end callback plays that second movie to its end.
TEST_F(Movies, APlaybackStartedFromTheEndOfOneRunsOnABlackScreen) {
  install({"sphere_01.cpk", "opening.cpk"});
  ScreenEffectMgr::Instance()->fade(kClear, kBlack);
  player.waitFor([] { return !ScreenEffectMgr::Instance()->isFade(); });
  const Ptr<CpkFileCsvData> opening = archives->getCsvData("opening.cpk");
  int ends = 0;
  Ptr<MoviePlayer_forMovieKit> movie;
  // The lambda holds movie by reference, since the pointer is assigned only after play() returns.
  // The count limits the restart to the first end: 1 starts the second movie, whose own callback
  // makes it 2.
  movie = movies->play("sphere_01.cpk", 1, [&] {
    if (++ends == 1) movie->play(opening, [&] { ++ends; }, {}, {});
  });
  // Keeps the lowest alpha seen in any sampled frame. A single frame at 0.4 would leave 0.4 here
  // and fail the check, even if black returned afterwards.
  float clearest = 1;
  while (!movie->movie_player() && movie->isPlaying()) {
    Color shown;
    ScreenEffectMgr::Instance()->getFadeColor(shown);
    clearest = std::min(clearest, shown.a);
    player.wait(WorldTest::kFrameSeconds);
  }
  EXPECT_EQ(clearest, 1) << "the screen stays black until the movie shows";
  movie->stop();
  player.waitFor([&] { return ends == 1; });
  EXPECT_TRUE(movie->isPlaying());
  player.wait(1);
  movie->stop();
  player.waitFor([&] { return ends == 2; }, "the second movie's end");
}

TEST_F(Movies, OneThatCannotBePlayedStillCallsBack) {
  fetchLists();
  for (const char* name : {"unlisted.cpk", "opening.cpk"}) {
    EXPECT_FALSE(play(name));
    EXPECT_EQ(calls, "end unplayed ");
  }

  // With a file at the install path, play() returns a movie and the failure shows only in later
  // frames. The callbacks then come in the other order, "unplayed" before "end".
  writeFile(CPKMgr::getInstallCpkPath("opening.cpk"), "not an archive");
  const auto movie = play("opening.cpk");
  player.waitFor([&] { return movie->isEnd(); });
  EXPECT_EQ(calls, "unplayed end ");
  expectClearScreen();
}

TEST_F(Movies, StopEndsItAtAnyStepAndItIsSilentWhileSoundIsOff) {
  install({"sphere_01.cpk"});
  StoredSettings::setInt("Volume", 1);
  // Taken before the first playback, so the later comparisons count only what movies bind.
  const size_t bound = ArchiveBinder::memoryInUse();
  play("sphere_01.cpk")->stop();
  player.wait(1);
  EXPECT_EQ(calls, "unplayed end ");
  expectClearScreen();
  // A movie lets go of its archive when it ends, also one stopped before its bind was done.
  EXPECT_EQ(ArchiveBinder::memoryInUse(), bound);
  // Released during its bind, it keeps nothing bound while it lives on, and calls nobody.
  const auto released = play("sphere_01.cpk");
  released->release();
  player.wait(0.2);
  EXPECT_TRUE(released->isEnd());
  EXPECT_EQ(ArchiveBinder::memoryInUse(), bound);
  EXPECT_EQ(calls, "");

  const auto movie = play("sphere_01.cpk");
  player.wait(1);
  EXPECT_EQ(movie->movie_player()->volume(), 0);
  movie->pause(true);
  player.wait(4);
  EXPECT_TRUE(movie->isPlaying());
  movie->stop();
  player.wait(1);
  // This movie had its player before it was stopped, so "unplayed" is absent, unlike the stop
  // straight after play() above.
  EXPECT_EQ(calls, "end ");
  EXPECT_EQ(ArchiveBinder::memoryInUse(), bound);
}

TEST_F(Movies, TheModeDecidesWhatIsKept) {
  fetchLists();
  movies->download();
  finishDownloads();
  EXPECT_THAT(installedArchives(), ElementsAre("opening.cpk", "prologue.cpk"));

  // Without a stored mode, initialize() has to choose one from what is installed, here two
  // archives of a longer list.
  StoredSettings::remove("DOWNLOAD_MOVIE_MODE");
  movies->initialize();
  EXPECT_EQ(movies->download_mode(), Mode::ALL) << "the default when only some are installed";
  EXPECT_TRUE(movies->isUpdateCpk());
  movies->download();
  finishDownloads();
  EXPECT_FALSE(movies->isUpdateCpk());

  play("sphere_01.cpk");
  player.wait(1.5);
  movies->download4ChangeMode(Mode::EASY);
  expectClearScreen();
  EXPECT_EQ(calls, "");
  EXPECT_THAT(installedArchives(), ElementsAre("opening.cpk", "prologue.cpk"));
  EXPECT_EQ(StoredSettings::getInt("DOWNLOAD_MOVIE_MODE"), 1);
}

TEST_F(Movies, AModeThatLacksArchivesLeadsToTheDownloadScene) {
  fetchLists();
  int64_t downloadMode = 0;
  sceneMgr().before_change_scene_callback += [&](SCENE_ID scene, int32_t, auto pageData, auto) {
    // Returning false holds the change back, so the request is seen without loading a scene. The
    // first page value carries the mode, 2 for ALL.
    if (scene == SCENE_DOWNLOAD) downloadMode = pageData[0];
    return false;
  };
  movies->download4ChangeMode(Mode::ALL);
  EXPECT_EQ(downloadMode, 2);
}

}  // namespace
