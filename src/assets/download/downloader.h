#pragma once

#include "assets/catalog/file_catalog.h"
#include "assets/download/download_mgr.h"
#include "assets/download/storage.h"
#include "assets/utility/callback_list.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/object_pool.h"
#include "assets/utility/request_queue.h"

// Feeds files to the download queue one at a time, by priority. Any number of callers can wait for
// the same file.
class Downloader : public Component,
                   public Utility::ChannelLog<Utility::DebugLog::Channel::DOWNLOADER> {
 public:
  using ResultCallback = Callback<void(const std::string& name, const bool& success)>;

  // With a virtual storage, files go there instead of to the disk. Always true.
  virtual bool initialize(Ptr<VirtualStorage> vstorage);
  virtual void finalize();

  // The file goes from `source_url` to `install_dir` + `name`.
  void addRequest(std::string name, std::string source_url, std::string install_dir,
                  int32_t priority, const ResultCallback& callback,
                  const Utility::Master& master = {});
  bool isDownloading() const { return m_cur_req || !m_req_list.empty(); }

  // Their waiters hear of failure. A running transfer goes on, and its end is ignored.
  void CancelAllRequests();
  void CancelCardRequests();

  void onFrame() override;

 protected:
  struct Request : Utility::IPooledObject {
    std::string name;
    std::string source_url;
    std::string install_dir;
    int32_t priority = 0;
    int32_t retryCount = 0;
    Utility::CallbackList<std::string, bool> callbacks;
    // What the running attempt is checked against.
    std::optional<uint32_t> crc;

    void clean() override { *this = {}; }
    bool Equals(const Request& other) const {
      return name == other.name && source_url == other.source_url &&
             install_dir == other.install_dir;
    }
    size_t GetHashCode() const {
      const std::hash<std::string> hash;
      return hash(name) ^ hash(source_url) ^ hash(install_dir);
    }
  };
  using RequestPtr = std::unique_ptr<Request>;
  // A transfer that ended with an error text, or one that the queue reported as stalled or stopped.
  enum class Outcome { Failed, Error };

  void addRequest(RequestPtr request);

  // The CRC-32 that the file must have, when it is known.
  virtual std::optional<uint32_t> expectedCrc(const Request&) const { return std::nullopt; }
  // Each tells its waiters, and is true when the record is done with: it then goes back to the
  // pool. False when the record is still in use, as one that was put back in the list is. `req`
  // is the queue's request that carried the record.
  virtual bool onSuccess(RequestPtr& request, DownloadMgr::IRequest&) {
    return tell(request, true);
  }
  // A transfer that ended with an error text.
  virtual bool onFailure(RequestPtr& request, DownloadMgr::IRequest&) {
    return tell(request, false);
  }
  virtual bool onCancel(RequestPtr& request) { return tell(request, false); }
  // A transfer that the queue reported as stalled or stopped.
  virtual bool onError(RequestPtr& request, DownloadMgr::IRequest&) { return tell(request, false); }
  bool isInMemory() const { return m_vstorage != nullptr; }

 private:
  void execInstall();
  void makeInstallFolder() const;
  void execLoadOnMemory();
  template <class Kind>
  void prepare(Kind& req);
  void storeInMemory(DownloadMgr::LoadOnMemoryRequest& req);
  void onEnd(int64_t attempt, DownloadMgr::IRequest& req, std::string_view error, Outcome failure);
  bool isCurrent(int64_t attempt) const { return m_cur_req && attempt == m_attempt; }
  void cancelIf(bool (*matches)(std::string_view name));
  static bool tell(RequestPtr& request, bool success);

  Utility::RequestQueue<Request> m_req_list;
  Utility::ObjectPool<Request> m_req_pool;
  RequestPtr m_cur_req;
  Ptr<VirtualStorage> m_vstorage;
  // Counts the hand-overs to the queue, so that word of an earlier one can be told apart.
  int64_t m_attempt = 0;
};

// Checks each bundle against the catalog, records it as installed, and tries again after failures.
class BundleDownloader final : public Downloader {
 public:
  // The first attempt counts.
  static constexpr int32_t MaxRetryCount = 5;

  // Always true.
  bool initialize(Ptr<FileCatalog> catalog, Ptr<VirtualStorage> vstorage = {});
  void finalize() override;

 private:
  std::optional<uint32_t> expectedCrc(const Request& request) const override;
  bool onSuccess(RequestPtr& request, DownloadMgr::IRequest& req) override;
  bool onFailure(RequestPtr& request, DownloadMgr::IRequest& req) override;
  bool onError(RequestPtr& request, DownloadMgr::IRequest& req) override;
  // False once the request has had all its attempts.
  bool retry(RequestPtr& request, std::string_view outcome);
  // The installed file must be there and have the catalog's CRC-32.
  bool isInstalledSound(const Request& request, const Ptr<BundleInfo>& bundle) const;

  Ptr<FileCatalog> m_catalog;
};
