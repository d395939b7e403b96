/*
 * Works out which sound archives a download mode needs, binds the installed ones, and fetches or
 * deletes archives when the mode changes. Binds go through `beginBind`, whose counter decides when
 * the load status moves from BIND_CPK to FINISH. The name lists are drawn from the tables of
 * `CPKMgr` and stay empty until that manager is initialized. Before files are replaced or deleted,
 * their archives are unbound or the sound manager is finalized.
 */
#include "app/scene/download_scene.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_assetbundle_const.h"
#include "assets/archives/cpk_mgr.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/stored_settings.h"
#include "shared/log/dbg.h"

using CPKAssetbundle::CPKAssetbundleConst;

namespace {

using enum CPK_FILE_TYPE;

constexpr std::array kFullTypes{BGM,           SE,         BATTLE_VOICE, TEAMBATTLE_VOICE,
                                CARD_VOICE,    NAVI_VOICE, CHAT_VOICE,   ALL_CARD_VOICE,
                                ALL_NAVI_VOICE};
// Asked for only outside ALL mode, and only with DOWNLOAD_TYPE::NONE.
constexpr std::array kEasyTypes{EASY_BGM, EASY_SE, EASY_BATTLE_VOICE, EASY_TEAMBATTLE_VOICE,
                                EASY_NAVI_VOICE};

// Every mode but ALL counts as easy, NULL_ included.
DOWNLOAD_TYPE downloadTypeOf(SoundMgr::DOWNLOAD_SOUND_MODE mode) {
  return mode == SoundMgr::DOWNLOAD_SOUND_MODE::ALL ? DOWNLOAD_TYPE::FULL : DOWNLOAD_TYPE::EASY;
}

void append(SoundMgr::Names& names, const SoundMgr::Names& more) {
  names.insert(names.end(), more.begin(), more.end());
}

}  // namespace

// Busy until the last bind under way has finished: one answered at once does not end another's
// wait. A bind of an earlier start answers without counting.
Action SoundMgr::beginBind(Action comp_cb) {
  m_load_status = LOAD_STATUS::BIND_CPK;
  ++m_binds_under_way;
  return bind(this, [this, comp_cb, round = m_bind_round] {
    // The round is tested first, so a late answer leaves the counter alone. Two binds take it to
    // 2: the first answer leaves 1 and the status at BIND_CPK, the second reaches 0 and sets
    // FINISH.
    if (round == m_bind_round && --m_binds_under_way == 0) m_load_status = LOAD_STATUS::FINISH;
    comp_cb();
  });
}

void SoundMgr::bindCpkFromStreamingAssets(const std::string& cpk_name, Action comp_cb) {
  // The arguments are evaluated before the call, so the count is already raised if the bind
  // answers at once.
  CPKMgr::Instance()->bindCpk(BINDER_NAME, cpk_name, CPKMgr::STORAGE_TYPE::STREAMING_ASSETS,
                              beginBind(comp_cb));
}

void SoundMgr::bindCpk(const std::string& cpk_name, Action comp_cb) {
  CPKMgr::Instance()->bindCpk(BINDER_NAME, cpk_name, CPKMgr::STORAGE_TYPE::INSTALL,
                              beginBind(comp_cb));
}

void SoundMgr::bindCpks(const Names& cpk_name_list, Action comp_cb) {
  CPKMgr::Instance()->bindCpks(BINDER_NAME, cpk_name_list, CPKMgr::STORAGE_TYPE::INSTALL,
                               beginBind(comp_cb));
}

void SoundMgr::unbindCpk(std::string_view cpk_name) {
  CPKMgr::Instance()->unbindCpk(BINDER_NAME, cpk_name);
}

void SoundMgr::unbindCpks(const Names& cpk_name_list) {
  for (const std::string& name : cpk_name_list) unbindCpk(name);
}

void SoundMgr::unbindCpkAll() { CPKMgr::Instance()->unbindCpkAll(BINDER_NAME); }

// Archives that are not installed are passed over by the bind itself.
void SoundMgr::initialCpkBind() {
  m_load_status = LOAD_STATUS::BIND_CPK;
  Names installed = getInitialBindCpkList(m_download_mode);
  std::erase_if(installed, [](const std::string& name) { return !CPKMgr::isExistCpkFile(name); });
  // With nothing to bind no answer will come, so the status is settled here, unless an earlier
  // bind is still under way and will settle it.
  if (installed.empty()) {
    if (m_binds_under_way == 0) m_load_status = LOAD_STATUS::FINISH;
    return;
  }
  bindCpks(installed);
}

// Lists music and effects but no voices. ALL mode takes the download types NONE, FULL and ALL; the
// others take NONE, EASY and ALL.
SoundMgr::Names SoundMgr::getInitialBindCpkList(DOWNLOAD_SOUND_MODE download_mode) {
  const Ref<CPKMgr> archives = CPKMgr::Instance();
  if (!archives->initialized()) return {};
  const std::array wanted{DOWNLOAD_TYPE::NONE, downloadTypeOf(download_mode), DOWNLOAD_TYPE::ALL};
  Names names{INIT_CPK_NAME};
  for (const CPK_FILE_TYPE type : {BGM, SE}) {
    append(names, CPKMgr::namesOf(archives->getCsvDataList(type, wanted)));
  }
  return names;
}

void SoundMgr::setDownloadMode(DOWNLOAD_SOUND_MODE mode) {
  StoredSettings::setInt(kDownloadModeKey, toInt(mode));
  m_download_mode = mode;
}

void SoundMgr::download4ChangeMode(DOWNLOAD_SOUND_MODE download_mode) {
  if (download_mode == m_download_mode) return;
  finalize();
  // The overload without an argument reads `m_download_mode`, so the old list has to be taken
  // before `setDownloadMode` changes it.
  CPKMgr::Instance()->deleteDropped(getDownloadCandidateNameList(),
                                    getDownloadCandidateNameList(download_mode));
  setDownloadMode(download_mode);
  if (isExistCpk()) {
    initialize();
  } else {
    // The end of that download starts the manager again.
    visitDownloadScene(DownloadSceneMode::SOUND);
  }
}

SoundMgr::Names SoundMgr::getDownloadCandidateNameList(DOWNLOAD_SOUND_MODE download_mode) {
  const Ref<CPKMgr> archives = CPKMgr::Instance();
  if (!archives->initialized()) return {};
  // The full types are searched in easy mode too, for entries marked EASY; the mode then decides
  // which types add their unmarked entries.
  Names names = archives->getCpkFileNameList(kFullTypes, downloadTypeOf(download_mode));
  append(names, download_mode == DOWNLOAD_SOUND_MODE::ALL
                    ? archives->getCpkFileNameList(kFullTypes, DOWNLOAD_TYPE::NONE)
                    : archives->getCpkFileNameList(kEasyTypes, DOWNLOAD_TYPE::NONE));
  if (gameMgr().intro_mode) append(names, getC0DownloadCandidateNameList());
  return names;
}

SoundMgr::Names SoundMgr::getC0DownloadCandidateNameList() {
  const std::optional<int32_t> sound_id = chapter_sound_id();
  if (!sound_id) return {};
  std::string voices = formatText(STORY_VOICE_FILE_NAME_FORMAT, *sound_id);
  // Named only while not downloaded, so during the intro this archive makes `isExistCpk` false
  // until it has been fetched.
  if (CPKMgr::Instance()->getCpkFileStatus(voices) != CPKMgr::DOWNLOAD_STATUS::UN_DOWNLOAD)
    return {};
  return {std::move(voices)};
}

SoundMgr::Names SoundMgr::getNeedUpdateSoundFileList() const {
  Names names = getDownloadCandidateNameList();
  // Installed archives outside the mode's list are checked for updates as well, each name once.
  for (const std::string& file : listFiles(CPKAssetbundleConst::cpk_install_directory())) {
    const bool isArchive = extensionOf(file) == CPKAssetbundleConst::cpk_extention;
    if (isArchive && std::ranges::count(names, file) == 0) names.push_back(file);
  }
  return CPKMgr::Instance()->getNeedUpdateFileList(names);
}

void SoundMgr::startSoundCpkDownload() {
  // Emptying the stored list makes a request count for one download. With such a list `end_cb`
  // stays empty, so success does not restart the manager, while an error does in either case.
  Names names = std::exchange(m_download_soundcpk_list, {});
  Action end_cb;
  if (names.empty()) {
    names = getNeedUpdateSoundFileList();
    end_cb = bind(this, &SoundMgr::OnDownloadEnd);
  }
  unbindCpks(names);
  CPKMgr::Instance()->downloadCpkFiles(names, end_cb,
                                       bind(this, &SoundMgr::OnDownloadErrorCallback));
}

// An empty list counts as complete, and only the first missing archive is logged.
bool SoundMgr::isExistCpk() const {
  Dbg::Log(fmt::format("isExistCpk download_mode : {}", enumName(m_download_mode)));
  const Names names = getDownloadCandidateNameList();
  const auto missing = std::ranges::find_if_not(names, &CPKMgr::isExistCpkFile);
  if (missing != names.end()) Dbg::Log("Not ExistCpkFile : " + *missing);
  return missing == names.end();
}

bool SoundMgr::isUpdateSoundCpk() const {
  // Initialization is tested first because the empty list before it would pass `isExistCpk`. The
  // result is false only in ALL mode with every candidate installed.
  return !CPKMgr::Instance()->initialized() || m_download_mode != DOWNLOAD_SOUND_MODE::ALL ||
         !isExistCpk();
}

void CPKMgr::initCpkResources() {
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  // The files are deleted even when there is no sound manager to stop and restart.
  if (sound) sound->finalize();
  deleteAllCpkFile();
  if (sound) sound->initialize();
}
