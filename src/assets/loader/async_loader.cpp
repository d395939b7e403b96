#include "assets/loader/async_loader.h"

#include "engine/io/background.h"
#include "engine/io/files.h"
#include "shared/log/dbg.h"

AsyncLoader::AsyncLoader(std::string path, Completion cb)
    : m_path(std::move(path)), m_cb(std::move(cb)) {
  if (fileSize(m_path) > 0) return;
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
    const auto data = makePtr<std::string>();
    Background::run([data, path = next->m_path] { *data = readFile(path); },
                    bind(next, [next, data] { next->onRead(data); }));
  }
}

void AsyncLoader::onRead(Ptr<std::string> data) {
  if (!data->empty()) m_dataBuffer = data;
  m_is_complete = true;
  guarded([&] { m_cb(m_path, *this); });
  ms_active = nullptr;
  NextLoader();
}
