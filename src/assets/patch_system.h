#pragma once

#include "assets/catalog/bundle_info.h"
#include "assets/download/download_mgr.h"
#include "assets/utility/debug_log.h"

class FileCatalog;

// Keeps the installed bundles in step with the patch source: fetches the catalog, then batches of
// changed bundles. A final failure opens a dialog that leads to the title. Reached through
// `ServiceLocator<PatchSystem>`.
class PatchSystem : public Component,
                    public Utility::ChannelLog<Utility::DebugLog::Channel::PATCH_SYSTEM> {
 public:
  // `UPDATE_FAILED` lasts only while a failure is being reported; then it is `NONE`.
  NAMED_ENUM(State, int32_t, NONE, REQUEST_PATCHLIST, READY_UPDATE, REQUEST_PATCHDATA,
             UPDATE_COMPLETED, UPDATE_FAILED);
  NAMED_ENUM(Category, int32_t, CONTAINER, TUTORIAL);
  using DL_Type = BundleSettings::DL_Type;
  using ResultCallback = Callback<void(bool success)>;
  using SelectBundle = std::function<bool(const BundleInfo&)>;
  // By name, in catalog order.
  using Bundles = std::vector<std::pair<std::string, Ptr<BundleInfo>>>;

  static constexpr std::string_view CATALOG_FNAME = "catalog.dat";
  // For a whole run, whichever files they hit.
  static constexpr int32_t MAX_RETRY_COUNT = 64;

  bool initialize(Ptr<FileCatalog> catalog, std::string source_url);
  void finalize() { initialize(nullptr, {}); }
  // Keeps the catalog, the source and the last batch's error code.
  void reset();
  void setSourceURL(std::string source_url) { m_source_url = std::move(source_url); }

  State _state() const { return m_state; }
  bool isUpdating() const;
  bool isFinished() const { return isUpdateCompleted() || isUpdateFailed(); }
  bool isUpdateCompleted() const { return _state() == State::UPDATE_COMPLETED; }
  bool isUpdateFailed() const { return _state() == State::UPDATE_FAILED; }

  int32_t _num_update_files() const { return m_num_update_files; }
  int32_t _num_recved_files() const { return m_num_recved_files; }
  int64_t _total_size() const { return m_total_size; }
  int64_t _recved_size() const { return m_recved_size; }

  // Fetches the catalog and deletes the files that it no longer lists. False while updating.
  bool requestPatchList(ResultCallback callback = {});
  // Each downloads the matching `getUpdateBundles`. False unless a catalog is ready.
  bool requestPatchData(ResultCallback callback = {});
  // `category` is a `Category` value.
  bool requestPatchData(int32_t category, ResultCallback callback = {});
  bool requestPatchData(DL_Type dl_type, ResultCallback callback = {});
  bool requestPatchData(const Bundles& update_bundles, ResultCallback callback);

  // The changed bundles of enabled download types: those of type `NORMAL`, or those selected.
  Bundles getUpdateBundles_(const SelectBundle& selectFunc) const;
  Bundles getUpdateBundles() const { return getUpdateBundles_({}); }
  Bundles getUpdateBundles(int32_t category) const;
  // Changed or not, enabled or not.
  Bundles getUpdateBundles(DL_Type dl_type) const;
  // In decimal megabytes.
  float getupdateBundlesSize(DL_Type dl_type) const;
  // Whether a bundle of that type is not installed.
  bool isUpdateFile(DL_Type dl_type) const;

  static void openErrorDialog(int32_t number, int32_t param);

 private:
  // The codes of a batch's failure, shown to the player by number.
  static constexpr int32_t kNoError = 0;
  static constexpr int32_t kNotListed = 1;
  static constexpr int32_t kTransferError = 2;
  static constexpr int32_t kFileMissing = 3;
  static constexpr int32_t kWrongCrc = 4;

  // The catalog fetch under way.
  struct ListRequest {
    std::string catalog_fname;
    ResultCallback callback;
  };
  // The batch under way.
  struct DataRequest {
    ResultCallback callback;
  };

  bool canRequestData() const { return _state() == State::READY_UPDATE || isFinished(); }
  Bundles selectBundles(const SelectBundle& matches) const;
  void onRecv_PatchList(DownloadMgr::LoadOnMemoryRequest& req);
  bool onRecvError_PatchList(DownloadMgr::IRequest& req, DownloadMgr::ErrorType type);
  void onRecv_PatchData(DownloadMgr::DownloadRequest& req);
  bool onRecvError_PatchData(DownloadMgr::IRequest& req, DownloadMgr::ErrorType type);
  void forgetLostBundles();
  void startRun(State state);
  // Drops both pending requests, and gives the callback of the one that there was.
  ResultCallback dropRequests();
  bool abandonCatalog();
  void succeed(State state);
  void giveUp(int32_t text_number, int32_t param);

  State m_state = State::NONE;
  Ptr<FileCatalog> m_catalog;
  std::string m_source_url;
  std::optional<ListRequest> m_list_req;
  std::optional<DataRequest> m_data_req;
  int32_t m_num_update_files = 0;
  int32_t m_num_recved_files = 0;
  int64_t m_total_size = 0;
  int64_t m_recved_size = 0;
  // For a whole run.
  int32_t m_retry_count = 0;
  // The last batch's failure: kept by `reset` and by a catalog fetch.
  int32_t m_error_code = kNoError;
};
