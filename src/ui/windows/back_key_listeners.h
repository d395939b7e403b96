#pragma once

#include "engine/prelude.h"

namespace ui {

// Who hears the back key: the open listener that came up last, alone. One that declines it still
// ends the press, as it covers what lies below. A listener comes up when it is added and whenever
// it opens.
class BackKeyListeners {
 public:
  struct Listener {
    // Whether it is up, and so may be given the key.
    Callback<bool()> is_open;
    // Takes the key, or declines it.
    Callback<bool()> take;
  };

  // Both callbacks are bound to the owner.
  void add(const Object* owner, Listener listener);
  void raise(const Object* owner);
  void removeAll(const Object* owner);

  // True when an open listener heard the key, whether it took it or not.
  bool operator()() const;

 private:
  struct Entry {
    ObjectId owner;
    Listener listener;
  };
  // The one on top last.
  std::vector<Entry> m_entries;
};

}  // namespace ui
