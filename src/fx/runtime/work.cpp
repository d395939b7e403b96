/*
 * Reads a work from the file, jitters its values and looks them up along the plug's window. A
 * fixed value is stored as a single key at ratio 0, so `ValueAt` serves both kinds. `Init`
 * rebuilds the keys in use from the values as read, so repeated draws do not add up.
 */
#include "fx/runtime/work.h"

namespace zorbe {
namespace {

struct WorkKind {
  DATA_TYPE tag;
  zobFXWork::Target target;
  bool is_keyed;
  bool has_ranges;
};

using enum DATA_TYPE;
using Target = zobFXWork::Target;

constexpr WorkKind kKinds[] = {
    {WORK_FIX_POS, Target::Pos, false, false},
    {WORK_FIX_POS_RND, Target::Pos, false, true},
    {WORK_FIX_ROT, Target::Rot, false, false},
    {WORK_FIX_ROT_RND, Target::Rot, false, true},
    {WORK_FIX_SCALE, Target::Scale, false, false},
    {WORK_FIX_SCALE_RND, Target::Scale, false, true},
    {WORK_FIX_COLOR, Target::Color, false, false},
    {WORK_LINAER_POS, Target::Pos, true, false},
    {WORK_LINAER_POS_RND, Target::Pos, true, true},
    {WORK_LINAER_ROT, Target::Rot, true, false},
    {WORK_LINAER_ROT_RND, Target::Rot, true, true},
    {WORK_LINAER_SCALE, Target::Scale, true, false},
    {WORK_LINAER_SCALE_RND, Target::Scale, true, true},
    {WORK_LINAER_COLOR, Target::Color, true, false},
};

}  // namespace

std::optional<zobFXWork> zobFXWork::Read(DATA_TYPE tag, zobMemReader& reader) {
  const auto kind = std::ranges::find(kKinds, tag, &WorkKind::tag);
  if (kind == std::end(kKinds)) return std::nullopt;

  zobFXWork work;
  work.m_target = kind->target;
  work.m_is_keyed = kind->is_keyed;
  work.m_ratios = kind->is_keyed ? reader.popFloatArray(reader.popUInt()) : std::vector{0.0f};
  // `ValueAt` takes the first and the last key without checking, so there must be at least one.
  if (work.m_ratios.empty()) fail("a work has no keys");
  // `Width` depends on the target set above. Three jittered position keys are 3 ratios, then 9
  // values, then 9 ranges; three colour keys are 3 ratios and 12 values.
  work.m_keys = work.m_values = reader.popFloatArray(work.m_ratios.size() * work.Width());
  if (kind->has_ranges) work.m_rands = reader.popFloatArray(work.m_values.size());
  return work;
}

void zobFXWork::Init(zobXorShift& rand) {
  // A fixed rotation draws in the order that it turns: z, x, y.
  const size_t first = m_target == Target::Rot && !m_is_keyed ? 2 : 0;
  for (size_t count = 0; count < m_rands.size(); ++count) {
    const size_t i = (first + count) % m_rands.size();
    m_keys[i] = m_values[i] + rand.GetFloatSymmetry(m_rands[i]);
  }
}

Vec4 zobFXWork::Key(size_t index) const {
  Vec4 key;
  std::copy_n(&m_keys[index * Width()], Width(), &key.x);
  return key;
}

Vec4 zobFXWork::ValueAt(float ratio) const {
  if (ratio <= m_ratios.front()) return Key(0);
  for (size_t i = 0; i + 1 < m_ratios.size(); ++i) {
    // A pair is used only when the ratio is at or past its first key and before its second, so two
    // keys at the same ratio are passed over and never divide by zero. With keys at 0.2 and 0.6, a
    // ratio of 0.3 lies a quarter of the way.
    if (ratio < m_ratios[i] || ratio >= m_ratios[i + 1]) continue;
    return Key(i) + (Key(i + 1) - Key(i)) * (ratio - m_ratios[i]) / (m_ratios[i + 1] - m_ratios[i]);
  }
  return Key(m_ratios.size() - 1);
}

}  // namespace zorbe
