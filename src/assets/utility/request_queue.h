#pragma once

#include "engine/prelude.h"

namespace Utility {

// Requests that wait for their turn: the smallest `priority` first, equals in order of arrival.
template <class Request>
class RequestQueue {
 public:
  bool empty() const { return m_requests.empty(); }

  // A request that `Equals` a waiting one only adds its callbacks to that, and gives false.
  bool add(std::unique_ptr<Request> request) {
    for (const auto& waiting : m_requests) {
      if (!waiting->Equals(*request)) continue;
      waiting->callbacks.add(std::move(request->callbacks));
      return false;
    }
    const auto place = std::ranges::upper_bound(m_requests, request->priority, {},
                                                [](const auto& each) { return each->priority; });
    m_requests.insert(place, std::move(request));
    return true;
  }

  std::unique_ptr<Request> takeFirst() {
    std::unique_ptr<Request> first = std::move(m_requests.front());
    m_requests.pop_front();
    return first;
  }

  template <class Predicate>
  std::vector<std::unique_ptr<Request>> takeIf(Predicate matches) {
    std::vector<std::unique_ptr<Request>> taken;
    for (auto& waiting : m_requests) {
      if (matches(*waiting)) taken.push_back(std::move(waiting));
    }
    std::erase(m_requests, nullptr);
    return taken;
  }

 private:
  std::deque<std::unique_ptr<Request>> m_requests;
};

}  // namespace Utility
