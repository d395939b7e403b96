/*
 * Reads a value of up to four keys per component, with optional random ranges, and evaluates it.
 * `KeysOf` and `RangesOf` alone know how the numbers lie in `m_datas`, and the constructor's
 * checks keep their indices inside it. `GetValues` draws afresh at each call, whereas `InitWork`
 * draws once per key and stores the jittered keys in the caller's buffer.
 */
#include "fx/runtime/objects/key_anim_value.h"

namespace zorbe {
namespace {

constexpr size_t kMaxKeys = 4;
// More than any parameter has a use for.
constexpr size_t kMaxComponents = 16;

}  // namespace

zobFX4KeyAnimValue::zobFX4KeyAnimValue(zobMemReader& reader) {
  uint32_t data_count = 0;
  reader.read(m_loop, data_count, m_times[1], m_times[2], m_types, m_value_num, m_key_num, m_rand,
              m_rand_share, m_rand_ratio);
  m_datas = reader.popFloatArray(data_count);
  // Comes before the checks, so a record without numbers is an empty value and no error, whatever
  // its counts say.
  if (m_datas.empty()) {
    *this = {};
    return;
  }
  m_rand_share &= m_rand;
  if (m_key_num < 1 || m_key_num > kMaxKeys || m_value_num < 1 || m_value_num > kMaxComponents) {
    fail("a value has {} keys of {} components", m_key_num, m_value_num);
  }
  const size_t last = m_value_num - 1;
  // The last component's block ends furthest back, so this one test covers the rest. For 3
  // components of 2 keys it asks for 6 numbers, 12 with ranges of their own, or 8 with a shared
  // range.
  if ((m_rand ? RangesOf(last) : KeysOf(last)) + m_key_num > m_datas.size()) {
    fail("a value lacks some of its keys");
  }
  if (m_key_num > 1) m_times[m_key_num - 1] = 1;
}

bool zobFX4KeyAnimValue::IsZero() const {
  return std::ranges::all_of(m_datas, [](float value) { return value == 0; });
}

size_t zobFX4KeyAnimValue::KeysOf(size_t component) const {
  return component * m_key_num * (m_rand && !m_rand_share ? 2 : 1);
}

size_t zobFX4KeyAnimValue::RangesOf(size_t component) const {
  // Own ranges follow each component's keys; a shared one follows the keys of all components.
  return m_rand_share ? KeysOf(m_value_num) : KeysOf(component) + m_key_num;
}

float zobFX4KeyAnimValue::Draw(float range, zobXorShift& rand_gen) const {
  // A ratio range of 0.25 draws from just above 0.75 up to 1. Either way takes one step of the
  // generator.
  return m_rand_ratio ? 1 - rand_gen.GetFloat(range) : rand_gen.GetFloatSymmetry(range);
}

void zobFX4KeyAnimValue::GetValues(std::span<float> out, const Time& time,
                                   zobXorShift& rand_gen) const {
  const Segment segment = FindSegment(time);
  float draw = 0;
  for (size_t c = 0; c < std::min<size_t>(out.size(), m_value_num); ++c) {
    out[c] = segment.valueIn(m_datas, KeysOf(c));
    if (!m_rand) continue;
    // A shared draw is made for the first component and kept for the others.
    if (c == 0 || !m_rand_share) draw = Draw(segment.valueIn(m_datas, RangesOf(c)), rand_gen);
    out[c] = Jittered(out[c], draw);
  }
}

void zobFX4KeyAnimValue::InitWork(std::span<float> works, zobXorShift& rand_gen) const {
  if (!m_rand) return;
  std::array<float, kMaxKeys> draws{};
  size_t out = m_work_offset;
  for (size_t c = 0; c < m_value_num; ++c) {
    for (size_t key = 0; key < m_key_num; ++key) {
      if (c == 0 || !m_rand_share) draws[key] = Draw(m_datas[RangesOf(c) + key], rand_gen);
      // Packed without the ranges: `works` needs room for `m_value_num * m_key_num` floats from
      // `m_work_offset` on.
      works[out++] = Jittered(m_datas[KeysOf(c) + key], draws[key]);
    }
  }
}

}  // namespace zorbe
