#include "engine/io/paths.h"
#include "engine/prelude.h"
#include "engine/render/window.h"

namespace {

constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool hasDataFolder = arguments.size() == 2 && arguments[0] == "--data-dir";
  if (!arguments.empty() && !hasDataFolder) {
    fmt::print(stderr, "Usage: dravel [--data-dir DIR]\n");
    return kUsageStatus;
  }
  return runFrameLoop("Dravel", [&] {
    if (hasDataFolder) Paths::setDataFolder(arguments[1]);
    // TODO(App): load the boot scene here.
  });
}
