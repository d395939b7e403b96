#include "battle/hud/panels/continue_wait_info.h"

#include "shared/text/str_table.h"

namespace ui::battle {

REGISTER_COMPONENT(ContinueWaitInfo);

namespace {
constexpr int32_t kWaitSub = 10;
constexpr int32_t kWaitText = 100;
}  // namespace

bool ContinueWaitInfo::initialize() {
  m_is_in = false;
  object()->setActive(false);
  m_info_lbl->set_text(StrTable::format(StrTable::BATTLE, kWaitSub, kWaitText));
  return true;
}

void ContinueWaitInfo::inout(bool is_in) {
  if (is_in == m_is_in) return;
  m_is_in = is_in;
  // It stays active once slid out, as its clip leaves it faded.
  object()->setActive(true);
  const Ref<Animation> anim = getComponent<Animation>();
  anim->stop();
  anim->play(is_in ? IN_ANIM_NAME : OUT_ANIM_NAME);
}

}  // namespace ui::battle
