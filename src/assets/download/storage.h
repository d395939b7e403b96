#pragma once

#include <list>

#include "engine/prelude.h"

// How the bytes of a bundle file are read. A name is a whole local path.
class IStorage {
 public:
  // Works on the bytes in place, after they are read.
  using Decoder = Callback<void(std::string& data)>;
  using LoadCallback = Callback<void(const std::optional<std::string>& data)>;

  virtual ~IStorage() = default;
  // False on any failure, and `data` is then not to be used.
  virtual bool load(const std::string& name, std::string& data, const Decoder& decoder) = 0;
  // `crc` is of the bytes as they are stored, before decoding.
  virtual bool load(const std::string& name, std::string& data, const Decoder& decoder,
                    uint32_t& crc) = 0;
  virtual Routine loadAsync(std::string name, Decoder decoder, LoadCallback callback) = 0;
  virtual void clean() = 0;
  virtual bool exists(const std::string& name) = 0;
};

class LocalStorage final : public IStorage {
 public:
  // The most that `loadAsync` reads in one frame.
  static constexpr size_t READ_SIZE = 4 << 20;

  bool load(const std::string& name, std::string& data, const Decoder& decoder) override;
  bool load(const std::string& name, std::string& data, const Decoder& decoder,
            uint32_t& crc) override;
  Routine loadAsync(std::string name, Decoder decoder, LoadCallback callback) override;
  void clean() override {}
  bool exists(const std::string& name) override;
};

// Files in memory, in front of the disk. Beyond a size limit it drops the least recently used.
class VirtualStorage final : public IStorage {
 public:
  static constexpr int64_t LIMIT_SIZE = 64 << 20;

  struct VirtualFile {
    std::string data;
    // The decoder has already run over `data`.
    bool decoded = false;
    // Of `data` before decoding.
    uint32_t crc = 0;
  };

  int64_t _limit_size() const { return m_limit_size; }
  void _limit_size(int64_t limit_size) { m_limit_size = limit_size; }
  int64_t _total_size() const { return m_total_size; }

  bool initialize(int64_t limit_size);
  bool store(const std::string& name, std::string data);
  // Reads a file that is not held from the disk, when it is there. Counts as a use.
  VirtualFile* getFile(const std::string& name);

  // Decodes each stored content only once.
  bool load(const std::string& name, std::string& data, const Decoder& decoder) override;
  bool load(const std::string& name, std::string& data, const Decoder& decoder,
            uint32_t& crc) override;
  Routine loadAsync(std::string name, Decoder decoder, LoadCallback callback) override;
  void clean() override;
  bool exists(const std::string& name) override { return getFile(name) != nullptr; }

 private:
  // Holds a path that was not held, as the most recently used.
  VirtualFile& add(const std::string& name, std::string data);
  void evictOldest();

  int64_t m_total_size = 0;
  int64_t m_limit_size = LIMIT_SIZE;
  std::unordered_map<std::string, VirtualFile> m_storage;
  // The paths of `m_storage`, least recently used first.
  std::list<std::string> m_history;
};
