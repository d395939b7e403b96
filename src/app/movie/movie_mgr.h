#pragma once

#include "app/movie/movie_player.h"
#include "shared/singleton/singleton.h"

// Starts and steps full-screen movies, and decides which movie archives are downloaded.
class MovieMgr : public TSingleton<MovieMgr> {
 public:
  // `EASY` is the story's movies; `ALL` adds those of the spheres.
  NAMED_ENUM(DOWNLOAD_MOVIE_MODE, int32_t, NONE, EASY, ALL);
  using Names = std::vector<std::string>;

  static constexpr std::string_view kDownloadModeKey = "DOWNLOAD_MOVIE_MODE";

  bool initialize();
  // Removes the running movies without their callbacks.
  void release();
  void update();
  bool isInitialized() const { return m_is_initialized; }

  // Nothing when the movie is not there; the end callback and then the not-played one have run.
  Ptr<MoviePlayer_forMovieKit> play(const Ptr<CpkFileCsvData>& cpk_csvdata, float speed,
                                    Action end_callback, Action click_callback = {},
                                    Action notplayed_callback = {});
  Ptr<MoviePlayer_forMovieKit> play(std::string_view cpk_name, float speed, Action end_callback,
                                    Action click_callback = {}, Action notplayed_callback = {});

  DOWNLOAD_MOVIE_MODE download_mode() const { return m_download_mode; }
  void setDownloadMode(DOWNLOAD_MOVIE_MODE download_mode);
  // Deletes what the new mode does not use, and goes to the download scene for what it lacks.
  void download4ChangeMode(DOWNLOAD_MOVIE_MODE download_mode);
  void download();

  static Names getDownloadList(DOWNLOAD_MOVIE_MODE download_mode);
  Names getDownloadList() const { return getDownloadList(m_download_mode); }
  static Names getSphrMovieList();
  static int32_t getExistCpkCount(DOWNLOAD_MOVIE_MODE download_mode);
  bool isExistCpk() const;
  bool isUpdateCpk() const;

 private:
  static DOWNLOAD_MOVIE_MODE defaultDownloadMode();

  bool m_is_initialized = false;
  std::vector<Ptr<MoviePlayer_forMovieKit>> m_movie_list;
  DOWNLOAD_MOVIE_MODE m_download_mode = DOWNLOAD_MOVIE_MODE::EASY;
};
