#pragma once

#include "engine/io/asset_store.h"

struct zip;

namespace engine {

// A downloaded set of assets: a zip archive. Assets taken from it outlive it.
class AssetBundle final : public AssetStore {
 public:
  // Both throw an error that names the bundle when it is missing or damaged.
  static Ptr<AssetBundle> openFile(const std::string& path);
  static Ptr<AssetBundle> openBytes(std::string bytes, std::string name);

  // The bytes of a bundle of these files, by path. The same files always give the same bytes.
  static std::string pack(const std::map<std::string, std::string>& files);

  ~AssetBundle() override;

 private:
  AssetBundle(std::string name, std::string bytes);
  void adopt(zip* archive);
  std::string readFileAt(const std::string& path) const override;

  std::string m_name;
  // What an archive in memory reads from.
  std::string m_bytes;
  zip* m_archive = nullptr;
};

}  // namespace engine
