/*
 * Writes bundles and their catalog into the folder that a local server serves, then drives the
 * client's patching against it. publish prepares the server's side, and launch rebuilds the
 * client's world and points it at the server. The fetching methods step until their callback has
 * answered, so tests can use them as plain calls.
 */
#include "assets/patch_test.h"

#include "assets/asset_host.h"
#include "assets/utility/scramble.h"
#include "engine/io/digest.h"
#include "engine/io/zip_archive.h"
#include "shared/text/str_table.h"

namespace {

// The application's part.
struct QueueStepper : Component {
  void onFrame() override { DownloadMgr::Instance()->update(); }
};

constexpr double kLongestRun = 600;

}  // namespace

PatchTest::PatchTest() {
  AssetHost::open_error_dialog =
      bind(&m_lifetime, [this](const std::string& text) { dialogs.push_back(text); });
  launch();
}

void PatchTest::publish(const std::map<std::string, Published>& bundles) {
  std::string catalog = "<v>,1\n";
  for (const auto& [name, bundle] : bundles) {
    std::string bytes = packZip(bundle.files);
    // Scrambling comes before the checksum and size are taken, so both describe the bytes as
    // served. The settings need six fields, since at(5) throws on fewer.
    if (split(bundle.settings, ',').at(5) == "1") Utility::Scramble::Encode(bytes);
    writeFile(patchFolder + name, bytes);
    catalog +=
        fmt::format("<b>,{},{:x},0,{},{}\n", name, crc32Of(bytes), bytes.size(), bundle.settings);
    for (const auto& [path, text] : bundle.files) {
      std::string_view folder = folderOf(path);
      // Drops the folder's last character. The min leaves an empty folder alone, where removing
      // one character would be undefined.
      folder.remove_suffix(std::min<size_t>(folder.size(), 1));
      catalog += fmt::format("<a>,{},{},,{},{}\n", folder, stemOf(path), extensionOf(path), name);
    }
  }
  // The checksum covers the plain lines below its own, so it is taken before that line is added
  // and before scrambling.
  catalog = fmt::format("<c>,{:x}\n{}", crc32Of(catalog), catalog);
  Utility::Scramble::Encode(catalog);
  writeFile(patchFolder + "catalog.dat", catalog);
}

void PatchTest::launch() {
  World::reset();
  SceneObject::create("Application")->addComponent<QueueStepper>();
  fileLoader().initialize();
  fileLoader().setSourceURL(server.url());
  StaticStrTable::initialize(Global::LANGUAGE::JP);
  patcher().initialize(fileLoader()._catalog(), fileLoader()._source_url());
  // Forgets what starting up asked of the server, so a test sees only later requests.
  server.takeRequests();
}

bool PatchTest::fetchCatalog() {
  std::optional<bool> result;
  EXPECT_TRUE(patcher().requestPatchList([&](bool success) { result = success; }));
  stepUntil([&] { return result.has_value(); }, kLongestRun);
  return result.value();
}

bool PatchTest::update() {
  if (!fetchCatalog()) return false;
  std::optional<bool> result;
  EXPECT_TRUE(patcher().requestPatchData([&](bool success) { result = success; }));
  stepUntil([&] { return result.has_value(); }, kLongestRun);
  return result.value();
}

std::string PatchTest::loadText(std::string_view name) {
  std::optional<std::string> result;
  fileLoader().loadText(
      name, [&](std::optional<std::string_view> text) { result = text.value_or("(none)"); });
  stepUntil([&] { return result.has_value(); });
  return result.value();
}

std::vector<std::string> PatchTest::installedFiles() {
  return listFiles(FileLoader::GetInstallDir(), Depth::All);
}
