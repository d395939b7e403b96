/*
 * Answers the game's HTTP requests one at a time, on the thread that calls serve. There the
 * listener's exchanges go to receive, which applies a matching fault and then answers or postpones
 * them, and respond chooses the API, the login, the served files or the web pages by the start of
 * the path. Between requests serve also runs the rooms and moves the clock on. Postponed exchanges
 * wait by due time and are carried out when serve finds them due.
 */
#include "sandbox/server/server.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace sandbox {
namespace {

constexpr int32_t kNotFound = 404;
constexpr int32_t kServerError = 500;

constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".png", "image/png"}};

// The result points into path, which must outlive it. A path equal to the folder gives an empty
// name, not nothing.
std::optional<std::string_view> below(std::string_view folder, std::string_view path) {
  return path.starts_with(folder) ? std::optional(path.substr(folder.size())) : std::nullopt;
}

Response serveFile(std::string_view name) {
  if (!isSafeName(name)) return {.status = kNotFound};
  // The item pictures that the game has in its bundles, for the web pages that list items.
  const std::optional<std::string_view> item = below("items/", name);
  if (item && item->empty()) return {.status = kNotFound};
  const std::string path =
      item ? joinPath(joinPath(Paths::content(), "bundles/05_Image_Assets/item10"), *item)
           : joinPath(joinPath(Paths::content(), "served"), name);
  if (!fileExists(path)) return {.status = kNotFound};
  Response response{.content_type = "application/octet-stream", .body = readFile(path)};
  for (const auto& [extension, type] : kContentTypes) {
    if (extension == extensionOf(name)) response.content_type = type;
  }
  return response;
}

}  // namespace

Fault Fault::refusal(SV_ERR code, std::string text, int32_t follow_up) {
  return {.canned = CannedReply{.envelope = {.res_code = toInt(code),
                                             .res_str = std::move(text),
                                             .res_err_action = follow_up}}};
}

Fault Fault::body(std::string text) { return {.canned = CannedReply{.body = std::move(text)}}; }

// Replaces the whole response: respond is not called, so the request has no effect.
Fault Fault::raw(std::string text, int32_t status) {
  return {.response = Response{.status = status, .body = std::move(text)}};
}

Fault Fault::cut() { return {.response = Response{.body = R"({"res_code":0})", .is_cut = true}}; }

Fault Fault::delay(double seconds) { return {.delay_seconds = seconds}; }

// Differs from cut in that the request is carried out and only its answer breaks off.
Fault Fault::lost() { return {.is_lost = true}; }

// The listener has to come first: the realm's address needs the port it bound, which is unknown
// until then when the options ask for port 0.
Server::Server(const Options& options)
    : m_listener(options.port),
      m_realm(options.data_dir, fmt::format("http://127.0.0.1:{}/", port()), options.seed),
      m_rooms(m_realm,
              {.port = options.room_port,
               .finish_deadline = options.room_finish_deadline,
               .race_countdown_milliseconds = options.race_countdown_milliseconds},
              [this] { m_listener.wake(); }) {
  m_realm.posts_notices = options.posts_notices;
  if (options.keeps_own_clock) m_clock_mark = std::chrono::steady_clock::now();
  m_download_bytes_per_second = options.download_bytes_per_second;
  if (options.request_log.empty()) return;
  m_request_log.open(options.request_log, std::ios::app);
  if (!m_request_log) fail("Cannot write the request log {}", options.request_log);
}

// With the slash, login matches /login/login but not a path that merely ends in those letters.
void Server::inject(std::string name, Fault fault) {
  m_faults.emplace_back("/" + name, std::move(fault));
}

// Gives the oldest fault for the path and removes it, so two faults for one name strike two
// requests in turn.
Fault Server::takeFault(std::string_view path) {
  const auto found =
      std::ranges::find_if(m_faults, [&](const auto& each) { return path.ends_with(each.first); });
  if (found == m_faults.end()) return {};
  Fault fault = std::move(found->second);
  m_faults.erase(found);
  return fault;
}

void Server::followOwnClock() {
  if (!m_clock_mark) return;
  const auto now = std::chrono::steady_clock::now();
  Time::advanceOutsideWorld(std::chrono::duration<double>(now - *m_clock_mark).count());
  m_clock_mark = now;
}

bool Server::serve(double wait_seconds) {
  followOwnClock();
  bool was_busy = m_rooms.serve();
  while (!m_delayed.empty() && m_delayed.begin()->first <= Time::realNow()) {
    const auto [due, fault] = std::move(m_delayed.extract(m_delayed.begin()).mapped());
    due.answer(fault.response ? *fault.response : respond(due, fault.canned));
    was_busy = true;
  }
  // A due time already past makes the wait negative, which take treats as no wait.
  if (const auto due = m_rooms.nextDue())
    wait_seconds = std::min(wait_seconds, *due - Time::realNow());
  // Only the first take may wait. After anything was done the rest of the queue is emptied without
  // waiting, and serve returns.
  while (auto exchange = m_listener.take(was_busy ? 0 : wait_seconds)) {
    followOwnClock();
    receive(std::move(*exchange));
    was_busy = true;
  }
  followOwnClock();
  // The rooms come first in the condition, since a busy turn would otherwise skip them.
  return m_rooms.serve() || was_busy;
}

void Server::receive(Exchange exchange) {
  if (m_request_log.is_open()) m_request_log << exchange.path << std::endl;
  arrived(exchange.path, exchange.body);
  const Fault fault = takeFault(exchange.path);
  if (fault.delay_seconds > 0) {
    // The handler runs when the delay is over, not now, so it sees the state of that moment.
    m_delayed.emplace(Time::realNow() + fault.delay_seconds, std::pair{std::move(exchange), fault});
  } else if (fault.is_lost) {
    Response done = respond(exchange, fault.canned);
    done.is_cut = true;
    exchange.answer(done);
  } else {
    exchange.answer(fault.response ? *fault.response : respond(exchange, fault.canned));
  }
}

Response Server::respond(const Exchange& exchange, const std::optional<CannedReply>& canned) {
  try {
    if (const auto name = below("/api/", exchange.path)) {
      return {.body = answerApi(m_realm, *name, exchange.body, canned)};
    }
    if (const auto name = below("/login/", exchange.path)) {
      if (canned) return {.body = toJson(canned->envelope)};
      if (auto text = answerLogin(m_realm, *name, exchange.body)) return {.body = std::move(*text)};
    }
    if (const auto name = below("/served/", exchange.path)) {
      Response file = serveFile(*name);
      file.bytes_per_second = m_download_bytes_per_second;
      return file;
    }
    if (const auto page = below("/web/", exchange.path)) {
      // The bare /web/ becomes web/index.html, /web/news becomes web/news.html, and a name with an
      // extension stays as it is.
      const std::string_view name = page->empty() ? "index" : *page;
      return serveFile(fmt::format("web/{}{}", name, extensionOf(name).empty() ? ".html" : ""));
    }
    return {.status = kNotFound};
  } catch (const std::exception& error) {
    logError("The sandbox failed to answer {}: {}", exchange.path, error.what());
    return {.status = kServerError};
  }
}

}  // namespace sandbox
