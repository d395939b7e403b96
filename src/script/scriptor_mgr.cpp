/*
 * Steps the running scripts and drops those that are spent, destroyed or failed to load. One
 * global script is kept apart from the list and updated before them. A script's update may add or
 * remove others, so the walks that update scripts go through forEachScriptor rather than over the
 * list itself.
 */
#include "script/scriptor_mgr.h"

#include "shared/global/global.h"

bool ScriptorMgr::initialize() {
  if (m_g_scriptor) return true;
  m_g_scriptor = makePtr<ScriptorBase>();
  m_g_scriptor->setName(GLOBAL_SCRIPTOR_FILE_PATH);
  if (m_g_scriptor->loadCSV(GLOBAL_SCRIPTOR_FILE_PATH)) m_g_scriptor->start();
  // Runs even when loading failed, so other scripts find the screen sizes without a global script
  // file.
  setGlobalValues();
  return true;
}

void ScriptorMgr::release() {
  // The member is null before clear() runs, so code reached from there finds no global script.
  if (m_g_scriptor) std::exchange(m_g_scriptor, nullptr)->clear();
  clear();
  delete_();
}

void ScriptorMgr::setGlobalValues() {
  if (!m_g_scriptor) return;
  const auto store = [&](std::string_view name, float value) {
    m_g_scriptor->setValue(name, makePtr<ScriptorVariableFloat>(value));
  };
  store("G_SCREEN_W", Global::SCREEN_W());
  store("G_SCREEN_H", Global::SCREEN_H());
  store("G_UISCREEN_W", Global::UISCREEN_W());
  store("G_UISCREEN_H", Global::UISCREEN_H());
}

void ScriptorMgr::update(float /*elapsed_time*/, float real_elapsed_time) {
  if (!m_g_scriptor || m_is_pause) return;
  m_g_scriptor->update(real_elapsed_time);
  forEachScriptor([&](const auto& scriptor) { step(scriptor, real_elapsed_time); });
}

void ScriptorMgr::step(const Ptr<ScriptorBase>& scriptor, float time) {
  if (scriptor->isValid()) {
    const bool isSpent = scriptor->isEnd() && scriptor->isAutoDestroy();
    if (!isSpent && !scriptor->isDestroy()) return scriptor->update(time);
    scriptor->end();
  } else if (scriptor->isWaitAsyncLoad()) {
    // Not valid yet, but still loading, so it stays in the list.
    return;
  }
  scriptor->clear();
  removeScriptor(scriptor);
}

// Visits each once, those that are added meanwhile too, whichever are removed on the way.
void ScriptorMgr::forEachScriptor(const std::function<void(const Ptr<ScriptorBase>&)>& visit) {
  // Holding the pointers keeps a removed script alive, so a new one cannot take over its address
  // and pass for visited.
  std::vector<Ptr<ScriptorBase>> visited;
  const auto isVisited = [&](const auto& one) { return std::ranges::count(visited, one) > 0; };
  while (true) {
    const auto next = std::ranges::find_if_not(m_scriptor_list, isVisited);
    if (next == m_scriptor_list.end()) return;
    visit(visited.emplace_back(*next));
  }
}

void ScriptorMgr::clear() {
  for (const Ptr<ScriptorBase>& scriptor : std::exchange(m_scriptor_list, {})) scriptor->clear();
}

void ScriptorMgr::skip(bool b) {
  forEachScriptor([&](const auto& scriptor) {
    // Tested for each script, as one updated here may itself turn the lock on.
    if (m_invalid_skip) return;
    scriptor->skip(b);
    scriptor->update(0);
  });
}

void ScriptorMgr::setInvalidSkip(bool b) {
  if (b == m_invalid_skip) return;
  m_invalid_skip = b;
  if (!b) return;
  for (const Ptr<ScriptorBase>& scriptor : m_scriptor_list) scriptor->skip(false);
}
