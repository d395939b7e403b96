/*
 * Runs HTTP requests, background jobs and line streams against real loopback sockets, and checks
 * that results reach the main thread in a step. Http serves a random 1 MiB file from a local
 * server that can be told to fail in chosen ways. Lines owns a bound listener and leaves it to the
 * test whether to listen on it. Installs are judged by what is in the target folder afterwards.
 */
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/io/background.h"
#include "engine/io/digest.h"
#include "engine/io/http.h"
#include "engine/io/line_stream.h"
#include "support/file_server.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;

class Http : public WorldTest {
 protected:
  Http() { writeFile(served / "big", content); }

  // Members are built in this order: the folder must exist before the server is given its path.
  const std::string content = secureRandomBytes(1 << 20);
  TemporaryFolder served;
  TemporaryFolder local;
  FileServer server{served.path()};
};

TEST_F(Http, RepliesArriveInTheNextVirtualFrame) {
  const auto get = HttpRequest::get(server.url() + "big");
  // The explicit length keeps the zero byte inside the string. The echo is 5 bytes of header value
  // and 3 of body, 8 in all.
  const auto post = HttpRequest::post(server.url(), std::string("a\0b", 3), {{"X-Echo", "head:"}});
  const auto missing = HttpRequest::get(server.url() + "none");
  const auto file = HttpRequest::get("file://" + served / "big");
  Background::settle();
  // The background work has ended, but its result is held back until the next step.
  EXPECT_FALSE(get->isDone());
  step();

  // Compared inside EXPECT_TRUE, so that a failure does not print a megabyte of random bytes.
  EXPECT_TRUE(get->body() == content);
  EXPECT_EQ(get->progress(), 1);
  EXPECT_EQ(post->body(), std::string("head:a\0b", 8));
  EXPECT_EQ(missing->status(), 404);
  EXPECT_THAT(missing->error(), testing::StartsWith("404"));
  EXPECT_NE(file->error(), "");
  EXPECT_EQ(file->body(), "");
}

TEST_F(Http, AnInstallReplacesTheFileOnlyWhenWhole) {
  writeFile(local / "file", "old");
  int completions = 0;
  const auto install = [&] {
    const auto request = HttpRequest::install(
        server.url() + "big", local / "file", [&] { ++completions; }, crc32Of(content));
    step(2);
    // Holds after each attempt, failed or not: no partial download stays beside the file.
    EXPECT_THAT(listFiles(local.path()), ElementsAre("file"));
    return request;
  };

  for (const auto fault :
       {FileServer::Fault::Truncate, FileServer::Fault::ServerError, FileServer::Fault::Garble}) {
    // The old file has to outlast each fault. Garbled content is what the checksum passed to
    // install is there to catch.
    server.inject("big", fault, 1);
    EXPECT_NE(install()->error(), "");
    EXPECT_EQ(readFile(local / "file"), "old");
  }
  EXPECT_EQ(install()->error(), "");
  EXPECT_TRUE(readFile(local / "file") == content);
  // Three failures and one success: the callback runs however the install ends.
  EXPECT_EQ(completions, 4);
}

TEST_F(Http, AStalledInstallShowsProgressAndCompletesOnceWhenCancelled) {
  server.inject("big", FileServer::Fault::Stall);
  int completions = 0;
  const auto request =
      HttpRequest::install(server.url() + "big", local / "file", [&] { ++completions; });
  while (request->progress() < 0.5f && !request->isDone()) World::step(0);

  // Reached with at least half the content received, so there is a partial download to clean up.
  request->cancel();
  step(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request->error(), "Cancelled");
  EXPECT_THAT(listFiles(local.path()), ElementsAre());
}

using BackgroundWork = WorldTest;

TEST_F(BackgroundWork, ReportsOnTheMainThread) {
  bool isDone = false;
  // The job throws, yet its completion callback still runs and the message goes to the log.
  const auto job = Background::run([] { fail("spilt"); }, [&] { isDone = true; });
  expectError("spilt");
  step();
  EXPECT_TRUE(isDone && job->isDone());
}

class Lines : public WorldTest {
 protected:
  Lines() {
    // The port is left at zero, so the system picks a free one, which getsockname then reads back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~Lines() override { close(listener); }

  // The socket of this process at the other end of `peer`.
  static int localEndOf(int peer) {
    // Asks for the address at the far end of peer, then tries the descriptors of this process
    // until one has that port as its own. Descriptors that are not sockets make getsockname fail
    // and are skipped.
    sockaddr_in far{};
    socklen_t size = sizeof(far);
    getpeername(peer, reinterpret_cast<sockaddr*>(&far), &size);
    for (int socket = 0; socket < 1024; ++socket) {
      sockaddr_in near{};
      size = sizeof(near);
      if (socket == peer || getsockname(socket, reinterpret_cast<sockaddr*>(&near), &size) != 0)
        continue;
      if (near.sin_family == AF_INET && near.sin_port == far.sin_port) return socket;
    }
    return -1;
  }

  int listener = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
};

TEST_F(Lines, CrossInBothDirectionsAndOutlastTheClose) {
  // The backlog lets the connection complete before accept is called, so the stream can open
  // first.
  listen(listener, 1);
  LineStream stream("127.0.0.1", port);
  // Written before the stream is known to be open, so the text has to be kept and sent once it is.
  stream.write("early\n");
  step();
  stream.poll();
  ASSERT_EQ(stream.state(), LineStream::State::Open);

  const int peer = accept(listener, nullptr, nullptr);
  // Short lines written close together may share a segment.
  int no_delay = -1;
  // Starts at -1, so the 0 expected below must have been written by getsockopt.
  socklen_t size = sizeof(no_delay);
  ASSERT_EQ(getsockopt(localEndOf(peer), IPPROTO_TCP, TCP_NODELAY, &no_delay, &size), 0);
  EXPECT_EQ(no_delay, 0);
  std::string heard(6, ' ');
  // Waits for all six bytes, since a stream may deliver them in parts.
  recv(peer, heard.data(), heard.size(), MSG_WAITALL);
  EXPECT_EQ(heard, "early\n");
  // The breaks fall inside a word and between \r and \n, so lines must be put together across
  // polls.
  for (const std::string_view piece : {"on", "e\r", "\n\ntwo\nhalf"}) {
    send(peer, piece.data(), piece.size(), 0);
    stream.poll();
  }
  close(peer);
  while (stream.state() != LineStream::State::Closed) stream.poll();

  // A line ends with its line feed alone.
  for (const char* line : {"one\r", "", "two"}) EXPECT_EQ(stream.readLine(), line);
  // The last piece, "half", never got its line feed and is not handed out as a line.
  EXPECT_FALSE(stream.readLine());
  EXPECT_EQ(stream.error(), "");
  EXPECT_FALSE(stream.write("late\n"));
}

// The listener is bound but does not listen, so the port is reserved and connecting to it is
// refused.
TEST_F(Lines, ARefusedConnectionClosesWithAnError) {
  LineStream stream("127.0.0.1", port);
  step();
  EXPECT_EQ(stream.state(), LineStream::State::Closed);
  EXPECT_NE(stream.error(), "");
}

}  // namespace
