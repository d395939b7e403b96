#pragma once

#include "assets/archives/cpk_file_csv_data.h"
#include "engine/media/archive_binder.h"
#include "engine/media/movie_controller.h"

namespace engine {
class TextureWidget;
}

// One full-screen playback: binds the movie's archive, fades to black, shows the movie over a black
// ground, fades out again and calls back. `MovieMgr` makes and steps it.
class MoviePlayer_forMovieKit : public Object {
 public:
  NAMED_ENUM(STEP, int32_t, NONE, BIND, SETUP, SETUP_WAIT, PLAY, END, END_WAIT);
  static constexpr std::string_view MOVIE_FILE_FORMAT = "{0}.mkv";

  // `end_callback` runs once whatever happens, at once on a false result. `notplayed_callback`
  // comes before it when the picture was never shown.
  bool play(const Ptr<CpkFileCsvData>& cpk_csvdata, Action end_callback, Action click_callback,
            Action notplayed_callback);
  void update();
  // Fades out and calls back, as at the movie's end.
  void stop() { setMainStep(STEP::END); }
  // Removes the movie at once, without any callback.
  void release();

  void pause(bool b);
  bool isPause() const { return m_movie_controller && m_movie_controller->isPaused(); }
  bool isPlaying() const { return getMainStep() >= STEP::BIND && getMainStep() <= STEP::PLAY; }
  bool isEnd() const { return getMainStep() == STEP::NONE; }
  STEP getMainStep() const { return static_cast<STEP>(m_step >> kMainStepShift); }
  int32_t getSubStep() const { return m_step & kSubStepMask; }

  // Movies play at their own speed, whatever is asked for.
  void setSpeed(float speed);
  // There once the screen has faded to black.
  Ref<MovieController> movie_player() const { return m_movie_controller; }
  void onClickMovie() { m_click_callback(); }

  // The sub step starts again at 0.
  void setMainStep(STEP step);
  void setSubStep(int32_t sub_step);

  // Not while a scene change has the fade layer.
  static void fadeBlackOut();
  static void fadeBlackIn();
  static void SetVolume(Ref<MovieController> controller, float vol);
  // Silences it when `set` is false.
  static void SetMute(Ref<MovieController> controller, bool set);

 private:
  enum SubStep { kPrepared, kStarted, kShown };
  // `m_step` holds the main step above the sub step's eight bits.
  static constexpr int32_t kMainStepShift = 8;
  static constexpr int32_t kSubStepMask = 0xFF;

  void finishBind();
  // Builds the movie's surface and ground, and has the movie prepared. False without a movie.
  bool play();
  void followMovie();
  void finish();

  // The movie's surface, and the black ground behind it.
  Ref<SceneObject> m_movie_obj;
  Ref<SceneObject> m_bg_obj;
  Ref<MovieController> m_movie_controller;
  Ref<TextureWidget> m_movie_img;
  Ref<TextureWidget> m_bg_img;
  int32_t m_step = 0;
  Ptr<CpkFileCsvData> m_cpk_csvdata;
  float m_movie_speed = 1;
  bool m_movie_played = false;
  Action m_end_callback;
  Action m_click_callback;
  Action m_notplayed_callback;
  ArchiveBinder m_movie_binder;
  Ptr<BindRequest> m_bind_request;
  // The finished binding; 0 for none.
  uint32_t m_bind_id = 0;
};

// On the movie's surface: hands a tap to its player.
class MovieEvents : public Component {
 public:
  void setMovie(Ref<MoviePlayer_forMovieKit> movie) { m_movie = movie; }

 private:
  void onClickMovie();

  Ref<MoviePlayer_forMovieKit> m_movie;
  COMPONENT(MovieEvents, Component, HANDLERS(onClickMovie));
};
