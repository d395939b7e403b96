#pragma once

#include "fx/runtime/file_format.h"
#include "fx/runtime/maths.h"
#include "fx/runtime/mem_reader.h"

namespace zorbe {

// A parameter of an emitter: up to four eased keys over a ratio from 0 to 1, or over a repeating
// number of frames, with any number of components, each of which may be randomised. Components
// that the file lacks read as zero.
class zobFX4KeyAnimValue {
 public:
  struct Time {
    float ratio = 0;
    float frame = 0;
  };

  zobFX4KeyAnimValue() = default;
  explicit zobFX4KeyAnimValue(zobMemReader& reader);

  bool IsZero() const;

  // With fresh random draws.
  void GetValues(std::span<float> out, const Time& time, zobXorShift& rand_gen) const;
  template <class T = float>
  T GetValue(const Time& time, zobXorShift& rand_gen) const {
    T value{};
    GetValues(componentsOf(value), time, rand_gen);
    return value;
  }

  // A particle keeps its own random curve for life, as this many floats among its works.
  size_t GetWorkCount() const { return m_rand ? size_t{m_key_num} * m_value_num : 0; }
  void PlaceWork(size_t offset) { m_work_offset = offset; }
  void InitWork(std::span<float> works, zobXorShift& rand_gen) const;
  template <class T = float>
  T GetValue(const Time& time, std::span<const float> works) const {
    T value{};
    const std::span<const float> keys = m_rand ? works.subspan(m_work_offset) : m_datas;
    const Segment segment = m_key_num == 1 ? Segment{} : FindSegment(time);
    const std::span<float> out = componentsOf(value);
    for (size_t c = 0; c < std::min<size_t>(out.size(), m_value_num); ++c) {
      out[c] = segment.valueIn(keys, c * m_key_num);
    }
    return value;
  }

 private:
  // Two keys and the eased fraction between them.
  struct Segment {
    size_t from = 0;
    size_t to = 0;
    float fraction = 0;

    float valueIn(std::span<const float> keys, size_t first) const {
      return keys[first + from] + (keys[first + to] - keys[first + from]) * fraction;
    }
  };

  static std::span<float> componentsOf(float& value) { return {&value, 1}; }
  template <int N>
  static std::span<float> componentsOf(glm::vec<N, float>& value) {
    return {&value.x, N};
  }

  // Every keyed value of every particle looks for its segment, so this is inline.
  Segment FindSegment(const Time& time) const {
    const float ratio = m_loop == 0 ? time.ratio : zobUtil::CycleRatio(time.frame, m_loop);
    for (size_t key = 1; key < m_key_num; ++key) {
      if (!(ratio < m_times[key])) continue;
      const float share = zobUtil::Ratio(ratio - m_times[key - 1], m_times[key] - m_times[key - 1]);
      return {key - 1, key, Ease(m_types[key - 1], share)};
    }
    return {m_key_num - 1u, m_key_num - 1u, 0};
  }
  static float Ease(EASING type, float a) {
    switch (type) {
      case EASING::STEP: return 0;
      case EASING::IN: return a * a;
      case EASING::OUT: return a * (2 - a);
      default: return a;
    }
  }
  // In `m_datas`: where a component's keys start, and its ranges.
  size_t KeysOf(size_t component) const;
  size_t RangesOf(size_t component) const;
  float Draw(float range, zobXorShift& rand_gen) const;
  float Jittered(float base, float draw) const { return m_rand_ratio ? base * draw : base + draw; }

  uint32_t m_loop = 0;
  std::array<float, 4> m_times{};
  std::array<EASING, 3> m_types{};
  uint8_t m_value_num = 0;
  uint8_t m_key_num = 1;
  bool m_rand = false;
  // One draw serves all components; it scales, rather than offsets.
  bool m_rand_share = false;
  bool m_rand_ratio = false;
  std::vector<float> m_datas;
  size_t m_work_offset = 0;
};

}  // namespace zorbe
