#pragma once

#include <mutex>

#include "engine/io/files.h"
#include "engine/prelude.h"

// Reads a whole file off the main thread, a piece at a time. Readers take turns, in the order in
// which they were started, and call back on the main thread, which owns every object.
class AsyncLoader : public Object {
 public:
  static constexpr size_t READ_BUFFER_SIZE = 1 << 20;

  using Completion = Callback<void(const std::string& path, AsyncLoader& reader)>;

  // Calls back at once, and is complete, when the file is missing or empty.
  AsyncLoader(std::string path, Completion cb);
  AsyncLoader(const AsyncLoader&) = delete;
  ~AsyncLoader() override;

  void start();
  const std::string& path() const { return m_path; }
  // Absent until it is complete, and when the file could not be read whole.
  Ptr<const std::string> getBuffer() const { return m_is_complete ? m_dataBuffer : nullptr; }

 private:
  static void AddLoader(Ref<AsyncLoader> loader);
  static void NextLoader(const AsyncLoader* end_loader);
  void open();
  void readPiece();
  void onRead(size_t count);
  void complete();

  // The list, the active reader and the read buffer are shared with the reading thread.
  static inline std::mutex ms_lock;
  static inline std::deque<Ref<AsyncLoader>> ms_list;
  static inline Ptr<std::vector<char>> ms_read_buffer;
  static inline Ref<AsyncLoader> ms_active;

  std::string m_path;
  int64_t m_length = 0;
  int32_t m_dataSize = 0;
  Ptr<std::string> m_dataBuffer;
  Completion m_cb;
  Ptr<FileReader> m_fs;
  bool m_is_complete = false;
};
