/*
 * Starts an HTTP server on a free loopback port and runs its listening loop in a thread of its
 * own. Each GET is noted under its bare file name, which also spends one use of the fault set for
 * that name, and the reply is then sent whole or spoiled accordingly. Handlers run on the server's
 * threads, so the fault table and the request list are shared under one mutex. The destructor has
 * to release stalled replies before it joins.
 */
#include "support/file_server.h"

#include <httplib.h>

#include "engine/io/files.h"

using namespace std::chrono_literals;

namespace {
constexpr size_t kPieceBytes = 256 << 10;
}

FileServer::FileServer(std::string folder)
    : m_folder(std::move(folder)), m_server(std::make_unique<httplib::Server>()) {
  m_server->set_keep_alive_max_count(1);
  m_server->set_tcp_nodelay(true);
  m_server->Post(".*", [](const httplib::Request& request, httplib::Response& reply) {
    reply.set_content(request.get_header_value("X-Echo") + request.body, "text/plain");
  });
  m_server->Get(".*", [this](const httplib::Request& request, httplib::Response& reply) {
    const std::string path = joinPath(m_folder, request.path.substr(1));
    // Noted before the file is looked up, so a request for a missing file is also listed and uses
    // up a fault.
    const std::optional<Fault> fault = noteRequest(std::string(fileNameOf(path)));
    const std::optional<size_t> size = fileSize(path);
    if (!size || fault == Fault::ServerError) {
      reply.status = size ? 500 : 404;
      return;
    }
    // The full size is still announced below: for 1000 bytes a halved reply ends at 500.
    const size_t end = fault == Fault::Truncate || fault == Fault::Stall ? *size / 2 : *size;
    const auto send = [=, this](size_t offset, size_t, httplib::DataSink& sink) {
      // A whole reply is complete at the announced length and is not asked for more, so only
      // halved ones get here.
      if (offset == end) {
        while (fault == Fault::Stall && !m_isStopping) std::this_thread::sleep_for(1ms);
        return false;
      }
      std::string piece = readFilePart(path, offset, std::min(end - offset, kPieceBytes));
      // This runs for each piece: a file of 600 KiB goes out in three and differs in three bytes.
      if (fault == Fault::Garble) ++piece.front();
      return sink.write(piece.data(), piece.size());
    };
    if (*size > 0) reply.set_content_provider(*size, "application/octet-stream", send);
  });

  m_url = fmt::format("http://127.0.0.1:{}/", m_server->bind_to_any_port("127.0.0.1"));
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  while (!m_server->is_running()) std::this_thread::yield();
}

FileServer::~FileServer() {
  // Set first, since a stalled reply loops until it sees this and would hold up the join.
  m_isStopping = true;
  m_server->stop();
  m_thread.join();
}

void FileServer::inject(std::string fileName, Fault fault, int times) {
  const std::lock_guard lock(m_mutex);
  m_faults[std::move(fileName)] = {fault, times};
}

std::vector<std::string> FileServer::takeRequests() {
  const std::lock_guard lock(m_mutex);
  return std::exchange(m_requests, {});
}

std::optional<FileServer::Fault> FileServer::noteRequest(const std::string& fileName) {
  const std::lock_guard lock(m_mutex);
  m_requests.push_back(fileName);
  // A name without a fault gets an entry with count 0, which yields none.
  auto& [fault, times] = m_faults[fileName];
  return times-- > 0 ? std::optional(fault) : std::nullopt;
}
