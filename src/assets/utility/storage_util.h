#pragma once

#include "engine/prelude.h"

// What Android tells of its storage. Any call may throw.
class AndroidStorage {
 public:
  // Absent off Android.
  static inline Ptr<AndroidStorage> current;

  virtual ~AndroidStorage() = default;
  virtual std::string getFilesDir() = 0;
  virtual std::string getExternalFilesDir() = 0;
  virtual std::string getExternalCacheDir() = 0;
  virtual int64_t getAvailableBytes(const std::string& path) = 0;
};

// The folders that the game writes to, without a closing "/". Off Android they are the engine's.
class StorageUtil {
 public:
  static std::string persistentDataPath();
  static std::string temporaryCachePath();
  // For archives, downloads and saves.
  static std::string installTargetPath();
  // The free bytes beside the persistent folder, or -1 with an error logged.
  static int64_t GetAvailableSize();

  // Chooses Android's folders. The getters see to it.
  static void Initialize();

 private:
  static inline std::string internalFilesDir;
  static inline std::string persistentDataPath_;
  static inline std::string temporaryCachePath_;
};
