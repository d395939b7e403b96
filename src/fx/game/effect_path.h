#pragma once

#include "engine/core/standard.h"

inline constexpr std::string_view EFFECT_ASSETS_PATH = "04_Effect_Assets/Prefab/";

// Where the template of an effect lies. The words of its name after "ef_" are folders, but for the
// last, and for the one before a closing number: "ef_Btl_BurstCutin_02" lies in "Btl/".
std::string effectTemplatePath(std::string_view asset_name);
