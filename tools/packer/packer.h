#pragma once

#include <mutex>

#include "engine/core/error.h"

// What a converter is written against. docs/content.md describes the whole.
namespace packer {

using engine::fail;

class Workspace;

// One unit of work. It reaches files only through these functions, which note what it depends on,
// so it runs again exactly when one of those things has changed. They may be called from several
// threads. A source path is relative to content/, a built path to the output folder.
class Job {
 public:
  enum class Input { Source, SourceList, Built, BuiltList };
  struct Record {
    // The stamp that each input had when it was read.
    std::map<std::pair<Input, std::string>, std::string> inputs;
    std::set<std::string> outputs;
  };

  Job(const Workspace& workspace, std::string name);

  // For a converter's job, the path of its source.
  const std::string& name() const { return m_name; }
  // The source's path with another suffix: "a/b.mesh.xml" gives "a/b.glb".
  std::string output(std::string_view suffix) const;

  std::string read() { return read(m_name); }
  std::string read(const std::string& source);
  // The files below a folder, sorted, by their whole paths.
  std::vector<std::string> list(const std::string& sourceFolder);

  // The same for what earlier phases have written.
  std::string readBuilt(const std::string& built);
  std::vector<std::string> listBuilt(const std::string& builtFolder);

  void write(const std::string& built, std::string_view bytes);

  const Record& record() const { return m_record; }

 private:
  void dependOn(Input kind, const std::string& path);

  const Workspace& m_workspace;
  std::string m_name;
  std::mutex m_mutex;
  Record m_record;
};

using Work = std::function<void(Job&)>;

// The jobs of one phase, which run in parallel. Planning happens in every run: keep it to listing.
class Plan {
 public:
  explicit Plan(const Workspace& workspace) : m_workspace(workspace) {}

  // The name identifies the job from run to run and starts its error messages.
  void add(std::string name, Work work);

  std::vector<std::string> list(const std::string& sourceFolder) const;
  std::vector<std::string> listBuilt(const std::string& builtFolder) const;
  std::string read(const std::string& source) const;

  const std::vector<std::pair<std::string, Work>>& jobs() const { return m_jobs; }

 private:
  const Workspace& m_workspace;
  std::vector<std::pair<std::string, Work>> m_jobs;
};

enum class Phase { Convert, Archives, Indexes };

// A constant of this type registers the work for every source file, or folder, whose name ends
// with the suffix. The longest suffix wins; a file that has no converter is copied.
struct Converter {
  Converter(std::string suffix, Work work);
};

// A constant of this type registers a function that plans jobs over many files.
struct Step {
  Step(Phase phase, std::function<void(Plan&)> plan);
};

// Calls `body` for 0 to count - 1 on several threads, and rethrows the first failure.
void parallelFor(size_t count, const std::function<void(size_t)>& body);

// Of "a/b.mesh.xml": "a/" and "b".
std::string folderOf(std::string_view path);
std::string stemOf(std::string_view path);

}  // namespace packer
