#pragma once

#include <filesystem>

#include "packer/packer.h"

namespace packer {

// The source and output folders of a run, and the memory of what the last run did.
class Workspace {
 public:
  struct Result {
    int jobsRun = 0;
    std::vector<std::string> errors;
  };

  // Everything is made again when `version` differs from the last run's.
  Workspace(std::filesystem::path sources, std::filesystem::path output, std::string version);

  // Runs the jobs that are out of date, then removes the outputs that no job made.
  Result pack();

  std::filesystem::path sourcePath(const std::string& path) const { return m_sourceRoot / path; }
  std::filesystem::path builtPath(const std::string& path) const { return m_outputRoot / path; }
  std::vector<std::string> sourcesIn(const std::string& folder) const;
  std::vector<std::string> builtIn(const std::string& folder) const;
  std::string stamp(Job::Input kind, const std::string& path) const;

 private:
  using Records = std::map<std::string, Job::Record>;

  void run(const Plan& plan, Result& result);
  bool isCurrent(const Job::Record& record) const;
  void loadManifest();
  void saveManifest() const;
  void removeStaleOutputs() const;

  std::filesystem::path m_sourceRoot;
  std::filesystem::path m_outputRoot;
  std::string m_version;
  std::set<std::string> m_sources;
  std::set<std::string> m_built;
  Records m_previous;
  Records m_current;
};

std::string readFile(const std::filesystem::path& path);
std::string checksum(std::string_view bytes);

}  // namespace packer
