#pragma once

#include "engine/prelude.h"

namespace ui {

// Who hears the back key: the open listener that came up last, alone. One that lets the key pass
// hands it to the open one below it. A listener comes up when it is added and whenever it opens.
class BackKeyListeners {
 public:
  struct Listener {
    // Whether it is up, and so may be given the key.
    Callback<bool()> is_open;
    // Takes the key, or lets it pass.
    Callback<bool()> take;
  };

  // Both callbacks are bound to the owner.
  void add(const Object* owner, Listener listener);
  void raise(const Object* owner);
  void removeAll(const Object* owner);

  // True when a listener took the key.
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
