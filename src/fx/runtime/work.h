#pragma once

#include "fx/runtime/file_format.h"
#include "fx/runtime/maths.h"
#include "fx/runtime/mem_reader.h"

namespace zorbe {

// Gives a plug its position, rotation, scale or colour: one fixed value, or keys along the plug's
// window. Each value may be jittered within a range.
class zobFXWork {
 public:
  enum class Target { Pos, Rot, Scale, Color };

  // Nothing, with nothing read, when the tag is no work's.
  static std::optional<zobFXWork> Read(DATA_TYPE tag, zobMemReader& reader);

  Target target() const { return m_target; }
  bool IsKeyed() const { return m_is_keyed; }
  bool IsFixedColor() const { return m_target == Target::Color && !m_is_keyed; }

  // Draws the jitter anew.
  void Init(zobXorShift& rand);
  Vec4 ValueAt(float ratio) const;

 private:
  size_t Width() const { return m_target == Target::Color ? 4 : 3; }
  Vec4 Key(size_t index) const;

  Target m_target = Target::Pos;
  bool m_is_keyed = false;
  std::vector<float> m_ratios;
  // Key after key: as in the file, their ranges if any, and as they are in use.
  std::vector<float> m_values;
  std::vector<float> m_rands;
  std::vector<float> m_keys;
};

}  // namespace zorbe
