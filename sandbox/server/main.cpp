/*
 * Runs the server as a command line program until SIGINT or SIGTERM. Options come as pairs of name
 * and value; the server built from them is then served in short turns on the main thread, which
 * looks at the flag set by the signal handler between turns. The exit status is 2 for bad
 * arguments, 1 for an exception and 0 after a stop.
 */
#include <csignal>

#include "sandbox/server/server.h"
#include "shared/global/global.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr double kStopCheckSeconds = 0.2;

volatile std::sig_atomic_t g_is_stopping = 0;

std::optional<sandbox::Server::Options> parseOptions(std::span<char*> arguments) {
  sandbox::Server::Options options{.port = sandbox::Server::kDefaultPort,
                                   .seed = std::random_device()(),
                                   .posts_notices = true,
                                   .keeps_own_clock = true};
  // An odd count means that a name lacks its value; the loop below relies on i + 1 being there.
  if (arguments.size() % 2 != 0) return std::nullopt;
  for (size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    if (name == "--port") {
      // A value that is no number becomes -1, which the range check at the end refuses.
      options.port = Global::parseInt(arguments[i + 1], -1);
    } else if (name == "--room-port") {
      options.room_port = Global::parseInt(arguments[i + 1], -1);
    } else if (name == "--data-dir") {
      options.data_dir = arguments[i + 1];
    } else if (name == "--download-rate") {
      options.download_bytes_per_second = Global::parseInt(arguments[i + 1], -1);
      if (options.download_bytes_per_second < 0) return std::nullopt;
    } else if (name == "--request-log") {
      options.request_log = arguments[i + 1];
    } else {
      return std::nullopt;
    }
  }
  const bool is_sound =
      std::in_range<uint16_t>(options.port) && std::in_range<uint16_t>(options.room_port);
  return is_sound ? std::optional(options) : std::nullopt;
}

void serveUntilStopped(const sandbox::Server::Options& options) {
  sandbox::Server server(options);
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { g_is_stopping = 1; });
  // Whoever started the server reads the port from this line.
  fmt::print("Listening on port {}\n", server.port());
  fmt::print("Rooms on port {}\n", server.roomPort());
  // Output to a pipe is buffered in blocks, so without the flush the reader could wait for the
  // ports in vain.
  std::fflush(stdout);
  while (!g_is_stopping) server.serve(kStopCheckSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions({argv + 1, argv + argc});
  if (!options) {
    fmt::print(stderr,
               "Usage: dravel_sandbox [--port PORT] [--room-port PORT] [--data-dir DIR] "
               "[--download-rate BYTES_PER_SECOND] "
               "[--request-log FILE]\n");
    return kUsageStatus;
  }
  try {
    serveUntilStopped(*options);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
