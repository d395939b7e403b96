// A folder NAME.csv becomes one table, so that each feature keeps its rows in a file of its own.

#include "packer/packer.h"

namespace packer {
namespace {

const Converter kTable(".csv", [](Job& job) {
  const std::vector<std::string> pieces = job.list(job.name());
  std::string table = pieces.empty() ? job.read() : "";
  for (const std::string& piece : pieces) {
    if (!piece.ends_with(".csv")) continue;
    table += job.read(piece);
    if (!table.empty() && !table.ends_with('\n')) table += '\n';
  }
  job.write(job.name(), table);
});

}  // namespace
}  // namespace packer
