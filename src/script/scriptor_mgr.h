#pragma once

#include "script/scriptor.h"
#include "shared/singleton/singleton.h"

// Owns the running scripts, and the global script whose variables and signals they all see.
class ScriptorMgr : public TSingleton<ScriptorMgr> {
 public:
  static constexpr char GLOBAL_SCRIPTOR_FILE_PATH[] = "script/global";

  bool initialize();
  void release();
  void update(float elapsed_time, float real_elapsed_time);

  const Ptr<ScriptorBase>& g_scriptor() const { return m_g_scriptor; }
  void setGlobalValues();

  // The caller gives it text and starts it. It is dropped once it has ended or failed to load.
  template <class T = Scriptor>
  Ptr<T> createScriptor(std::string name) {
    const Ptr<T> scriptor = makePtr<T>();
    scriptor->setName(std::move(name));
    scriptor->autoDestroy(true);
    m_scriptor_list.push_back(scriptor);
    return scriptor;
  }
  // It is no longer stepped, and is not cleared.
  void removeScriptor(Ptr<ScriptorBase> scriptor) { std::erase(m_scriptor_list, scriptor); }
  // Drops the running scripts without calling their end callbacks.
  void clear();
  void notifyChangeScene() { clear(); }

  void pause(bool b) { m_is_pause = b; }
  bool isPause() const { return m_is_pause; }
  void skip(bool b);
  // While this lock is on, nothing skips.
  void setInvalidSkip(bool b);
  bool isInvalidSkip() const { return m_invalid_skip; }

 private:
  void forEachScriptor(const std::function<void(const Ptr<ScriptorBase>&)>& visit);
  void step(const Ptr<ScriptorBase>& scriptor, float time);

  Ptr<ScriptorBase> m_g_scriptor;
  std::vector<Ptr<ScriptorBase>> m_scriptor_list;
  bool m_is_pause = false;
  bool m_invalid_skip = false;
};
