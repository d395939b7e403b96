/*
 * Owns the running movie players and the stored choice of which movie archives to download.
 * Starting a movie hands it to a new player, which joins the list only if its playback began;
 * update then steps each listed player and drops the ended ones. The download mode selects a list
 * of archive names, against which the installed files are checked. Updating and downloading do
 * nothing until initialize has run.
 */
#include "app/movie/movie_mgr.h"

#include "app/scene/download_scene.h"
#include "assets/archives/cpk_mgr.h"
#include "engine/io/stored_settings.h"
#include "shared/log/dbg.h"

using enum MovieMgr::DOWNLOAD_MOVIE_MODE;

bool MovieMgr::initialize() {
  release();
  const bool isStored = StoredSettings::has(kDownloadModeKey);
  Dbg::Log(fmt::format("MovieMgr has {} : {}", kDownloadModeKey, isStored));
  // Either way the mode is written back, so a default worked out here counts as stored at the next
  // start.
  setDownloadMode(isStored
                      ? DOWNLOAD_MOVIE_MODE(StoredSettings::getInt(kDownloadModeKey, toInt(EASY)))
                      : defaultDownloadMode());
  m_is_initialized = true;
  return true;
}

MovieMgr::DOWNLOAD_MOVIE_MODE MovieMgr::defaultDownloadMode() {
  const int32_t installed = getExistCpkCount(ALL);
  // The count is also 0 while the archive manager is not initialized, so that case gives EASY too.
  if (installed == 0) return EASY;
  const auto listed = std::ssize(getDownloadList(ALL));
  Dbg::Log(fmt::format("MovieMgr now_exist_movie_count : {}", installed));
  Dbg::Log(fmt::format("MovieMgr download_list_count : {}", listed));
  return installed < listed ? ALL : EASY;
}

void MovieMgr::release() {
  // The member list is emptied before the first release, so anything called from there finds no
  // running movies.
  for (const auto& movie : std::exchange(m_movie_list, {})) movie->release();
  m_is_initialized = false;
}

void MovieMgr::update() {
  if (!m_is_initialized) return;
  // Ended movies go before the others are stepped; one that ends during the stepping below stays
  // listed until the next update.
  std::erase_if(m_movie_list, [](const auto& movie) {
    if (!movie->isEnd()) return false;
    movie->release();
    return true;
  });
  // A callback may start the next movie.
  for (const auto& movie : std::vector(m_movie_list)) movie->update();
}

Ptr<MoviePlayer_forMovieKit> MovieMgr::play(const Ptr<CpkFileCsvData>& cpk_csvdata, float speed,
                                            Action end_callback, Action click_callback,
                                            Action notplayed_callback) {
  const auto movie = makePtr<MoviePlayer_forMovieKit>();
  movie->setSpeed(speed);
  // On failure the player returns before it stores any callback, so the not-played one has to be
  // called here.
  if (!movie->play(cpk_csvdata, end_callback, click_callback, notplayed_callback)) {
    notplayed_callback();
    movie->release();
    return nullptr;
  }
  return m_movie_list.emplace_back(movie);
}

Ptr<MoviePlayer_forMovieKit> MovieMgr::play(std::string_view cpk_name, float speed,
                                            Action end_callback, Action click_callback,
                                            Action notplayed_callback) {
  return play(CPKMgr::Instance()->getCsvData(cpk_name), speed, end_callback, click_callback,
              notplayed_callback);
}

void MovieMgr::setDownloadMode(DOWNLOAD_MOVIE_MODE download_mode) {
  StoredSettings::setInt(kDownloadModeKey, toInt(download_mode));
  m_download_mode = download_mode;
}

void MovieMgr::download4ChangeMode(DOWNLOAD_MOVIE_MODE download_mode) {
  if (download_mode == m_download_mode) return;
  initialize();
  // The old list follows m_download_mode, so it must be read before setDownloadMode replaces that
  // value.
  CPKMgr::Instance()->deleteDropped(getDownloadList(), getDownloadList(download_mode));
  setDownloadMode(download_mode);
  if (!isExistCpk()) visitDownloadScene(DownloadSceneMode::MOVIE);
}

void MovieMgr::download() {
  if (m_is_initialized) CPKMgr::Instance()->downloadCpkFiles(getDownloadList());
}

MovieMgr::Names MovieMgr::getDownloadList(DOWNLOAD_MOVIE_MODE download_mode) {
  // NONE, or a stored number that matches no mode, yields an empty list, for which isExistCpk is
  // true once the archive manager is initialized.
  if (download_mode != EASY && download_mode != ALL) return {};
  Names names = CPKMgr::Instance()->getCpkFileNameList(CPK_FILE_TYPE::MOVIE);
  if (download_mode == ALL) std::ranges::copy(getSphrMovieList(), std::back_inserter(names));
  return names;
}

MovieMgr::Names MovieMgr::getSphrMovieList() {
  return CPKMgr::Instance()->getCpkFileNameList(CPK_FILE_TYPE::SPHR_MOVIE);
}

int32_t MovieMgr::getExistCpkCount(DOWNLOAD_MOVIE_MODE download_mode) {
  if (!CPKMgr::Instance()->initialized()) return 0;
  return static_cast<int32_t>(
      std::ranges::count_if(getDownloadList(download_mode), &CPKMgr::isExistCpkFile));
}

bool MovieMgr::isExistCpk() const {
  // Nothing can be checked yet, so nothing is reported as lacking; a mode change then does not go
  // to the download scene.
  if (!CPKMgr::Instance()->initialized()) return true;
  return std::ranges::all_of(getDownloadList(), &CPKMgr::isExistCpkFile);
}

// False only when the archive manager is initialized, the mode is ALL and every listed archive is
// installed.
bool MovieMgr::isUpdateCpk() const {
  return !CPKMgr::Instance()->initialized() || m_download_mode != ALL || !isExistCpk();
}
