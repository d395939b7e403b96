#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/prelude.h"

namespace httplib {
class Server;
}

// A real HTTP server on loopback that serves a folder, echoes what is posted, and fails on demand.
class FileServer {
 public:
  enum class Fault {
    ServerError,
    // The right length, with one byte changed.
    Garble,
    // Half of the announced bytes, and then the connection closes.
    Truncate,
    // Half of the announced bytes, and then nothing.
    Stall
  };

  explicit FileServer(std::string folder);
  ~FileServer();

  // With its closing "/".
  const std::string& url() const { return m_url; }
  // For the next `times` requests of the file of that name, in any folder.
  void inject(std::string fileName, Fault fault, int times = INT32_MAX);
  // The names of the files asked for since the last call, in order.
  std::vector<std::string> takeRequests();

 private:
  std::optional<Fault> noteRequest(const std::string& fileName);

  std::string m_folder;
  std::string m_url;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  std::atomic<bool> m_isStopping = false;
  std::mutex m_mutex;
  std::map<std::string, std::pair<Fault, int>> m_faults;
  std::vector<std::string> m_requests;
};
