#pragma once

#include "engine/core/ptr.h"

namespace engine {

// Something loaded from a file and shared through `Ptr`: a text, texture, atlas, clip, template.
class Asset {
 public:
  virtual ~Asset() = default;

  // Its file's name without folder and extension.
  const std::string& name() const { return m_name; }
  void set_name(std::string name) { m_name = std::move(name); }

 private:
  std::string m_name;
};

}  // namespace engine
