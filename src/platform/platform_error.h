#pragma once

#include "engine/prelude.h"

// A bridge was used on a platform that has nothing behind it.
class PlatformNotSupportedError : public Error {
 public:
  using Error::Error;
};
