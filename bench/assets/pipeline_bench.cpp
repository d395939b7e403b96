/*
 * Times three ways of getting assets in: parsing a scrambled catalog of 50,000 assets, installing
 * a 200 MB bundle through the download queue, and fetching the same bundle with curl as the
 * yardstick. Both transfers read from a local file server over a temporary folder and write their
 * copy into that same folder. Each pass must end with removeCopy, which checks the result and
 * clears the way for the next.
 */
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "assets/catalog/file_catalog.h"
#include "assets/download/download_mgr.h"
#include "assets/utility/scramble.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "support/file_server.h"

namespace {

void catalogAssets50000(benchmark::State& state) {
  constexpr int kBundles = 2500;
  constexpr int kAssetsPerBundle = 20;
  std::string text;
  for (int bundle = 0; bundle < kBundles; ++bundle) {
    text += fmt::format("<b>,cards/card_{0:08}.dat,{0:08X},{0:08X},123456,NORMAL,NORMAL,0,0,0,1\n",
                        bundle);
    for (int asset = 0; asset < kAssetsPerBundle; ++asset) {
      // Bundle and asset number together make each name unique: bundle 7, asset 3 gives
      // chr20_00007003.
      text += fmt::format("<a>,05_Image_Assets/chr20/{0},chr20_{0:05}{1:03},,.png,{0}\n", bundle,
                          asset);
    }
  }
  // The checksum covers the rows alone, so it is taken before the header goes in front; scrambling
  // comes last and covers the header too.
  text = fmt::format("<c>,{:08X}\n{}", crc32Of(text), text);
  Utility::Scramble::Encode(text);

  FileCatalog catalog;
  for (auto _ : state) {
    catalog.Clean();
    if (!catalog.ParseCatalogFile(text, true)) state.SkipWithError("The catalog does not parse");
  }
}
BENCHMARK(catalogAssets50000)->Name("Catalog/Assets50000")->Unit(benchmark::kMillisecond);

struct LargeBundle {
  static constexpr int kMegabytes = 200;

  LargeBundle() {
    const std::string megabyte = secureRandomBytes(1 << 20);
    FileWriter file(folder / "bundle");
    for (int i = 0; i < kMegabytes; ++i) file.write(megabyte);
    file.commit();
    crc = crc32OfFile(folder / "bundle");
  }

  void removeCopy(benchmark::State& state) const {
    state.PauseTiming();
    if (fileSize(folder / "copy") != kMegabytes << 20) state.SkipWithError("The download failed");
    removeFile(folder / "copy");
    state.ResumeTiming();
  }

  // The folder is declared before the server because the server is built from its path. Both are
  // ready before the constructor's body writes the bundle and sets the checksum.
  TemporaryFolder folder;
  FileServer server{folder.path()};
  uint32_t crc = 0;
};

void installBundle(benchmark::State& state) {
  const LargeBundle bundle;
  // Read once the bundle and its server exist, so that GrowthMB counts only what the installs add.
  const int64_t resident = Device::residentBytes();
  int64_t peak = resident;
  for (auto _ : state) {
    const auto request = makePtr<DownloadMgr::DownloadRequest>();
    request->source_url = bundle.server.url();
    request->request_path = "bundle";
    request->install_target_path = bundle.folder.path();
    request->install_path = "copy";
    request->expected_crc = bundle.crc;
    const Ref<DownloadMgr> queue = DownloadMgr::Instance();
    queue->addDownloadRequest(request);
    // Short frames, so that the figure is the transfer's and not the frame rate's.
    for (queue->startRequests(); queue->is_busy(); queue->update()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      World::step(0.002);
      // Sampled once a round, before the queue's update; the highest value over all passes is
      // kept.
      peak = std::max(peak, Device::residentBytes());
    }
    bundle.removeCopy(state);
  }
  state.counters["GrowthMB"] = static_cast<double>(peak - resident) / (1 << 20);
  World::reset();
}
BENCHMARK(installBundle)
    ->Name("Install/Bundle200MB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void installWithCurl(benchmark::State& state) {
  const LargeBundle bundle;
  std::array<std::string, 5> words{"curl", "-s", "-o", bundle.folder / "copy",
                                   bundle.server.url() + "bundle"};
  // One slot more than there are words: it stays null and ends the argument list, as posix_spawnp
  // requires. The pointers lead into `words`, which has to outlive the loop.
  std::array<char*, words.size() + 1> arguments{};
  std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawnp(&child, "curl", nullptr, nullptr, arguments.data(), environ) == 0) {
      waitpid(child, nullptr, 0);
    }
    bundle.removeCopy(state);
  }
}
BENCHMARK(installWithCurl)
    ->Name("Install/Bundle200MBCurl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
