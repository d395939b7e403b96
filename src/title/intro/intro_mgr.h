#pragma once

#include "shared/singleton/singleton.h"

class MoviePlayer_forMovieKit;
namespace ui::cmn {
class CmnDownloadBar;
}

// Leads a new player home: the first download, the prologue, the first chapter, the opening and the
// commander choice, with the rest of the data arriving meanwhile. Each step is stored, and the next
// connect resumes there. A player whose account exists but whose data does not gets the download
// alone. Reached through `ServiceLocator<IntroMgr>`.
class IntroMgr : public OZMComponent {
 public:
  NAMED_ENUM(STEP, int32_t, STOPPED, INTRO_DOWNLOAD_C0, INTRO_PROLOGUE, INTRO_C0, INTRO_OPENING,
             INTRO_USERCREATE, INTRO_END, BRIDGE_LOGIN);
  NAMED_ENUM(MOVIE_ID, int32_t, NONE = -1, PROLOGUE, OPENING);

  // The first chapter: its story, and its voice archive.
  struct CapterScript {
    int32_t script_id = 10001;
    int32_t sound_id = 100;
  };

  // After a successful connect: starts the full download when the main step is `BRIDGE_LOGIN`,
  // else starts or resumes the intro.
  void initialize();
  // Until the next connect.
  void halt();

  void endStoryC0();
  // The user has been created.
  void onDecideDravel();

  void notifyUpdateDisplay();
  void notifyChangeScene();

  STEP main_step() const { return m_step; }
  // Starts the main step at its first sub step, and stores it.
  void set_main_step(STEP step);
  // Nothing before the intro has been set up.
  const std::optional<CapterScript>& capter_script() const { return m_capterscript; }
  // Only the data keeps the player from going home.
  bool isWaitingForData() const;

  void onFrame() override;
  void onDestroyed() override;

 private:
  // Every main step starts at `INIT`, and uses some of the others in this order.
  enum class SUB_STEP { INIT, SCENE_WAIT, PLAYER_WAIT, DL_WAIT, PLAYING, END };
  // The download that was started last. Each starts once.
  enum class RES_STEP { NONE, SOUND, ASSETS_C0, MOVIE_PROLOGUE, MOVIE_OPENING, ASSETS, END };

  void set_main_step(STEP step, SUB_STEP sub_step);
  void renewDownloads();
  void stepPhase(STEP step);

  void stepDownloadC0();
  void stepPrologue();
  void stepC0();
  void stepOpening();
  void stepUserCreate();
  void stepFullResourceDownload();
  void playStoryC0();
  bool hasAllData();
  void goHome(int32_t navi_behaviour_id);

  void withArchiveLists(Action next);
  void downloadSound();
  void downloadC0();
  void downloadAssets();
  void downloadMovie(MOVIE_ID movie_id);
  void downloadMovieCallback();
  Callback<void(bool)> haltOnFailure(std::string text);
  void watchDownloads();
  void onRequestFailed(const std::string& path);
  void download_error_callback(const std::string& text);

  void playMovie();
  bool isMoviePlaying() const;
  void onClickMovie();

  void createProgressBar();
  void downloadMgrProgress();
  void destroyProgressBar();

  STEP m_step = STEP::STOPPED;
  SUB_STEP m_sub_step = SUB_STEP::INIT;
  RES_STEP m_res_step = RES_STEP::NONE;
  MOVIE_ID m_movie_id = MOVIE_ID::NONE;
  bool m_has_movie = false;
  bool m_has_archive_lists = false;
  Ptr<MoviePlayer_forMovieKit> m_movie;
  std::optional<CapterScript> m_capterscript;
  Ref<ui::cmn::CmnDownloadBar> m_download_bar;
  // It ends with the next scene change.
  bool m_is_destroy = false;
};
