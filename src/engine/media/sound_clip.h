#pragma once

#include "engine/core/asset.h"

namespace engine {

// A wave file of the kind that cue sheets play, opened as an asset. It keeps the file's bytes as
// they are; `decodeWave` turns them into sound when it is to be heard.
class SoundClip : public Asset {
 public:
  static constexpr std::string_view kExtension = ".bank";

  explicit SoundClip(std::string bytes) : m_bytes(std::move(bytes)) {}

  const std::string& bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

}  // namespace engine
