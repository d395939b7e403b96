/*
 * Reads the command line, then starts the frame loop with either the title or a developer scene. A
 * command line that cannot be parsed prints the usage and ends with kUsageStatus before the loop
 * begins.
 */
#include "app/core/app_init.h"
#include "engine/io/paths.h"
#include "engine/render/window.h"
#include "root/devtest/debug_login.h"
#include "shared/global/global.h"
#include "shared/settings/settings_mgr.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr std::string_view kUsage = R"(Usage: dravel [OPTION VALUE]...
  --data-dir DIR     keep downloads, settings and saves there
  --set KEY,VALUE    override a line of settings.cfg
  --test-scene NAME  open a developer scene in place of the title; DebugLogin lists them
)";

struct Options {
  std::string data_dir;
  std::vector<std::string> settings;
  std::string test_scene;
};

std::optional<Options> parseOptions(std::span<char*> arguments) {
  // Options come in pairs, so an odd count means a value is missing. The check also keeps
  // arguments[i + 1] within range below.
  if (arguments.size() % 2 != 0) return std::nullopt;
  Options options;
  for (size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    // Taken as it stands, even when it looks like an option: "--data-dir --set" names a folder
    // called "--set".
    const std::string value = arguments[i + 1];
    if (name == "--data-dir") {
      options.data_dir = value;
    } else if (name == "--set") {
      // Overrides add up in the order given, whereas for the other two options the last one wins.
      options.settings.push_back(value);
    } else if (name == "--test-scene" && std::ranges::count(DebugLogin::testScenes(), value)) {
      // A name that testScenes() does not list falls through to the branch below and rejects the
      // whole command line.
      options.test_scene = value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions({argv + 1, argv + argc});
  if (!options) {
    fmt::print(stderr, "{}", kUsage);
    return kUsageStatus;
  }
  return runFrameLoop("Dravel", [&] {
    // Set before the first use of SettingsMgr, since the settings are kept in this folder.
    Paths::setDataFolder(options->data_dir);
    for (const std::string& line : options->settings) SettingsMgr::Instance()->addOverrides(line);
    if (!options->test_scene.empty()) return DebugLogin::boot(options->test_scene);
    AppInit::boot(Global::SCENE_TITLE_NAME);
  });
}
