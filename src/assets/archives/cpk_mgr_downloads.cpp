/*
 * Fetches the archive table, the version list and the archives themselves, and decides which
 * archives are due. Two version lists drive this: the offered one comes from the downloaded patch
 * text, the local one records what is installed and is saved to disk. The table and then the patch
 * text have to arrive first, since nothing is due while the offered list is empty. Each archive
 * that installs without an error takes over its offered version, and the local list is saved at
 * once.
 */
#include "assets/archives/cpk_assetbundle_const.h"
#include "assets/archives/cpk_mgr.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/settings/settings_mgr.h"

namespace {

// Null when the list has no entry of that name.
template <class Versions>
auto* findVersion(Versions& versions, std::string_view cpk_name) {
  const auto found =
      std::ranges::find_if(versions, [&](const auto& info) { return info.cpk_name == cpk_name; });
  return found == versions.end() ? nullptr : &*found;
}

std::string sourceUrl() { return SettingsMgr::Instance()->settings()->res_cpk_url; }

}  // namespace

void CPKMgr::onDownloadErrCB(const TextCallback& err_cb, const std::string& request_path) {
  if (err_cb) err_cb(request_path);
}

void CPKMgr::startQueue(const TextCallback& err_cb, const Action& end_cb) {
  // The error callback is added before the queue starts, so that a failure during the start is not
  // missed.
  DownloadMgr::Instance()->m_download_error_callback +=
      [err_cb](const std::string& request_path) { onDownloadErrCB(err_cb, request_path); };
  DownloadMgr::Instance()->startRequests(end_cb);
}

std::optional<CPKMgr::Versions> CPKMgr::createVersionInfoList(std::string_view text) {
  Versions versions;
  for (const std::string& line : split(text, '\n')) {
    // The text that createVersionInfoString writes ends in a line break, which leaves an empty
    // last piece after the split.
    if (line.empty()) continue;
    const std::vector<std::string> fields = split(line, ',');
    // Fields after the second are ignored: "a,5,x" reads as archive a at version 5, while "a"
    // alone makes the whole text malformed.
    const auto version = fields.size() < 2 ? std::nullopt : Global::tryParse<int32_t>(fields[1]);
    // One bad line rejects everything, so a partly read list can never replace a good one.
    if (!version || !isSafeName(fields[0])) return std::nullopt;
    versions.push_back({fields[0], *version});
  }
  return versions;
}

std::string CPKMgr::createVersionInfoString(const Versions& versions) {
  std::string text;
  // Archives that are not installed are written too, as "a,-1", and read back with the same
  // meaning.
  for (const auto& [cpk_name, version] : versions)
    text += fmt::format("{},{}\n", cpk_name, version);
  return text;
}

void CPKMgr::updateCPKVersion(std::string_view cpk_name) {
  CpkVersionInfo* installed = findVersion(m_local_version_info_list, cpk_name);
  const CpkVersionInfo* offered = findVersion(m_new_version_info_list, cpk_name);
  // Does nothing unless both lists know the archive.
  if (installed && offered) installed->version = offered->version;
}

bool CPKMgr::isExistUpdateFile(std::string_view cpk_name) const {
  const CpkVersionInfo* offered = findVersion(m_new_version_info_list, cpk_name);
  if (!offered) return false;
  const CpkVersionInfo* installed = findVersion(m_local_version_info_list, cpk_name);
  // With version 3 installed and 5 offered the archive is due. With 5 and 5 it is due only if its
  // file is gone, so a deleted file is fetched again despite its entry.
  return !installed || !isExistCpkFile(cpk_name) || installed->version < offered->version;
}

bool CPKMgr::isExistUpdateFiles(const Names& names) const {
  return std::ranges::any_of(names, [&](const auto& name) { return isExistUpdateFile(name); });
}

CPKMgr::Names CPKMgr::getNeedUpdateFileList(const Names& names) {
  Names needed;
  for (const std::string& name : names) {
    // Names in the table are tested for an update. Those without a row are never fetched, and
    // their files are deleted if present. The result keeps the order of the names.
    if (getCsvData(name)) {
      if (isExistUpdateFile(name)) needed.push_back(name);
    } else if (isExistCpkFile(name)) {
      Dbg::Log("cpk_file.csvにないので削除 : " + name);
      deleteCpkFile(name);
    }
  }
  return needed;
}

std::string CPKMgr::getDownloadCpkPath(std::string_view name) {
  return joinPath(CPKAssetbundle::CPKAssetbundleConst::cpk_download_directory, name);
}

void CPKMgr::fetchText(std::string_view name, RequestCallback on_text, TextCallback err_cb) {
  createInstallFolder();
  const auto request = makePtr<DownloadMgr::LoadOnMemoryRequest>();
  request->source_url = sourceUrl();
  request->request_path = getDownloadCpkPath(name);
  request->load_end_callback += on_text;
  DownloadMgr::Instance()->addLoadRequest(request);
  startQueue(err_cb);
}

void CPKMgr::downloadLists(Action on_both) {
  const auto ifArrived = [](Action next) {
    return [next](DownloadMgr::LoadOnMemoryRequest& request) {
      // Stops the chain at the first request that carries an error, so the versions are asked for
      // only after the table has arrived.
      if (request.error().empty()) next();
    };
  };
  downloadCsv(ifArrived(bind(this, [=, this] { downloadPatchText(ifArrived(on_both)); })));
}

void CPKMgr::downloadCsv(RequestCallback end_cb, TextCallback err_cb) {
  const auto on_text = [this, end_cb](DownloadMgr::LoadOnMemoryRequest& request) {
    // The text is checked before end_cb runs, so the caller already sees a rejected request as
    // failed.
    if (!onCsvDownloadEndCB(request.GetStringData())) request.reject("it is no table of archives");
    end_cb(request);
  };
  fetchText(CPK_FILE_CSV_NAME, bind(this, on_text), err_cb);
}

bool CPKMgr::onCsvDownloadEndCB(std::string_view text) {
  // Empty text leaves the current table alone and is not treated as malformed.
  if (text.empty()) return true;
  Rows rows = parseCsv(text);
  // Noise reads as rows too, and every archive that a table lacks is deleted.
  const auto isArchive = [](const Row& row) {
    return extensionOf(row->cpk_name) == CPKAssetbundle::CPKAssetbundleConst::cpk_extention;
  };
  // A single row with the archive extension is enough for the text to pass.
  if (!rows.empty() && std::ranges::none_of(rows, isArchive)) return false;
  m_csvdata_list = std::move(rows);
  // Saved for the next start. If writing fails, that is logged and this run goes on with the new
  // table in memory.
  writeCsv(text);
  return true;
}

void CPKMgr::downloadPatchText(RequestCallback end_cb, TextCallback err_cb) {
  const auto on_text = [this, end_cb](DownloadMgr::LoadOnMemoryRequest& request) {
    if (!onPatchTextDownloadEndCB(request.GetStringData())) request.reject("a line is malformed");
    end_cb(request);
  };
  fetchText(CPK_PATCH_TEXT_NAME, bind(this, on_text), err_cb);
}

bool CPKMgr::onPatchTextDownloadEndCB(std::string_view text) {
  if (text.empty()) return true;
  const std::optional<Versions> offered = createVersionInfoList(text);
  if (!offered) return false;

  // The local list is rebuilt to name just the offered archives. With a at 3 installed, and a at 5
  // and b at 1 offered, it becomes a at 3 and b at -1, so both are due. Entries that are no longer
  // offered drop out.
  Versions installed;
  for (const CpkVersionInfo& info : *offered) {
    const CpkVersionInfo* known = findVersion(m_local_version_info_list, info.cpk_name);
    installed.push_back(known ? *known : CpkVersionInfo{info.cpk_name});
  }
  // Both lists change only here, after the whole text has been read, so a malformed one leaves
  // them as they were.
  m_new_version_info_list = *offered;
  m_local_version_info_list = std::move(installed);
  writeVersionInfo();
  return true;
}

void CPKMgr::queueArchive(const std::string& cpk_name, TextCallback end_cb) {
  const auto request = makePtr<DownloadMgr::DownloadRequest>();
  request->source_url = sourceUrl();
  request->request_path = request->install_path = getDownloadCpkPath(cpk_name);
  request->install_end_callback +=
      bind(this, [this, cpk_name, end_cb](DownloadMgr::DownloadRequest& done) {
        // The version moves only after an install without an error, so a failed archive stays due.
        // end_cb gets the name in both cases.
        if (done.error().empty()) onCPKFileDownloadEndCB(cpk_name);
        end_cb(cpk_name);
      });
  DownloadMgr::Instance()->addDownloadRequest(request);
}

void CPKMgr::onCPKFileDownloadEndCB(std::string_view cpk_name) {
  updateCPKVersion(cpk_name);
  // Saving after each archive keeps the finished ones on record if a long run is cut short.
  writeVersionInfo();
}

void CPKMgr::downloadCpkFile(const std::string& cpk_name, TextCallback end_cb,
                             TextCallback err_cb) {
  // Also taken when the patch text has not arrived yet, since nothing is offered until then.
  if (!isExistUpdateFile(cpk_name)) return end_cb("");
  createInstallFolder();
  queueArchive(cpk_name, end_cb);
  startQueue(err_cb);
}

void CPKMgr::downloadCpkFile(const Row& row, TextCallback end_cb, TextCallback err_cb) {
  downloadCpkFile(row ? row->cpk_name : "", end_cb, err_cb);
}

void CPKMgr::downloadCpkFiles(const Names& names, Action end_cb, TextCallback err_cb) {
  if (!isExistUpdateFiles(names)) return end_cb();
  createInstallFolder();
  for (const std::string& name : names) {
    // The archives have no callbacks of their own here; end_cb goes to the queue once, for the
    // whole run.
    if (isExistUpdateFile(name)) queueArchive(name, {});
  }
  startQueue(err_cb, end_cb);
}

void CPKMgr::downloadCpkFiles(const Rows& rows, Action end_cb, TextCallback err_cb) {
  downloadCpkFiles(namesOf(rows), end_cb, err_cb);
}
