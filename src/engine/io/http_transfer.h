#pragma once

#include <atomic>

#include "engine/io/http.h"

namespace engine {

// What an `HttpRequest` shares with the network thread. Internal to this folder.
struct HttpTransfer {
  // Set before it starts.
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> postBody;
  // Empty to keep the reply in memory.
  std::string installPath;
  std::optional<uint32_t> expectedCrc;

  std::atomic<int64_t> received = 0;
  std::atomic<int64_t> expected = 0;
  std::atomic<bool> isCancelled = false;
  std::atomic<bool> isFinished = false;

  // The network thread's until `isFinished`.
  int32_t status = 0;
  bool hasWrongCrc = false;
  bool isDiskFull = false;
  std::string error;
  std::string body;
};

// One thread runs all transfers, so that their speed does not depend on the frame rate and
// connections are reused.
void startTransfer(std::shared_ptr<HttpTransfer> transfer);
// On return the transfer has finished, and touches its file no more.
void stopTransfer(HttpTransfer& transfer);
// Until some transfer finishes, for a few milliseconds at most.
void awaitTransfers();

}  // namespace engine
