/*
 * Installs the packer's output without the download queue: it reads the catalog, links each listed
 * bundle into the install folder and marks it, then saves the version file.
 */
#include "assets/local_content.h"

#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

std::string localPatchFolder() { return Paths::content() + "/served/Android/patch/"; }

void installLocalContent() {
  fileLoader().initialize();
  FileCatalog& catalog = *fileLoader()._catalog();
  catalog.Clean();
  const std::string catalog_file = joinPath(localPatchFolder(), PatchSystem::CATALOG_FNAME);
  if (!catalog.LoadCatalogFile(catalog_file, true)) fail("Cannot read {}", catalog_file);

  for (const auto& [name, bundle] : catalog.GetBundleMap()) {
    linkFile(joinPath(localPatchFolder(), name), joinPath(FileLoader::GetInstallDir(), name));
    bundle->markInstalled();
  }
  // Saved once, after the loop, when every bundle has been marked.
  catalog.SaveVersionFile(FileLoader::GetVersionFileName());
}
