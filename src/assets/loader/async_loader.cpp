#include "assets/loader/async_loader.h"

#include "engine/io/background.h"
#include "engine/io/files.h"
#include "shared/log/dbg.h"

AsyncLoader::AsyncLoader(std::string path, Completion cb)
    : m_path(std::move(path)), m_cb(std::move(cb)) {
  m_length = fileSize(m_path).value_or(0);
  if (m_length > 0) return;
  Dbg::LogError("AsyncLoader : not found - " + m_path);
  m_is_complete = true;
  m_cb(m_path, *this);
}

AsyncLoader::~AsyncLoader() {
  expire();
  NextLoader();
}

void AsyncLoader::start() {
  if (m_is_complete) return;
  ms_list.emplace_back(this);
  NextLoader();
}

void AsyncLoader::NextLoader() {
  while (!ms_active && !ms_list.empty()) {
    const Ref<AsyncLoader> next = ms_list.front();
    ms_list.pop_front();
    if (!next || next->m_is_complete) continue;
    ms_active = next;
    next->m_dataBuffer = makePtr<std::string>();
    next->m_dataBuffer->reserve(next->m_length);
    next->readPiece();
  }
}

void AsyncLoader::readPiece() {
  const auto piece = makePtr<std::string>();
  const auto offset = std::ssize(*m_dataBuffer);
  Background::run(
      [piece, path = m_path, offset] { *piece = readFilePart(path, offset, READ_BUFFER_SIZE); },
      bind(this, [this, piece] { onRead(*piece); }));
}

void AsyncLoader::onRead(const std::string& piece) {
  m_dataBuffer->append(piece);
  if (!piece.empty() && std::ssize(*m_dataBuffer) < m_length) return readPiece();
  complete();
}

// A file that shrank or vanished on the way in gives no buffer rather than a torn one.
void AsyncLoader::complete() {
  if (std::ssize(*m_dataBuffer) != m_length) m_dataBuffer = nullptr;
  m_is_complete = true;
  guarded([&] { m_cb(m_path, *this); });
  ms_active = nullptr;
  NextLoader();
}
