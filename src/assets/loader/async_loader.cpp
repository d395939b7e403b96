#include "assets/loader/async_loader.h"

#include "engine/io/background.h"
#include "shared/log/dbg.h"

AsyncLoader::AsyncLoader(std::string path, Completion cb)
    : m_path(std::move(path)), m_cb(std::move(cb)) {
  m_length = fileSize(m_path).value_or(0);
  if (m_length > 0) {
    m_dataBuffer = makePtr<std::string>(m_length, '\0');
    return;
  }
  Dbg::LogError("AsyncLoader : not found - " + m_path);
  m_is_complete = true;
  m_cb(m_path, *this);
}

AsyncLoader::~AsyncLoader() {
  m_fs = nullptr;
  expire();
  NextLoader(this);
}

void AsyncLoader::start() {
  if (!m_is_complete) AddLoader(this);
}

void AsyncLoader::AddLoader(Ref<AsyncLoader> loader) {
  {
    const std::scoped_lock lock(ms_lock);
    if (!ms_read_buffer) ms_read_buffer = makePtr<std::vector<char>>(READ_BUFFER_SIZE);
    ms_list.push_back(loader);
  }
  NextLoader(nullptr);
}

void AsyncLoader::NextLoader(const AsyncLoader* end_loader) {
  Ref<AsyncLoader> next;
  {
    const std::scoped_lock lock(ms_lock);
    // A destroyed reader's handle is already false.
    if (end_loader && (!ms_active || ms_active.get() == end_loader)) ms_active = nullptr;
    if (ms_active) return;
    while (!next && !ms_list.empty()) {
      if (ms_list.front() && !ms_list.front()->m_is_complete) next = ms_list.front();
      ms_list.pop_front();
    }
    if (!next) return;
    ms_active = next;
  }
  next->open();
}

void AsyncLoader::open() {
  try {
    m_fs = makePtr<FileReader>(m_path);
  } catch (const FileError&) {
    // Gone since it was measured: complete, with no buffer.
    return complete();
  }
  readPiece();
}

// The piece goes through the shared buffer into the data buffer in one hold of the lock, so that
// no other read can come between.
void AsyncLoader::readPiece() {
  const auto count = makePtr<size_t>(0);
  Background::run(
      [count, stream = m_fs, data = m_dataBuffer, offset = m_dataSize] {
        const std::scoped_lock lock(ms_lock);
        const size_t room = std::min(READ_BUFFER_SIZE, data->size() - offset);
        *count = stream->readAt(offset, std::span(ms_read_buffer->data(), room));
        std::copy_n(ms_read_buffer->begin(), *count, data->begin() + offset);
      },
      bind(this, [this, count] { onRead(*count); }));
}

void AsyncLoader::onRead(size_t count) {
  m_dataSize += static_cast<int32_t>(count);
  if (count > 0 && m_dataSize < m_length) return readPiece();
  complete();
}

// A file that shrank or vanished on the way in gives no buffer rather than a torn one.
void AsyncLoader::complete() {
  if (m_dataSize != m_length) m_dataBuffer = nullptr;
  m_is_complete = true;
  guarded([&] { m_cb(m_path, *this); });
  m_fs = nullptr;
  NextLoader(this);
}
