/*
 * Works out which jobs are out of date and runs them, phase by phase. Each phase is planned only
 * after the one before has finished, so its plan can list what that one built. A job whose
 * recorded input stamps still match and whose outputs exist is not run, and its old record is
 * carried over. The records gathered in m_current become the manifest that the next run compares
 * with. Converters and steps have to be registered before pack is called.
 */
#include "packer/workspace.h"

#include <zlib.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace packer {
namespace {

namespace fs = std::filesystem;

constexpr char kManifest[] = ".manifest";

// Being local, the map is created on first use, so constants in other files can register during
// static initialisation in whatever order they come.
std::map<std::string, Work>& converters() {
  static std::map<std::string, Work> registered;
  return registered;
}

std::multimap<Phase, std::function<void(Plan&)>>& steps() {
  static std::multimap<Phase, std::function<void(Plan&)>> registered;
  return registered;
}

// Starts at the first dot, so the longest suffix is tried first: "a/b.mesh.xml" looks up
// ".mesh.xml", then ".xml", and last the whole name "b.mesh.xml". The whole name also serves names
// without a dot.
const Work* converterFor(std::string_view path) {
  const std::string_view name = path.substr(folderOf(path).size());
  for (size_t dot = name.find('.'); dot != name.npos; dot = name.find('.', dot + 1)) {
    const auto found = converters().find(std::string(name.substr(dot)));
    if (found != converters().end()) return &found->second;
  }
  const auto byWholeName = converters().find(std::string(name));
  return byWholeName == converters().end() ? nullptr : &byWholeName->second;
}

// The outermost folder around the file that is converted as a whole, or else the file.
std::string conversionUnit(const std::string& file) {
  // Goes from the outermost folder inwards. If ".set" has a converter, "a/b.set/c/d.png" gives
  // "a/b.set", and so does every other file in that folder; the set in planConversions merges them
  // into one job.
  for (size_t slash = file.find('/'); slash != file.npos; slash = file.find('/', slash + 1)) {
    if (converterFor(file.substr(0, slash))) return file.substr(0, slash);
  }
  return file;
}

// Parts get no conversion job of their own, but jobs can still list and read them. An underscore
// counts at any level, as in "a/_b/c.xml".
bool isPart(std::string_view path) {
  return path.starts_with('_') || path.find("/_") != path.npos || path.ends_with(".md");
}

void planConversions(Plan& plan) {
  std::set<std::string> units;
  for (const std::string& file : plan.list("")) {
    if (!isPart(file)) units.insert(conversionUnit(file));
  }
  // Only ever gets files, since conversionUnit returns a folder only when that folder has a
  // converter.
  const Work copy = [](Job& job) { job.write(job.name(), job.read()); };
  for (const std::string& unit : units) {
    const Work* converter = converterFor(unit);
    plan.add(unit, converter ? *converter : copy);
  }
}

std::set<std::string> filesBelow(const fs::path& root) {
  std::set<std::string> files;
  // Joining with "" adds the separator, so it is cut off too: below "out", the file "out/a/b"
  // becomes "a/b".
  const size_t prefix = (root / "").string().size();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(entry.path().string().substr(prefix));
  }
  return files;
}

std::vector<std::string> within(const std::set<std::string>& files, std::string folder) {
  // Without the slash, "a" would also match "ab/c". An empty folder matches everything.
  if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  std::vector<std::string> found;
  // The set is sorted, so all paths with this prefix stand together, beginning at the lower bound.
  for (auto it = files.lower_bound(folder); it != files.end() && it->starts_with(folder); ++it) {
    found.push_back(*it);
  }
  return found;
}

// The error code keeps a missing file from throwing. It gets a fixed stamp instead, which changes
// once the file appears.
std::string fileStamp(const fs::path& path) {
  std::error_code absent;
  const auto time = fs::last_write_time(path, absent).time_since_epoch().count();
  return fmt::format("{}:{}", time, fs::file_size(path, absent));
}

// Covers names only: adding, removing or renaming a file changes it, editing one does not.
std::string listStamp(const std::vector<std::string>& files) {
  return checksum(fmt::format("{}", fmt::join(files, "\n")));
}

// Leaves a file that already has these bytes alone, so that the jobs which read it stay current.
void writeFile(const fs::path& path, std::string_view bytes) {
  std::error_code absent;
  // For a missing file file_size returns the largest possible value, which no buffer has, so
  // readFile is not reached. Flushing below brings out write errors that the destructor would
  // swallow.
  if (fs::file_size(path, absent) == bytes.size() && readFile(path) == bytes) return;
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  if (!file.write(bytes.data(), std::ssize(bytes)).flush()) fail("cannot write {}", path.string());
}

}  // namespace

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // On some systems a folder can be opened as a stream, hence the second test.
  if (!file || !fs::is_regular_file(path)) fail("cannot read {}", path.string());
  std::string bytes(fs::file_size(path), '\0');
  file.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

std::string checksum(std::string_view bytes) {
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  return fmt::format("{:08x}", crc32_z(0, data, bytes.size()));
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the folder is empty. stemOf relies
// on the same to keep the whole name.
std::string folderOf(std::string_view path) {
  return std::string(path.substr(0, path.rfind('/') + 1));
}

std::string stemOf(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return std::string(name.substr(0, name.find('.')));
}

// The threads draw indices from one shared counter. A thread whose call throws stops drawing,
// while the others carry on, so after a failure some indices may have been done and others not.
void parallelFor(size_t count, const std::function<void(size_t)>& body) {
  std::atomic<size_t> next = 0;
  std::once_flag failed;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (size_t index = next++; index < count; index = next++) body(index);
    } catch (...) {
      std::call_once(failed, [&] { failure = std::current_exception(); });
    }
  };
  {
    // The destructors join the threads at the end of this block, so nothing uses the locals above
    // any more when failure is read.
    std::vector<std::jthread> others;
    // The calling thread counts as one: 5 items on 8 cores start 4 others. If the core count is
    // unknown and reported as 0, the caller does everything.
    const size_t threads = std::min<size_t>(count, std::thread::hardware_concurrency());
    while (others.size() + 1 < threads) others.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

Converter::Converter(std::string suffix, Work work) {
  converters().emplace(std::move(suffix), std::move(work));
}

Step::Step(Phase phase, std::function<void(Plan&)> plan) {
  steps().emplace(phase, std::move(plan));
}

Job::Job(const Workspace& workspace, std::string name)
    : m_workspace(workspace), m_name(std::move(name)) {}

std::string Job::output(std::string_view suffix) const {
  return fmt::format("{}{}{}", folderOf(m_name), stemOf(m_name), suffix);
}

std::string Job::read(const std::string& source) {
  // The stamp is taken before the bytes are read. If the file changes in between, the record holds
  // the old stamp and the job runs again next time; the other order would hide the change.
  dependOn(Input::Source, source);
  return readFile(m_workspace.sourcePath(source));
}

std::vector<std::string> Job::list(const std::string& sourceFolder) {
  dependOn(Input::SourceList, sourceFolder);
  return m_workspace.sourcesIn(sourceFolder);
}

std::string Job::readBuilt(const std::string& built) {
  dependOn(Input::Built, built);
  return readFile(m_workspace.builtPath(built));
}

std::vector<std::string> Job::listBuilt(const std::string& builtFolder) {
  dependOn(Input::BuiltList, builtFolder);
  return m_workspace.builtIn(builtFolder);
}

void Job::write(const std::string& built, std::string_view bytes) {
  {
    // Only the claim on the path is locked. Several threads can then write different files at
    // once, and no two of them the same one.
    const std::lock_guard lock(m_mutex);
    if (!m_record.outputs.insert(built).second) fail("writes {} twice", built);
  }
  writeFile(m_workspace.builtPath(built), bytes);
}

void Job::dependOn(Input kind, const std::string& path) {
  std::string stamp = m_workspace.stamp(kind, path);
  const std::lock_guard lock(m_mutex);
  // emplace keeps the stamp already recorded when a path is read again.
  m_record.inputs.emplace(std::pair(kind, path), std::move(stamp));
}

void Plan::add(std::string name, Work work) {
  m_jobs.emplace_back(std::move(name), std::move(work));
}

std::vector<std::string> Plan::list(const std::string& sourceFolder) const {
  return m_workspace.sourcesIn(sourceFolder);
}

std::vector<std::string> Plan::listBuilt(const std::string& builtFolder) const {
  return m_workspace.builtIn(builtFolder);
}

// Nothing is recorded here, so a job whose result depends on this source has to read it through
// its own Job as well.
std::string Plan::read(const std::string& source) const {
  return readFile(m_workspace.sourcePath(source));
}

Workspace::Workspace(fs::path sources, fs::path output, std::string version)
    : m_sourceRoot(std::move(sources)),
      m_outputRoot(std::move(output)),
      m_version(std::move(version)) {}

Workspace::Result Workspace::pack() {
  m_sources = filesBelow(m_sourceRoot);
  // Drops files whose names start with a dot, as their stem is empty.
  std::erase_if(m_sources, [](const std::string& file) { return stemOf(file).empty(); });
  loadManifest();
  if (m_previous.empty()) saveManifest();  // Marks the folder as ours, should the run be cut short.

  Result result;
  for (const Phase phase : {Phase::Convert, Phase::Archives, Phase::Indexes}) {
    Plan plan(*this);
    if (phase == Phase::Convert) planConversions(plan);
    for (const auto& [stepPhase, step] : steps()) {
      if (stepPhase == phase) step(plan);
    }
    run(plan, result);
    // A later phase would work from an incomplete set of built files.
    if (!result.errors.empty()) break;
  }
  // Saved after errors too, so that the jobs that succeeded need not run again. Failed jobs have
  // no record and will.
  saveManifest();
  // After an error the jobs that did not finish are missing from m_built, and their earlier
  // outputs would be deleted as stale.
  if (result.errors.empty()) removeStaleOutputs();
  return result;
}

std::vector<std::string> Workspace::sourcesIn(const std::string& folder) const {
  return within(m_sources, folder);
}

std::vector<std::string> Workspace::builtIn(const std::string& folder) const {
  return within(m_built, folder);
}

std::string Workspace::stamp(Job::Input kind, const std::string& path) const {
  switch (kind) {
    case Job::Input::Source: return fileStamp(sourcePath(path));
    case Job::Input::SourceList: return listStamp(sourcesIn(path));
    // A file left by an earlier run counts as absent until a job of this run has claimed it.
    case Job::Input::Built: return m_built.contains(path) ? fileStamp(builtPath(path)) : "absent";
    case Job::Input::BuiltList: return listStamp(builtIn(path));
  }
  return {};
}

// While the jobs run, m_built and m_current are only read. Both are updated after parallelFor has
// joined its threads, so jobs do not see the outputs of others in their own phase.
void Workspace::run(const Plan& plan, Result& result) {
  std::mutex mutex;
  Records finished;
  parallelFor(plan.jobs().size(), [&](size_t index) {
    const auto& [name, work] = plan.jobs()[index];
    const auto previous = m_previous.find(name);
    const bool current = previous != m_previous.end() && isCurrent(previous->second);
    try {
      Job job(*this, name);
      if (!current) work(job);
      const std::lock_guard lock(mutex);
      result.jobsRun += !current;
      if (m_current.contains(name) || finished.contains(name)) fail("two jobs have this name");
      finished.emplace(name, current ? previous->second : job.record());
    } catch (const std::exception& error) {
      const std::lock_guard lock(mutex);
      result.errors.push_back(fmt::format("{}: {}", name, error.what()));
    }
  });

  for (auto& [name, record] : finished) {
    for (const std::string& output : record.outputs) {
      if (m_built.insert(output).second) continue;
      result.errors.push_back(fmt::format("{}: {} is also made from another source", name, output));
      // Which of the two wrote last is unknown, so the survivor must write it again.
      fs::remove(builtPath(output));
    }
  }
  // Moves everything over, since names already in m_current were refused above.
  m_current.merge(finished);
}

// Depends on m_built through the stamps of built inputs, so the earlier phases must be complete. A
// job without inputs stays current as long as its outputs exist.
bool Workspace::isCurrent(const Job::Record& record) const {
  const auto unchanged = [&](const auto& input) {
    return stamp(input.first.first, input.first.second) == input.second;
  };
  const auto present = [&](const std::string& output) { return fs::exists(builtPath(output)); };
  return std::ranges::all_of(record.inputs, unchanged) &&
         std::ranges::all_of(record.outputs, present);
}

// The version, then for each job "job NAME", "in KIND STAMP PATH" ... and "out PATH" ...
void Workspace::loadManifest() {
  std::ifstream file(builtPath(kManifest));
  std::string word, rest;
  // With no manifest or another version m_previous stays empty, which makes every job run.
  if (!std::getline(file, rest) || rest != m_version) return;
  std::string job;
  while (file >> word) {
    int kind = 0;
    std::string stamp;
    if (word == "in") file >> kind >> stamp;
    // ignore skips the one space before the rest of the line, so paths may contain spaces. "in 0
    // 17:52 a/b c.xml" gives kind 0, stamp "17:52" and path "a/b c.xml". Stamps must not contain
    // spaces.
    std::getline(file.ignore(), rest);
    if (word == "job") job = rest;
    Job::Record& record = m_previous[job];
    // The kind is stored as the enum's number, so reordering Job::Input changes the meaning of
    // existing manifests unless the version changes too.
    if (word == "in") record.inputs[{Job::Input(kind), rest}] = stamp;
    if (word == "out") record.outputs.insert(rest);
  }
}

void Workspace::saveManifest() const {
  std::string text = m_version + '\n';
  for (const auto& [name, record] : m_current) {
    text += fmt::format("job {}\n", name);
    for (const auto& [input, stamp] : record.inputs) {
      text += fmt::format("in {} {} {}\n", int(input.first), stamp, input.second);
    }
    for (const std::string& output : record.outputs) text += fmt::format("out {}\n", output);
  }
  // A manifest that was cut short would make its last job look current.
  const fs::path draft = builtPath(kManifest).concat(".new");
  // On a first run this also creates the output folder.
  writeFile(draft, text);
  fs::rename(draft, builtPath(kManifest));
}

void Workspace::removeStaleOutputs() const {
  // The list is complete before anything is deleted, so the removals do not disturb the directory
  // walk. The manifest keeps the loop below from removing the output folder itself.
  for (const std::string& file : filesBelow(m_outputRoot)) {
    if (file == kManifest || m_built.contains(file)) continue;
    // Removing a folder fails as soon as it holds something else.
    std::error_code notEmpty;
    fs::path path = builtPath(file);
    while (fs::remove(path, notEmpty)) path = path.parent_path();
  }
}

}  // namespace packer
