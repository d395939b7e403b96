#pragma once

#include "assets/utility/object_cache.h"

// How the bytes of a bundle file are read. A name is a whole local path.
class IStorage {
 public:
  // Works on the bytes in place, after they are read.
  using Decoder = Callback<void(std::string& data)>;
  using LoadCallback = Callback<void(const std::optional<std::string>& data)>;
  struct Loaded {
    std::string data;
    // Of the bytes as they are stored.
    uint32_t crc = 0;
  };

  virtual ~IStorage() = default;
  // Nothing on any failure.
  virtual std::optional<Loaded> load(const std::string& name, const Decoder& decoder) = 0;
  virtual Routine loadAsync(std::string name, Decoder decoder, LoadCallback callback) = 0;
  virtual void clean() = 0;
  virtual bool exists(const std::string& name) = 0;
};

class LocalStorage final : public IStorage {
 public:
  // The most that `loadAsync` reads in one frame.
  static constexpr size_t READ_SIZE = 4 << 20;

  std::optional<Loaded> load(const std::string& name, const Decoder& decoder) override;
  Routine loadAsync(std::string name, Decoder decoder, LoadCallback callback) override;
  void clean() override {}
  bool exists(const std::string& name) override;
};

// Files in memory, in front of the disk. Beyond a size limit it drops the least recently used.
class VirtualStorage final : public IStorage {
 public:
  static constexpr int64_t LIMIT_SIZE = 64 << 20;

  int64_t _limit_size = LIMIT_SIZE;
  int64_t _total_size() const { return m_total_size; }

  void initialize(int64_t limit_size);
  void store(const std::string& name, std::string data);

  // Decodes each stored content only once.
  std::optional<Loaded> load(const std::string& name, const Decoder& decoder) override;
  Routine loadAsync(std::string name, Decoder decoder, LoadCallback callback) override;
  void clean() override { initialize(LIMIT_SIZE); }
  bool exists(const std::string& name) override { return getFile(name) != nullptr; }

 private:
  struct VirtualFile : Loaded {
    bool decoded = false;
  };

  VirtualFile* getFile(const std::string& name);
  VirtualFile& hold(const std::string& name, std::string data);

  Utility::RecentMap<VirtualFile> m_storage;
  int64_t m_total_size = 0;
};
