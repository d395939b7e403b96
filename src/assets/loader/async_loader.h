#pragma once

#include "engine/prelude.h"

// Reads a whole file off the main thread. Readers take turns, in the order in which they were
// started, and call back on the main thread.
class AsyncLoader : public Object {
 public:
  using Completion = Callback<void(const std::string& path, AsyncLoader& reader)>;

  // Calls back at once, and is complete, when the file is missing or empty.
  AsyncLoader(std::string path, Completion cb);
  AsyncLoader(const AsyncLoader&) = delete;
  ~AsyncLoader() override;

  void start();
  const std::string& path() const { return m_path; }
  // Absent until it is complete, and when the file could not be read.
  Ptr<const std::string> getBuffer() const { return m_dataBuffer; }

 private:
  static void NextLoader();
  void onRead(Ptr<std::string> data);

  static inline std::deque<Ref<AsyncLoader>> ms_list;
  static inline Ref<AsyncLoader> ms_active;

  std::string m_path;
  Completion m_cb;
  Ptr<std::string> m_dataBuffer;
  bool m_is_complete = false;
};
