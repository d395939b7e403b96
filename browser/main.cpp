// Shows one web page over the game, which starts it as `dravel_browser PARENT_WINDOW` with a pipe
// (engine/web/browser_message.h). It ends when that pipe is closed.

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/socket.h>

#include <array>
#include <cstdlib>

#include "browser/page_window.h"

namespace {

using engine::BrowserMessage;

constexpr int kPipe = BrowserMessage::kDescriptor;
// For the script that tells a page that it is being closed.
constexpr guint kLastScriptMilliseconds = 2000;
constexpr guint kPollMilliseconds = 20;

void report(const BrowserMessage& message) {
  const std::string line = message.line();
  for (std::string_view rest = line; !rest.empty();) {
    const ssize_t sent = send(kPipe, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EINTR) return;
    if (sent > 0) rest.remove_prefix(sent);
  }
}

struct Session {
  PageWindow window;
  std::string received;
};

gboolean quit(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

gboolean quitWhenIdle(gpointer session) {
  return static_cast<Session*>(session)->window.isEvaluating() ? G_SOURCE_CONTINUE : quit(session);
}

gboolean readCommands(gint, GIOCondition, gpointer data) {
  Session& session = *static_cast<Session*>(data);
  std::array<char, 16 * 1024> chunk;
  const ssize_t count = read(kPipe, chunk.data(), chunk.size());
  if (count <= 0) {
    session.window.obey(BrowserMessage::kHide);
    g_timeout_add(kPollMilliseconds, quitWhenIdle, data);
    g_timeout_add(kLastScriptMilliseconds, quit, data);
    return G_SOURCE_REMOVE;
  }
  session.received.append(chunk.data(), count);
  while (const auto command = BrowserMessage::take(session.received)) session.window.obey(*command);
  return G_SOURCE_CONTINUE;
}

void prepareToolkit(bool is_embedded) {
  if (is_embedded) {
    setenv("GDK_BACKEND", "x11", true);
    // The game measures in pixels, and says how far to zoom.
    setenv("GDK_SCALE", "1", true);
  }
  // Not every graphics driver can share its buffers, and plain pages do without.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", false);
}

}  // namespace

int main(int argc, char** argv) {
  // WebKit's own processes must not hold the pipe open when this one dies.
  if (argc != 2 || fcntl(kPipe, F_SETFD, FD_CLOEXEC) != 0) {
    g_printerr("This program is started by the game.\n");
    return EXIT_FAILURE;
  }
  const unsigned long parent = std::strtoul(argv[1], nullptr, 10);
  prepareToolkit(parent != 0);
  if (!gtk_init_check(nullptr, nullptr)) return EXIT_FAILURE;

  Session session{PageWindow(parent, report)};
  g_unix_fd_add(kPipe, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), readCommands, &session);
  gtk_main();
  return EXIT_SUCCESS;
}
