#include "assets/catalog/file_catalog.h"
#include "fuzz_target.h"

void fuzz(std::string_view input) {
  FileCatalog catalog;
  catalog.ParseCatalogFile(std::string(input), false);
  for (const auto& [name, bundle] : catalog.GetBundleMap()) {
    require(catalog.GetBundleInfo(name) == bundle, "a listed bundle is found");
    const auto path = std::filesystem::path("/install/") / name;
    require(path.lexically_normal().native().starts_with("/install/"),
            "a bundle stays in its folder");
  }
  for (const auto& [name, asset] : catalog.GetAssetMap()) {
    require(catalog.GetAssetInfo(name)->bundle_name == asset.bundle_name,
            "a listed asset is found");
  }

  // The same text as a version file, over the bundles that it has just listed.
  catalog.ParseVersionFile(std::string(input), false);
}
