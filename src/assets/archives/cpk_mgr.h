#pragma once

#include "assets/archives/cpk_file_csv_data.h"
#include "assets/download/download_mgr.h"
#include "engine/media/archive_binder.h"
#include "shared/singleton/singleton.h"

// Keeps the sound and movie archives in step with their source, and binds them into named sets so
// that their files can be read. Archive names come from the server: one that could leave the
// install folder counts as not there.
class CPKMgr : public TSingleton<CPKMgr> {
 public:
  NAMED_ENUM(DOWNLOAD_STATUS, int32_t, UN_DOWNLOAD, DOWNLOADED, UNKNOWN_FILE);
  NAMED_ENUM(STORAGE_TYPE, int32_t, STREAMING_ASSETS, INSTALL);

  using Row = Ptr<CpkFileCsvData>;
  using Rows = std::vector<Row>;
  using Names = std::vector<std::string>;
  using TextCallback = Callback<void(const std::string&)>;
  using RequestCallback = Callback<void(DownloadMgr::LoadOnMemoryRequest&)>;

  static constexpr std::string_view CPK_FILE_CSV_NAME = "cpk_file.csv";
  static constexpr std::string_view CPK_PATCH_TEXT_NAME = "cpk_patch.txt";

  bool initialize();
  void release();
  void update();
  bool initialized() const { return m_initialized; }

  // The table. A single row is the first that fits.
  const Rows& csvdata_list() const { return m_csvdata_list; }
  Row getCsvData(std::string_view cpk_name) const;
  Row getCsvData(CPK_FILE_TYPE type, int32_t id) const;
  Rows getCsvDataList(CPK_FILE_TYPE type) const;
  Rows getCsvDataList(CPK_FILE_TYPE type, DOWNLOAD_TYPE download_type) const;
  Rows getCsvDataList(CPK_FILE_TYPE type, std::span<const DOWNLOAD_TYPE> download_types) const;
  Rows getCsvDataList(std::span<const CPK_FILE_TYPE> types) const;
  // `CARD_VOICE` brings the `ALL_CARD_VOICE` archives with it.
  Names getCpkFileNameList(CPK_FILE_TYPE type) const;
  Names getCpkFileNameList(CPK_FILE_TYPE type, DOWNLOAD_TYPE download_type) const;
  Names getCpkFileNameList(std::span<const CPK_FILE_TYPE> types, DOWNLOAD_TYPE download_mode) const;
  static Names namesOf(const Rows& rows);

  // The install folder. Sizes are the table's, in megabytes.
  static std::string getInstallCpkPath(std::string_view cpk_name);
  static bool isExistCpkFile(std::string_view cpk_name);
  DOWNLOAD_STATUS getCpkFileStatus(std::string_view cpk_name) const;
  float getDownloadFileSize(std::string_view download_name, bool is_check_exist) const;
  float getDownloadFilesSize(const Names& names, bool is_check_exist) const;
  void deleteCpkFile(const std::string& cpk_name);
  // For a change of download mode: deletes those of `before` that `after` does not list.
  void deleteDropped(const Names& before, const Names& after);
  void deleteAllCpkFile();
  // Deletes everything and restarts the sound manager, beside which it is defined.
  void initCpkResources();

  // Nothing needs a download until `downloadPatchText` has delivered in this run.
  bool isExistUpdateFile(std::string_view cpk_name) const;
  bool isExistUpdateFiles(const Names& names) const;
  // Also deletes the files among them that the table no longer has.
  Names getNeedUpdateFileList(const Names& names);

  // Fetches the table and then the versions. After a failure, which the download queue reports,
  // `on_both` is never called.
  void downloadLists(Action on_both);
  // `err_cb` gets the path of whichever request of the queue's run has failed. The first three
  // call `end_cb` also when their own request fails, before `err_cb`.
  void downloadCsv(RequestCallback end_cb, TextCallback err_cb = {});
  void downloadPatchText(RequestCallback end_cb, TextCallback err_cb = {});
  // `end_cb` gets the name, or at once an empty text when there is nothing to fetch.
  void downloadCpkFile(const std::string& cpk_name, TextCallback end_cb, TextCallback err_cb = {});
  void downloadCpkFile(const Row& row, TextCallback end_cb, TextCallback err_cb = {});
  void downloadCpkFiles(const Names& names, Action end_cb = {}, TextCallback err_cb = {});
  void downloadCpkFiles(const Rows& rows, Action end_cb = {}, TextCallback err_cb = {});

  // A set binds one archive at a time. `comp_cb` runs when it has none left, or at once when
  // there is nothing to bind.
  bool registBinder(std::string_view set_name);
  void unregistBinder(std::string_view set_name);
  Ptr<ArchiveBinder> getBinder(std::string_view set_name) const;
  // True when it has queued a new bind.
  bool bindCpk(std::string_view set_name, const std::string& cpk_name, STORAGE_TYPE storage_type,
               Action comp_cb = {});
  void bindCpks(std::string_view set_name, const Names& names, STORAGE_TYPE storage_type,
                Action comp_cb = {});
  // Binds that are queued or in flight go on.
  void unbindCpk(std::string_view cpk_name);
  void unbindCpk(std::string_view set_name, std::string_view cpk_name);
  void unbindCpkAll();
  void unbindCpkAll(std::string_view set_name);

 private:
  struct CpkBindInfo {
    std::string name;
    uint32_t id = 0;
  };
  struct CpkBindRequestInfo {
    std::string name;
    STORAGE_TYPE storage_type{};
  };
  struct CpkBinderSet;
  struct CpkVersionInfo {
    std::string cpk_name;
    // -1 when none is installed.
    int32_t version = -1;
  };
  using Versions = std::vector<CpkVersionInfo>;

  Rows rowsWhere(const std::function<bool(const CpkFileCsvData&)>& fits) const;
  static Rows parseCsv(std::string_view text);
  void loadCsv();
  void loadLocalVersionInfoList();
  // Nothing when a line is malformed.
  static std::optional<Versions> createVersionInfoList(std::string_view text);
  static std::string createVersionInfoString(const Versions& versions);
  static bool writeCsv(std::string_view text);
  bool writeVersionInfo() const;
  void updateCPKVersion(std::string_view cpk_name);

  // Reading, writing and downloading each make it when it is missing.
  static void createInstallFolder();
  static std::string getDownloadCpkPath(std::string_view name);
  // Hands the path that the download queue reports for a failure on to the asker.
  static void onDownloadErrCB(const TextCallback& err_cb, const std::string& request_path);
  static void startQueue(const TextCallback& err_cb, const Action& end_cb = {});
  void fetchText(std::string_view name, RequestCallback on_text, TextCallback err_cb);
  void queueArchive(const std::string& cpk_name, TextCallback end_cb);
  // Both give false, and change nothing, when the text is malformed.
  bool onCsvDownloadEndCB(std::string_view text);
  bool onPatchTextDownloadEndCB(std::string_view text);
  void onCPKFileDownloadEndCB(std::string_view cpk_name);

  Ptr<CpkBinderSet> getCpkBinderSet(std::string_view set_name) const;
  void disposeBinderSets();

  Rows m_csvdata_list;
  Versions m_local_version_info_list;
  Versions m_new_version_info_list;
  std::vector<Ptr<CpkBinderSet>> m_binder_set_list;
  bool m_initialized = false;
};
