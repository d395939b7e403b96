#pragma once

#include "engine/templates/element.h"

// What the readers of puppet files share. All of these throw on what is malformed.
namespace engine::puppet_file {

Element parse(std::string_view text, std::string_view path, std::string_view rootTag);

// Finite, and of a size that no sum or product of a few overflows.
float toNumber(std::string_view text);
float number(const Element& element, std::string_view name, float fallback);
// Separated by spaces. With a `count`, there must be that many.
std::vector<float> numbers(const Element& element, std::string_view name, size_t count = 0);

// Where a value lies among rising stops: `share` of the way from one to the next.
struct Span {
  size_t from;
  size_t to;
  float share;
};
void requireRising(std::span<const float> stops);
Span locate(std::span<const float> stops, float value);

}  // namespace engine::puppet_file
