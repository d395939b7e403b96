#pragma once

#include "shared/singleton/singleton.h"

namespace engine {
class HttpRequest;
}

// The client's one download queue. It runs its requests strictly one after another, in batches:
// add some, then `startRequests`.
class DownloadMgr : public TSingleton<DownloadMgr> {
 public:
  NAMED_ENUM(ErrorType, int32_t, TimeOut, DiskFull, Cancel, Other);

  // Seconds of real time without progress.
  static constexpr float TIMEOUT_TIME = 180;
  static constexpr float REFERENCE_3G_MBPS = 0.128f;
  static constexpr float REFERENCE_WIFI_MBPS = 0.544f;

  class IRequest : public Object {
   public:
    // Below the request's source address. Waiting requests of one path become one.
    std::string request_path;
    // Raised when the transfer has ended, well or badly, with the install that ran (none for a
    // fetch into memory, or an install refused at its start).
    Event<const Ptr<HttpRequest>&> request_done_callback;
    // False drops this request and lets the batch go on; true, or no handler, ends the batch.
    Multicast<bool(IRequest&, ErrorType)> error_callback;
    // Whether ending the batch shows the error window.
    bool show_err_dialog = true;

    // Forgets the transfer, the path and the done handlers, once the queue is through with it.
    virtual void Dispose();
    // Empty on success.
    virtual std::string error() const;
    virtual float GetProgress() const;
    virtual void Start() {}
    virtual void Update() {}
    // Stops the install, when there is one.
    virtual void Stop();
    virtual void RequestDoneProcess() {}

    // The running transfer as a `T`; nothing when there is none, or when it is of another kind.
    template <class T>
    Ptr<T> GetRequestImpl() const {
      return request_impl.as<T>();
    }
    // For an end callback that cannot use what arrived: the queue then reports `ErrorType::Other`.
    void reject(std::string reason) { m_rejection = std::move(reason); }

   protected:
    friend class DownloadMgr;

    // `source_url` joined with `request_path`; an empty `source_url` becomes the patch address.
    std::string address(std::string& source_url) const;
    const std::string& rejection() const { return m_rejection; }

    // The install under way; dropping it stops the transfer.
    Ptr<HttpRequest> request_impl;

   private:
    std::string m_rejection;
  };

  // Copies a file from the server to the disk. What was there stays until the new one is whole.
  class DownloadRequest : public IRequest {
   public:
    // Empty for the start-up settings' patch address.
    std::string source_url;
    // Empty for the data folder.
    std::string install_target_path;
    // Below `install_target_path`. One that would leave that folder fails the request.
    std::string install_path;
    // When set, a file with another CRC-32 fails the request and is not installed.
    std::optional<uint32_t> expected_crc;
    // Also raised after a failure. A `FileError` from here is reported as `ErrorType::DiskFull`.
    Event<DownloadRequest&> install_end_callback;

    bool hasWrongCrc() const;

    void Dispose() override {
      IRequest::Dispose();
      install_path.clear();
    }
    float GetProgress() const override;
    void Start() override;
    // A request refused at its start finishes here; otherwise the installer calls back.
    void Update() override;
    void RequestDoneProcess() override { install_end_callback(*this); }
  };

  // Fetches a file into memory, past any cache on the way.
  class LoadOnMemoryRequest : public IRequest {
   public:
    // Empty for the start-up settings' patch address.
    std::string source_url;
    // As `install_end_callback`.
    Event<LoadOnMemoryRequest&> load_end_callback;

    void Dispose() override;
    std::string error() const override;
    float GetProgress() const override;
    void Start() override;
    void Update() override;
    void RequestDoneProcess() override {
      if (www_instance) load_end_callback(*this);
    }
    // Both are empty after a failure. The text lacks a byte order mark.
    std::string GetByteData() const;
    std::string GetStringData() const;

   private:
    friend class DownloadMgr;

    // The fetch under way.
    Ptr<HttpRequest> www_instance;
  };

  ~DownloadMgr() override;

  bool initialize() { return true; }
  // Cancels and forgets everything. Each request's error callback hears `ErrorType::Cancel`.
  void release();
  void update();

  void addDownloadRequest(const Ptr<DownloadRequest>& request) { addRequest(request); }
  void addLoadRequest(const Ptr<LoadOnMemoryRequest>& request) { addRequest(request); }
  void addDownloadRequests(std::span<const Ptr<DownloadRequest>> requests);
  void addLoadRequests(std::span<const Ptr<LoadOnMemoryRequest>> requests);
  // Starts a batch of what was added, or extends the running one.
  void startRequests(const Action& request_end_callback = {});
  // Runs once, if the batch ends without error.
  void addDownloadEndCallback(const Action& request_end_callback);

  // For an error callback, which then answers false: puts a copy at the end of the batch.
  void retryDownloadRequest(const DownloadRequest& request);
  void retryLoadRequest(const LoadOnMemoryRequest& request);

  bool is_busy() const { return m_is_busy; }
  // While set, no request is started or watched.
  bool _pause() const { return m_is_pause; }
  void set__pause(bool pause) { m_is_pause = pause; }
  int32_t total_request_count() const { return m_total_request_count; }
  int32_t complete_request_count() const { return m_complete_request_count; }
  // Of the batch, from 0 to 1.
  float getProgress() const;

  // Estimates, in seconds.
  static double Reference3GTime(float file_size_mb);
  static double ReferenceWifiTime(float file_size_mb);

  // Opens the error window that closes to the title, in its first step.
  static Routine openErrorDialog(std::string fmt);

 private:
  void addRequest(const Ptr<IRequest>& request);
  void addRetry(const Ptr<IRequest>& copy);
  void startNextRequest();
  void endBatch();
  void watchForStall();
  void resetStallWatch();
  void onRequestDone(const Ref<IRequest>& started);
  void onError(ErrorType type);
  void dropCurrentRequest();

  std::deque<Ptr<IRequest>> m_request_list;
  // Added, but not yet part of the batch.
  std::deque<Ptr<IRequest>> m_request_pool;
  Ptr<IRequest> m_current_request;
  Event<> m_download_end_callback;
  int32_t m_complete_request_count = 0;
  int32_t m_total_request_count = 0;
  bool m_is_busy = false;
  bool m_is_pause = false;
  float m_prev_progress = 0;
  // The real time at which the progress stopped moving; 0 while it moves.
  float m_stopped_began_time = 0;

 public:
  // They hear the path of the next request that fails, and are then forgotten.
  Event<const std::string&> m_download_error_callback;
};
