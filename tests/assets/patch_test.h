#pragma once

#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "support/file_server.h"
#include "support/world_test.h"

// The asset pipeline, and a patch source of the test's own making on a real server.
class PatchTest : public WorldTest {
 protected:
  using Fault = FileServer::Fault;

  struct Published {
    // The catalog's fields from the type on.
    std::string settings;
    // Texts by path.
    std::map<std::string, std::string> files;
  };
  static constexpr const char* kPlain = "N,N,0,0,0,0";
  static constexpr const char* kScrambled = "N,N,0,0,0,1";
  static constexpr const char* kOnDemand = "A,A,2,0,0,1";

  PatchTest();

  void publish(const std::map<std::string, Published>& bundles);
  // As a new run of the client on the same data folder.
  void launch();
  // Each runs to its end and gives what its callback heard.
  bool fetchCatalog();
  bool update();
  // "(none)" when it cannot be loaded.
  std::string loadText(std::string_view name);

  static std::vector<std::string> installedFiles();
  static PatchSystem& patcher() { return *ServiceLocator<PatchSystem>::Instance(); }

  TemporaryFolder source;
  const std::string patchFolder = source / "Android/patch/";
  FileServer server{source.path()};
  std::vector<std::string> dialogs;

 private:
  Object m_lifetime;
};
