#pragma once

#include "engine/core/callback.h"
#include "engine/core/routine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One transfer over http or https, with certificates checked. What it shows changes only at the
// start of a frame, so it never ends within the call that starts it. It has no time-out of its own.
// Dropping the last `Ptr` abandons it without a callback.
class HttpRequest final : public Operation {
 public:
  static Ptr<HttpRequest> get(const std::string& url, const HttpHeaders& headers = {});
  static Ptr<HttpRequest> post(const std::string& url, std::string body,
                               const HttpHeaders& headers = {});
  // The file installer: streams the reply to `path`, which is replaced only by a whole, successful
  // one. `completed` is called exactly once, in the frame in which the request becomes done,
  // whether by success, failure or `cancel`. A reply with another CRC-32 than expected is a
  // failure.
  static Ptr<HttpRequest> install(const std::string& url, const std::string& path,
                                  Action completed = {}, std::optional<uint32_t> expectedCrc = {});

  ~HttpRequest() override;

  bool isDone() const override { return m_isDone; }
  // Ends it with an error, at the next frame.
  void cancel();

  // From 0 to 1; 0 until the end while the size is unknown.
  float progress() const;
  int64_t receivedBytes() const { return m_received; }

  // The rest is known once it is done. Empty on success; a status of 400 or more is an error too,
  // whose text begins with the number.
  const std::string& error() const { return m_error; }
  bool isDiskFull() const { return m_isDiskFull; }
  bool hasWrongCrc() const { return m_hasWrongCrc; }
  // 0 when no reply came.
  int32_t status() const { return m_status; }
  // Empty for an installed file.
  const std::string& body() const { return m_body; }
  std::string takeBody() { return std::move(m_body); }

 private:
  friend class HttpPoller;
  HttpRequest() = default;

  std::shared_ptr<struct HttpTransfer> m_transfer;
  Action m_completed;
  bool m_isCancelled = false;
  bool m_isDone = false;
  bool m_isDiskFull = false;
  bool m_hasWrongCrc = false;
  int32_t m_status = 0;
  int64_t m_received = 0;
  int64_t m_expected = 0;
  std::string m_error;
  std::string m_body;
};

// Percent-encodes all but letters, digits and "-._~"; and back, with "+" as a blank.
std::string escapeUrl(std::string_view text);
std::string unescapeUrl(std::string_view text);

}  // namespace engine
