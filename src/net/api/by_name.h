#pragma once

#include "engine/core/standard.h"

// Most enumeration fields travel as plain numbers, 0 when absent. The one that a record marks with
// BY_NAME must be present in a reply, and may come as a member's name.
#define BY_NAME(field) static constexpr std::string_view kFieldByName = #field
