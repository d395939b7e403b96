// NAME.archive.xml becomes the sound or movie archive NAME.cpk, served or packaged with the
// program.

#include "engine/io/zip_archive.h"
#include "packer/media/encoder.h"
#include "packer/media/film.h"

namespace packer {
namespace {

using Files = std::map<std::string, std::string>;

// The prefix decides more than the place: an archive under this one also gets its lines in the two
// lists, a packaged one does not.
const std::string kServed = "served/CPK/";
const std::string kPackaged = "packaged/";
// Each served archive leaves its two lines here, for the lists.
const std::string kTableRows = "archives/rows/";
const std::string kVersions = "archives/versions/";

// Every id gets a cue sheet of its own, and the archive one that has them all.
void addCues(const std::string& archiveName, Node archive, Files& files) {
  const auto children = archive.children("cue");
  // The children are copied into a vector because the parallel loop needs them by index.
  const std::vector<Node> cues(children.begin(), children.end());
  std::vector<Sound> sounds(cues.size());
  std::vector<std::string> waves(cues.size());
  // Each task writes only to its own index of vectors that already have their full size, so no
  // lock is needed. The shared map is filled afterwards, in one thread and in source order.
  parallelFor(cues.size(), [&](size_t index) {
    sounds[index] = synthesise(cues[index]);
    waves[index] = encodeSound(sounds[index]);
  });

  for (size_t index = 0; index < cues.size(); ++index) {
    // A cue may have several ids, which share one sound named after the first. "a b" gives a.bank,
    // a.cues and b.cues, and both sheets point to a.bank.
    const std::vector<std::string> ids = words(text(cues[index], "id"));
    const char* usual = archive.attribute("category").as_string("SE");
    const std::string bank = ids.at(0) + ".bank";
    files[bank] = std::move(waves[index]);
    for (const std::string& id : ids) {
      const std::string line = fmt::format(
          "{} {} {:.6f} {} {}\n", id, cues[index].attribute("category").as_string(usual),
          sounds[index].seconds(), sounds[index].loops ? "loop" : "once", bank);
      // emplace keeps the old entry when the id is taken, so without this check the second cue
      // would be lost silently.
      if (!files.emplace(id + ".cues", line).second) fail("there are two cues {}", id);
      files[archiveName + ".cues"] += line;
    }
  }
}

void writeArchive(Job& job, const std::string& name, Node archive) {
  Files files;
  addCues(name, archive, files);
  if (const Node movie = archive.child("movie")) files[name + ".mkv"] = shootMovie(job, movie);
  const std::string file = name + ".cpk";
  const std::string bytes = engine::packZip(files);
  // Leaves before the list lines are written, which keeps packaged archives out of both lists.
  if (archive.attribute("packaged").as_bool()) return job.write(kPackaged + file, bytes);

  constexpr double kMegabyte = 1024 * 1024;
  job.write(kServed + file, bytes);
  // The size is in megabytes with two decimals and at least 0.01; an archive of 3 KB would
  // otherwise be listed as 0.00.
  job.write(kTableRows + name,
            fmt::format("{},{},{},{:.2f},{}\n", file, text(archive, "type"),
                        archive.attribute("id").as_int(), std::max(bytes.size() / kMegabyte, 0.01),
                        archive.attribute("download").as_string("NONE")));
  job.write(kVersions + name, fmt::format("{},{}\n", file, archive.attribute("version").as_int(1)));
}

const Converter kArchive(".archive.xml", [](Job& job) {
  forEachMember(job,
                [&](const std::string& path, Node root) { writeArchive(job, stemOf(path), root); });
});

// Joins all the lines built under one prefix into a served file. The lambda holds its own copy of
// the prefix, so it does not depend on the parameter's lifetime.
void planList(Plan& plan, const std::string& name, const std::string& lines) {
  plan.add(kServed + name, [lines](Job& job) {
    std::string list;
    for (const std::string& line : job.listBuilt(lines)) list += job.readBuilt(line);
    job.write(job.name(), list);
  });
}

// The lists are made of what writeArchive leaves behind, so they belong to a phase after the
// archives are built.
const Step kLists(Phase::Indexes, [](Plan& plan) {
  planList(plan, "cpk_file.csv", kTableRows);
  planList(plan, "cpk_patch.txt", kVersions);
});

}  // namespace
}  // namespace packer
