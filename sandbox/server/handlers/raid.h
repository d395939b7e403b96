#pragma once

#include <cstdint>

namespace sandbox {

// A boss of the solo raids' lists.
bool isRaidBoss(int32_t bossid);

}  // namespace sandbox
