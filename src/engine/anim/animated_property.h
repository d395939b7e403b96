#pragma once

#include "engine/anim/animation_clip.h"

// How clips reach each `Property`. Internal to the clip player.
namespace engine::animated {

// The object itself or the component of it that has the property; nothing when none has.
Ref<Object> findTarget(SceneObject& object, Property property, std::string_view detail);
Vec4 read(Object& target, Property property, std::string_view detail);
void write(Object& target, Property property, std::string_view detail, Vec4 value);

inline Vec4 numbersOf(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline Quat rotationOf(Vec4 numbers) { return {numbers.w, numbers.x, numbers.y, numbers.z}; }

}  // namespace engine::animated
