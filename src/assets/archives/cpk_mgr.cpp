// The table and the install folder. Downloads and binding have files of their own.

#include "assets/archives/cpk_mgr.h"

#include "assets/archives/cpk_assetbundle_const.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "shared/csv/csv.h"
#include "shared/log/dbg.h"

using CPKAssetbundle::CPKAssetbundleConst;

namespace {

// Compares with ==, so one helper serves the archive types of a table filter as well as the name
// lists in deleteDropped.
template <class List, class T>
bool holds(const List& list, const T& item) {
  return std::ranges::find(list, item) != list.end();
}

// Null stands for no fitting row, so callers of either single-row lookup have to check the result
// before they use it.
CPKMgr::Row firstOf(const CPKMgr::Rows& rows) { return rows.empty() ? nullptr : rows.front(); }

// A disk that fails here is no reason to stop: what could not be read is fetched again.
bool tryFileWork(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const FileError& error) {
    Dbg::LogError(error.what());
    return false;
  }
}

// Gives empty text for a file that is missing or cannot be read. On a first run the table and the
// versions thus start out empty, and nothing is logged as an error.
std::string readLocalText(std::string_view name) {
  std::string text;
  if (CPKMgr::isExistCpkFile(name)) {
    tryFileWork([&] { text = withoutByteOrderMark(readFile(CPKMgr::getInstallCpkPath(name))); });
  }
  return text;
}

bool writeLocalText(std::string_view name, std::string_view text) {
  return tryFileWork([&] { writeFile(CPKMgr::getInstallCpkPath(name), text); });
}

}  // namespace

void CPKMgr::createInstallFolder() {
  tryFileWork([] { makeFolder(CPKAssetbundleConst::cpk_install_directory()); });
}

bool CPKMgr::initialize() {
  // Makes a repeated call start from nothing. It also drops the binder sets, so they have to be
  // registered again after each initialize.
  release();
  createInstallFolder();
  loadCsv();
  loadLocalVersionInfoList();
  m_initialized = true;
  return true;
}

void CPKMgr::release() {
  m_initialized = false;
  m_csvdata_list.clear();
  m_local_version_info_list.clear();
  m_new_version_info_list.clear();
  // Has to come before the sets are disposed of: Dispose only forgets the bind ids and lets go of
  // the binder, while this step unbinds each id.
  unbindCpkAll();
  disposeBinderSets();
}

CPKMgr::Rows CPKMgr::parseCsv(std::string_view text) {
  Rows rows;
  CSV::forEachRow(text, [&](CSV& csv) {
    const auto row = makePtr<CpkFileCsvData>(csv.readRow<CpkFileCsvData>());
    // Rows with an unsafe name never enter the table, so no lookup can hand one out.
    if (isSafeName(row->cpk_name)) rows.push_back(row);
  });
  return rows;
}

void CPKMgr::loadCsv() { m_csvdata_list = parseCsv(readLocalText(CPK_FILE_CSV_NAME)); }

void CPKMgr::loadLocalVersionInfoList() {
  const auto versions = createVersionInfoList(readLocalText(CPK_PATCH_TEXT_NAME));
  if (!versions) Dbg::LogError(fmt::format("{} is damaged", CPK_PATCH_TEXT_NAME));
  // A damaged list counts as an empty one. The next patch text then enters each archive as version
  // -1, so one offered at version 0 or above is fetched again.
  m_local_version_info_list = versions.value_or(Versions());
}

bool CPKMgr::writeCsv(std::string_view text) { return writeLocalText(CPK_FILE_CSV_NAME, text); }

bool CPKMgr::writeVersionInfo() const {
  return writeLocalText(CPK_PATCH_TEXT_NAME, createVersionInfoString(m_local_version_info_list));
}

CPKMgr::Rows CPKMgr::rowsWhere(const std::function<bool(const CpkFileCsvData&)>& fits) const {
  // Copies the pointers and not the rows, so results share their rows with the table and keep its
  // order. The table holds no null row, because parseCsv makes each one, so the filter may
  // dereference freely.
  Rows rows = m_csvdata_list;
  std::erase_if(rows, [&](const Row& row) { return !fits(*row); });
  return rows;
}

CPKMgr::Row CPKMgr::getCsvData(std::string_view cpk_name) const {
  return firstOf(rowsWhere([&](auto& row) { return row.cpk_name == cpk_name; }));
}

CPKMgr::Row CPKMgr::getCsvData(CPK_FILE_TYPE type, int32_t id) const {
  return firstOf(rowsWhere([&](auto& row) { return row.type == type && row.id == id; }));
}

CPKMgr::Rows CPKMgr::getCsvDataList(CPK_FILE_TYPE type) const {
  return rowsWhere([&](auto& row) { return row.type == type; });
}

CPKMgr::Rows CPKMgr::getCsvDataList(CPK_FILE_TYPE type, DOWNLOAD_TYPE download_type) const {
  return getCsvDataList(type, std::span(&download_type, 1));
}

CPKMgr::Rows CPKMgr::getCsvDataList(CPK_FILE_TYPE type,
                                    std::span<const DOWNLOAD_TYPE> download_types) const {
  // A row marked ALL fits whichever mode is wanted: with EASY wanted, rows marked EASY or ALL pass
  // and FULL ones do not. An empty list of modes selects nothing.
  return rowsWhere([&](auto& row) {
    return row.type == type &&
           std::ranges::any_of(download_types, [&](auto wanted) { return row.matches(wanted); });
  });
}

CPKMgr::Rows CPKMgr::getCsvDataList(std::span<const CPK_FILE_TYPE> types) const {
  return rowsWhere([&](auto& row) { return holds(types, row.type); });
}

CPKMgr::Names CPKMgr::getCpkFileNameList(CPK_FILE_TYPE type) const {
  Rows rows = getCsvDataList(type);
  if (type == CPK_FILE_TYPE::CARD_VOICE) {
    // The shared archives follow the type's own ones. The overloads that take a download mode
    // match the type exactly and add nothing.
    std::ranges::copy(getCsvDataList(CPK_FILE_TYPE::ALL_CARD_VOICE), std::back_inserter(rows));
  }
  return namesOf(rows);
}

CPKMgr::Names CPKMgr::getCpkFileNameList(CPK_FILE_TYPE type, DOWNLOAD_TYPE download_type) const {
  return namesOf(getCsvDataList(type, download_type));
}

CPKMgr::Names CPKMgr::getCpkFileNameList(std::span<const CPK_FILE_TYPE> types,
                                         DOWNLOAD_TYPE download_mode) const {
  return namesOf(
      rowsWhere([&](auto& row) { return holds(types, row.type) && row.matches(download_mode); }));
}

CPKMgr::Names CPKMgr::namesOf(const Rows& rows) {
  Names names;
  for (const Row& row : rows) {
    // The table has no null rows, but a caller may pass on the null result of a failed getCsvData.
    if (row) names.push_back(row->cpk_name);
  }
  return names;
}

std::string CPKMgr::getInstallCpkPath(std::string_view cpk_name) {
  return joinPath(CPKAssetbundleConst::cpk_install_directory(), cpk_name);
}

bool CPKMgr::isExistCpkFile(std::string_view cpk_name) {
  // The name is checked first, so the disk is never asked about a path outside the install folder.
  return isSafeName(cpk_name) && fileExists(getInstallCpkPath(cpk_name));
}

CPKMgr::DOWNLOAD_STATUS CPKMgr::getCpkFileStatus(std::string_view cpk_name) const {
  // The table decides before the disk does: a file that is present but has no row is still
  // UNKNOWN_FILE.
  if (!getCsvData(cpk_name)) return DOWNLOAD_STATUS::UNKNOWN_FILE;
  return isExistCpkFile(cpk_name) ? DOWNLOAD_STATUS::DOWNLOADED : DOWNLOAD_STATUS::UN_DOWNLOAD;
}

float CPKMgr::getDownloadFileSize(std::string_view download_name, bool is_check_exist) const {
  const Row row = getCsvData(download_name);
  // For a row of 3.5 megabytes whose file is installed, the result is 0 with is_check_exist and
  // 3.5 without it. An unknown name counts as 0.
  return !row || (is_check_exist && isExistCpkFile(download_name)) ? 0 : row->file_size;
}

float CPKMgr::getDownloadFilesSize(const Names& names, bool is_check_exist) const {
  float total = 0;
  // A name that is listed twice is counted twice.
  for (const std::string& name : names) total += getDownloadFileSize(name, is_check_exist);
  return total;
}

void CPKMgr::deleteCpkFile(const std::string& cpk_name) {
  if (!isExistCpkFile(cpk_name)) return;
  // Every set lets go of the archive before its file disappears. The version entry stays, but
  // isExistUpdateFile also looks for the file, so the archive can become due again.
  unbindCpk(cpk_name);
  removeFile(getInstallCpkPath(cpk_name));
}

void CPKMgr::deleteDropped(const Names& before, const Names& after) {
  for (const std::string& name : before) {
    if (!holds(after, name)) deleteCpkFile(name);
  }
}

void CPKMgr::deleteAllCpkFile() {
  unbindCpkAll();
  // The saved table and version list lie in the same folder and go with it; the copies in memory
  // stay as they are.
  removeFolder(CPKAssetbundleConst::cpk_install_directory());
}
