/*
 * Kills a game client again and again during its first download and checks that the next start
 * completes it. The sandbox server runs as a separate, slowed process that logs its requests. Each
 * killed client is a fork of the test, and all share one server and the same install folders, so
 * progress carries over from run to run. A last run in the test process itself finishes the
 * download; the log then shows how often each file was fetched, and checksums show whether each is
 * whole.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "app/session/stored_progress.h"
#include "assets/archives/cpk_assetbundle_const.h"
#include "assets/download/download_mgr.h"
#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/app_test.h"
#include "title/intro/intro_mgr.h"

namespace {

using STEP = IntroMgr::STEP;
using Clock = std::chrono::steady_clock;

// Slow enough that a kill lands in the middle of the larger files.
constexpr int64_t kBytesPerSecond = 8 << 20;
// Also enters the limit on bundle fetches at the end: one for the first download and one more for
// each kill.
constexpr int kKills = 3;
constexpr auto kLongestWait = std::chrono::seconds(120);
// At 8 MiB a second, up to about 24 MiB can pass between the first unfinished file and the kill.
constexpr int kLatestKillMilliseconds = 3000;
// Read anew at every start, by design.
constexpr std::string_view kLists[] = {"catalog.dat", "cpk_file.csv", "cpk_patch.txt"};

// Follows the link to the running executable, so the sandbox is found whatever the working
// directory is.
std::string besideThisProgram(std::string_view name) {
  return joinPath(folderOf(std::filesystem::read_symlink("/proc/self/exe").string()), name);
}

// The sandbox in a process of its own, so that it outlives the clients that are killed.
class SlowSandbox {
 public:
  // Returns after the sandbox has printed its port, so clients can be pointed at it at once.
  explicit SlowSandbox(const std::string& folder) : log(joinPath(folder, "requests.log")) {
    int out[2];
    if (pipe(out) != 0) fail("No pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's writing end, from which the port is read
    // below.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = besideThisProgram("dravel_sandbox");
    const std::string rate = std::to_string(kBytesPerSecond);
    const std::string data = joinPath(folder, "server");
    // Port 0 lets the system choose a free port, which is why the number must be read back.
    const char* arguments[] = {program.c_str(), "--port",        "0",
                               "--data-dir",    data.c_str(),    "--download-rate",
                               rate.c_str(),    "--request-log", log.c_str(),
                               nullptr};
    const int error = posix_spawn(&m_process, program.c_str(), &actions, nullptr,
                                  const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy has to be closed: while it stays open, `fgets` would see no end of file if
    // the sandbox died without a word, and would wait for ever.
    close(out[1]);
    if (error != 0) fail("Cannot start {}", program);
    // "Listening on port N"
    FILE* said = fdopen(out[0], "r");
    char line[128] = {};
    if (!std::fgets(line, sizeof(line), said)) fail("The sandbox said nothing");
    std::fclose(said);
    // The last word of the line is the number: "Listening on port 8123" gives 8123.
    port = Global::parseInt(split(trim(line), ' ').back());
  }
  ~SlowSandbox() {
    kill(m_process, SIGTERM);
    // Waiting after the signal reaps the process and makes sure it has ended before its folder is
    // removed.
    waitpid(m_process, nullptr, 0);
  }

  // The files fetched from the download server, in order, without their folder.
  std::vector<std::string> downloads() const {
    std::vector<std::string> names;
    for (const std::string& path : split(readFile(log), '\n')) {
      if (path.starts_with("/served/"))
        names.emplace_back(path.substr(std::string_view("/served/").size()));
    }
    return names;
  }

  std::string log;
  int32_t port = 0;

 private:
  pid_t m_process = 0;
};

class KilledDownload : public AppTest {
 protected:
  // Where each download from the server ends up.
  static std::string installedPath(std::string_view served) {
    // Maps "Android/patch/x" to x in the install folder, and takes any other name to begin with
    // "CPK/".
    constexpr std::string_view kBundles = "Android/patch/";
    constexpr std::string_view kArchives = "CPK/";
    if (served.starts_with(kBundles)) {
      return FileLoader::GetInstallDir() + std::string(served.substr(kBundles.size()));
    }
    return joinPath(CPKAssetbundle::CPKAssetbundleConst::cpk_install_directory(),
                    served.substr(kArchives.size()));
  }

  // Serves twice: a file found here tells that a download is under way, and none may be left at
  // the end.
  static std::vector<std::string> unfinishedFiles() {
    std::vector<std::string> found;
    for (const std::string& folder :
         {FileLoader::GetInstallDir(),
          CPKAssetbundle::CPKAssetbundleConst::cpk_install_directory()}) {
      for (const std::string& name : listFiles(folder, Depth::All)) {
        if (name.ends_with(FileWriter::kUnfinished)) found.push_back(joinPath(folder, name));
      }
    }
    return found;
  }

  void startGame(bool is_first) {
    // Swaps the port in the settings, so that the client talks to the separate sandbox and not to
    // the test's own server.
    other_server_overrides = replaceAll(server.settingsOverrides(), std::to_string(server.port()),
                                        std::to_string(m_sandbox.port));
    launch();
    // The account made in the first run is kept, so later starts need just the tap on the title.
    if (is_first) {
      player.tap("TAP TO START");
      player.tap("Accept");
      player.tap("New Game");
      player.tap("Begin");
    } else {
      player.tap("TAP TO START");
    }
  }

  // A copy of this process plays until it is killed, at a random point once a file is being
  // written. Returns the last file that the server had begun to send then.
  std::string playUntilKilled(bool is_first) {
    const pid_t client = fork();
    if (client == 0) {
      try {
        startGame(is_first);
        // The condition never holds, so the child keeps playing until it is killed or the wait
        // gives up.
        player.waitFor([] { return false; }, "the kill");
      } catch (...) {
      }
      // Leaves without running destructors. The child holds a copy of `m_sandbox`, whose
      // destructor would stop the server that the parent still needs.
      _exit(1);
    }
    const auto deadline = Clock::now() + kLongestWait;
    while (unfinishedFiles().empty() && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::uniform_int_distribution<int> delay(0, kLatestKillMilliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(m_random)));
    // SIGKILL cannot be caught, so the client gets no chance to tidy up or save.
    kill(client, SIGKILL);
    int status = 0;
    waitpid(client, &status, 0);
    // A child that left through `_exit(1)` was not ended by a signal, and fails here.
    EXPECT_TRUE(WIFSIGNALED(status)) << "the client ended by itself before it was killed";
    const std::vector<std::string> fetched = m_sandbox.downloads();
    return fetched.empty() ? "" : fetched.back();
  }

  // Declared before the sandbox, which takes its path; members are destroyed in reverse, so the
  // server stops before the folder goes.
  TemporaryFolder m_folder;
  SlowSandbox m_sandbox{m_folder.path()};
  std::mt19937 m_random{std::random_device()()};
};

TEST_F(KilledDownload, ResumesWithEveryFileWholeAndFetchesAgainOnlyWhatWasNotRecorded) {
  // Counts how often each file was the last one begun at a kill. Two kills in the same archive
  // give 2, and so allow it three fetches.
  std::map<std::string, int> cut;
  for (int kill = 0; kill < kKills; ++kill) ++cut[playUntilKilled(kill == 0)];

  startGame(false);
  player.waitFor(
      [] {
        const auto intro = ServiceLocator<IntroMgr>::getInstance();
        // The intro may not exist yet when this is first polled, hence the null check. Both the
        // step and an idle download manager are required.
        return intro && intro->main_step() == STEP::INTRO_PROLOGUE &&
               !DownloadMgr::Instance()->is_busy();
      },
      "the first download");

  EXPECT_THAT(unfinishedFiles(), testing::IsEmpty());
  std::map<std::string, int> fetches;
  for (const std::string& name : m_sandbox.downloads()) ++fetches[name];
  for (const auto& [name, count] : fetches) {
    if (std::ranges::count(kLists, fileNameOf(name))) continue;
    // A bundle verified after the last save of the version file is fetched again by the next run;
    // an archive is recorded as soon as it is whole.
    const bool is_bundle = name.starts_with("Android/patch/");
    // With three kills a bundle may be fetched four times. An archive that was never cut may be
    // fetched once, as `cut[name]` yields 0 for a name not seen.
    EXPECT_LE(count, is_bundle ? 1 + kKills : 1 + cut[name]) << name << " was fetched again";
    const std::string installed = installedPath(name);
    ASSERT_TRUE(fileExists(installed)) << installed;
    // Compared with the file that the server sends from, so an archive wrongly joined after a
    // resume is caught even if its length is right.
    EXPECT_EQ(crc32OfFile(installed), crc32OfFile(joinPath(Paths::content(), "served/" + name)))
        << installed << " is damaged";
  }
}

}  // namespace
