#include "battle/results/result_function_base.h"

#include "app/scene/simple_scene_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/rewards/cmn_window_bonus.h"

using RESULT_KIND = ResultMgr::RESULT_KIND;
using UNLOCK = ResultMgr::ResultData::UNLOCK;

ResultFunctionBase::ResultFunctionBase() {
  UIMgr::create<ui::cmn::CmnWindowBonus>(
      "Cmn_WindowBonus", {Global::ANCHOR::C, Global::LAYER::N},
      bind(this, [this](Ref<ui::cmn::CmnWindowBonus> window) { m_bonus_wnd = window; }));
  UIMgr::create<ui::cmn::CmnInputWindow>("Cmn_Window07", {Global::ANCHOR::C, Global::LAYER::N},
                                         bind(this, [this](Ref<ui::cmn::CmnInputWindow> window) {
                                           m_unlock_wnd = window;
                                           window->OnCenterButtonFunc +=
                                               bind(this, &ResultFunctionBase::OnUnlockGo);
                                         }));
}

bool ResultFunctionBase::initialize() {
  if (m_initialized) return true;
  if (!m_bonus_wnd || !m_unlock_wnd || !_initialize()) return false;
  m_initialized = true;
  return true;
}

void ResultFunctionBase::release() {
  if (m_bonus_wnd) destroy(m_bonus_wnd->object());
  if (m_unlock_wnd) destroy(m_unlock_wnd->object());
  m_bonus_wnd = nullptr;
  m_unlock_wnd = nullptr;
  m_initialized = false;
  m_step = 0;
}

void ResultFunctionBase::setMainStep(int32_t main_step) {
  m_step = main_step * 256;
  Dbg::LogWarning(fmt::format("main_step={}", main_step));
}

void ResultFunctionBase::setSubStep(int32_t sub_step) {
  m_step = (m_step & 0xFF00) + sub_step;
  Dbg::LogWarning(fmt::format("sub_step={}", sub_step));
}

void ResultFunctionBase::OnUnlockGo(const std::string& /*str*/) {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  if (!results || !results->res_data()) return;
  const ResultMgr::ResultData& data = *results->res_data();
  const UNLOCK::INFO& info = data.unlock.info_list.at(m_unlock_index);
  std::optional<SCENE_ID> scene;
  switch (info.type) {
    case UNLOCK::TYPE::BATTLE:
    case UNLOCK::TYPE::TEAMBATTLE_STORY:
      setSubStep(1);
      switch (info.start_rule) {
        case TEAMBATTLE_START_RULE::SOLO_ONLY_MYDECK:
        case TEAMBATTLE_START_RULE::SOLO_ONLY: scene = SCENE_TEAM_START_ONE; break;
        case TEAMBATTLE_START_RULE::MULTI_ONLY: scene = SCENE_TEAM_START_MAKE; break;
        default:
          if (data.kind == RESULT_KIND::SOLOBATTLE ||
              data.kind == RESULT_KIND::SOLO_STORY_TEAMBATTLE)
            scene = SCENE_TEAM_START_ONE;
          if (data.kind == RESULT_KIND::TEAMBATTLE || data.kind == RESULT_KIND::STORY_TEAMBATTLE)
            scene = SCENE_TEAM_START_MAKE;
      }
      if (scene) leaveFor(*scene, info.id);
      return;
    case UNLOCK::TYPE::STORY: return leaveFor(SCENE_STORY_MENU, 0);
    default: return;
  }
}

// The machine stops here, so that its own way out cannot take the place of this one.
void ResultFunctionBase::leaveFor(SCENE_ID scene, int32_t page) {
  sceneMgr().setNextSceneID(scene, {.page_id = page});
  m_step = 0;
}

bool ResultFunctionBase::openUnlockWindow() {
  if (!m_unlock_wnd || m_unlock_wnd->object()->activeSelf()) return false;
  const auto& list = ResultMgr::Instance()->res_data()->unlock.info_list;
  if (m_unlock_index >= std::ssize(list)) return true;
  const UNLOCK::INFO& info = list.at(m_unlock_index);
  if (info.type == UNLOCK::TYPE::BATTLE || info.type == UNLOCK::TYPE::TEAMBATTLE_STORY) {
    m_unlock_wnd->SetTitleText(StrTable::format(StrTable::RESULT, 1, 3));
  } else if (info.type == UNLOCK::TYPE::STORY) {
    m_unlock_wnd->SetTitleText(StrTable::format(StrTable::RESULT, 1, 1));
  }
  m_unlock_wnd->SetBodyText(info.msg);
  m_unlock_wnd->SetCenterButtonText(StrTable::format(StrTable::RESULT, 1, 0));
  ScreenEffectMgr::Instance()->clearWall();
  m_unlock_wnd->Open();
  return true;
}

bool ResultFunctionBase::stepUnlockNotices() {
  const auto count = std::ssize(ResultMgr::Instance()->res_data()->unlock.info_list);
  switch (getSubStep()) {
    case 0:
      if (m_unlock_index >= count) return true;
      setSubStep(1);
      return false;
    case 1:
      if (m_unlock_index >= count) {
        setSubStep(0);
      } else if (openUnlockWindow()) {
        setSubStep(2);
      }
      return false;
    case 2:
      if (m_unlock_wnd && m_unlock_wnd->isOpen()) return false;
      ++m_unlock_index;
      setSubStep(0);
      return false;
    default: setSubStep(0); return false;
  }
}
