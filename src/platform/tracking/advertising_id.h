#pragma once

#include "engine/prelude.h"

// The platform's advertising identifier, which the login hands to the server with the player's
// choice about tracking. Absent where the platform has none, and then the login sends them blank.
class AdvertisingIdProvider {
 public:
  using Answer = Callback<void(std::string_view id, bool tracking_enabled, std::string_view error)>;

  static inline Ptr<AdvertisingIdProvider> current;

  virtual ~AdvertisingIdProvider() = default;
  // Answers on the main thread, inside this call or on a later frame.
  virtual void requestAdvertisingId(Answer answer) = 0;

  static void request(Answer answer) {
    if (current) current->requestAdvertisingId(std::move(answer));
  }
};
