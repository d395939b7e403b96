/*
 * Checks the two folder arguments, runs the workspace's packing and reports the outcome. Errors of
 * single jobs and exceptions both go to stderr and give exit code 1.
 */
#include "packer/workspace.h"

int main(int argc, char** argv) try {
  if (argc != 3) packer::fail("usage: dravel_packer SOURCE_FOLDER OUTPUT_FOLDER");
  const std::filesystem::path output = argv[2];
  // Whatever else is in the output folder gets removed, so it must be one of our own.
  if (std::filesystem::exists(output) && !std::filesystem::is_empty(output) &&
      !std::filesystem::exists(output / ".manifest")) {
    packer::fail("{} holds files that the packer did not make", output.string());
  }

  // The packer's own binary is its version, so a build with different bytes passes on a different
  // checksum. The path exists on Linux.
  const std::string version = packer::checksum(packer::readFile("/proc/self/exe"));
  const auto result = packer::Workspace(argv[1], output, version).pack();
  for (const std::string& error : result.errors) fmt::print(stderr, "error: {}\n", error);
  if (result.jobsRun > 0) fmt::print("Packed {} item(s)\n", result.jobsRun);
  return result.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "error: {}\n", error.what());
  return 1;
}
