/*
 * Binds archives for named sets, each with its own binder, queue and list of finished binds.
 * bindCpk only queues a request; update, which has to be called repeatedly, starts the front one,
 * waits until it is done, records its id and goes on to the next. Completion callbacks gather per
 * set and run once its queue has drained, whether or not the binds succeeded. Unbinding works on
 * the finished binds alone, by the ids recorded for them.
 */
#include "assets/archives/cpk_mgr.h"
#include "engine/io/files.h"
#include "shared/log/dbg.h"

// At most one request is in flight, held in bind_request, and bind_request_info_now describes it.
// The queue holds only those that have not started.
struct CPKMgr::CpkBinderSet {
  // Null when the archive is not bound here.
  const CpkBindInfo* getBindInfo(std::string_view cpk_name) const {
    // The pointer leads into the vector, so it is good only until a bind is added or removed.
    const auto found = std::ranges::find(bind_info_list, cpk_name, &CpkBindInfo::name);
    return found == bind_info_list.end() ? nullptr : &*found;
  }

  // A queued bind, not the one in flight; null when there is none.
  const CpkBindRequestInfo* getBindRequestInfo(std::string_view cpk_name,
                                               STORAGE_TYPE storage_type) const {
    const auto found = std::ranges::find_if(bind_request_info_que, [&](const auto& queued) {
      return queued.name == cpk_name && queued.storage_type == storage_type;
    });
    return found == bind_request_info_que.end() ? nullptr : &*found;
  }

  void unbindIf(const std::function<bool(const CpkBindInfo&)>& fits) {
    for (const CpkBindInfo& info : bind_info_list) {
      if (fits(info)) binder->unbind(info.id);
    }
    // Uses the same test as the loop above, so exactly the entries whose ids were unbound
    // disappear.
    std::erase_if(bind_info_list, fits);
  }

  void update() {
    // Finishing comes before starting, so one call can end a bind and begin the next. If a
    // callback disposes of this set, the queue is empty afterwards and the null binder is not
    // touched.
    if (bind_request && bind_request->isDone()) finishBind();
    if (!bind_request && !bind_request_info_que.empty()) startBind();
  }

  void startBind() {
    // Copied before the pop, because finishBind needs the name after the queue entry is gone.
    bind_request_info_now = bind_request_info_que.front();
    bind_request_info_que.pop_front();
    const auto& [cpk_name, storage_type] = bind_request_info_now;
    bind_request = binder->bind(storage_type == STORAGE_TYPE::INSTALL
                                    ? getInstallCpkPath(cpk_name)
                                    : joinPath(ArchiveBinder::packagedFolder(), cpk_name));
  }

  void finishBind() {
    // Cleared before callbacks run, so the set no longer counts as busy while they do.
    const Ptr<BindRequest> request = std::exchange(bind_request, nullptr);
    if (request->error.empty()) {
      bind_info_list.push_back({bind_request_info_now.name, request->bindId});
    } else {
      Dbg::LogError(request->error);
    }
    // A failed bind is logged and still counts as finished; otherwise its waiters would hang.
    if (bind_request_info_que.empty()) execCompleteCB();
  }

  // A callback that is added meanwhile waits for its own bind.
  void execCompleteCB() { bind_complete_cbev.take()(); }

  // Its waiters are not called; what it has bound is let go with the binder.
  void Dispose() {
    bind_complete_cbev.clear();
    bind_request = nullptr;
    bind_request_info_que.clear();
    bind_info_list.clear();
    binder = nullptr;
  }

  std::string name;
  Ptr<ArchiveBinder> binder = makePtr<ArchiveBinder>();
  std::vector<CpkBindInfo> bind_info_list;
  Ptr<BindRequest> bind_request;
  CpkBindRequestInfo bind_request_info_now;
  std::deque<CpkBindRequestInfo> bind_request_info_que;
  Event<> bind_complete_cbev;
};

void CPKMgr::update() {
  // A completion callback may register or unregister a set.
  for (const Ptr<CpkBinderSet>& set : std::vector(m_binder_set_list)) set->update();
}

Ptr<CPKMgr::CpkBinderSet> CPKMgr::getCpkBinderSet(std::string_view set_name) const {
  for (const Ptr<CpkBinderSet>& set : m_binder_set_list) {
    if (set->name == set_name) return set;
  }
  return nullptr;
}

bool CPKMgr::registBinder(std::string_view set_name) {
  if (!getCpkBinderSet(set_name)) {
    // Registering a name again keeps the existing set with its binds, and the result is true
    // either way.
    m_binder_set_list.emplace_back(makePtr<CpkBinderSet>())->name = set_name;
  }
  return true;
}

void CPKMgr::unregistBinder(std::string_view set_name) {
  const Ptr<CpkBinderSet> set = getCpkBinderSet(set_name);
  if (!set) return;
  set->Dispose();
  std::erase(m_binder_set_list, set);
}

void CPKMgr::disposeBinderSets() {
  // Disposed of explicitly, because update may still hold copies of these pointers. A set emptied
  // this way does nothing when its turn comes.
  for (const Ptr<CpkBinderSet>& set : m_binder_set_list) set->Dispose();
  m_binder_set_list.clear();
}

Ptr<ArchiveBinder> CPKMgr::getBinder(std::string_view set_name) const {
  const Ptr<CpkBinderSet> set = getCpkBinderSet(set_name);
  return set ? set->binder : nullptr;
}

bool CPKMgr::bindCpk(std::string_view set_name, const std::string& cpk_name,
                     STORAGE_TYPE storage_type, Action comp_cb) {
  const Ptr<CpkBinderSet> set = getCpkBinderSet(set_name);
  // Only an installed archive is looked up on disk. For a packaged one the name alone is checked,
  // and a missing file shows up as an error of the bind.
  const bool mayExist =
      storage_type == STORAGE_TYPE::INSTALL ? isExistCpkFile(cpk_name) : isSafeName(cpk_name);
  if (!mayExist || !set || set->getBindInfo(cpk_name)) {
    comp_cb();
    return false;
  }

  // Asking again for an archive that is already waiting adds the callback but no second entry, so
  // the result is false although the callback runs later.
  const bool isNew = !set->getBindRequestInfo(cpk_name, storage_type);
  if (isNew) set->bind_request_info_que.push_back({cpk_name, storage_type});
  set->bind_complete_cbev += comp_cb;
  return isNew;
}

void CPKMgr::bindCpks(std::string_view set_name, const Names& names, STORAGE_TYPE storage_type,
                      Action comp_cb) {
  bool anyQueued = false;
  // No callback goes along with the single names, so comp_cb runs once for the whole list and not
  // once per archive.
  for (const std::string& name : names) anyQueued |= bindCpk(set_name, name, storage_type);
  if (anyQueued) {
    // The set cannot be null here, since bindCpk queues only into a set that exists.
    getCpkBinderSet(set_name)->bind_complete_cbev += comp_cb;
  } else {
    comp_cb();
  }
}

void CPKMgr::unbindCpk(std::string_view cpk_name) {
  for (const Ptr<CpkBinderSet>& set : m_binder_set_list) unbindCpk(set->name, cpk_name);
}

void CPKMgr::unbindCpk(std::string_view set_name, std::string_view cpk_name) {
  if (const Ptr<CpkBinderSet> set = getCpkBinderSet(set_name)) {
    set->unbindIf([&](const auto& info) { return info.name == cpk_name; });
  }
}

void CPKMgr::unbindCpkAll() {
  for (const Ptr<CpkBinderSet>& set : m_binder_set_list) unbindCpkAll(set->name);
}

void CPKMgr::unbindCpkAll(std::string_view set_name) {
  if (const Ptr<CpkBinderSet> set = getCpkBinderSet(set_name)) {
    set->unbindIf([](const auto&) { return true; });
  }
}
