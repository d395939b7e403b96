/*
 * Plays the results of an automatic fusion, then those of a love-up, as one chain of callbacks
 * that ends by calling the caller back. Each half first queues a list window; closing it starts a
 * walk through the cards, where a card at its maximum plays an effect and the others are passed
 * over. Both halves share the list window and m_current_result_idx, so each resets the index and
 * takes its close handler off again. Windows are loaded on first use and kept. A half with nothing
 * to show, or a window that fails to load, hands on to the next step.
 */
#include "fusion/result/auto_fusion_result_executor.h"

#include "collection/inventory/auto_fusion_result_window.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "shared/types/array_utility.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/rewards/cmn_love_max.h"
#include "ui/windows/popup_ui_mgr.h"

namespace {

using PlayType = fusion::CardFusionResult::PlayType;

// Reads just the first entry of exp_up; a card with no entry counts as not at its maximum. The
// fame and love tests below follow the same rule.
bool isLvMax(const proto::FusionResultCardInfo& card) {
  return !card.exp_up.empty() && card.exp_up.front().is_lv_max != 0;
}
bool isFameMax(const proto::FusionResultCardInfo& card) {
  return !card.fame_up.empty() && card.fame_up.front().is_fame_max != 0;
}
bool isLoveMax(const proto::CardLoveupResultInfo& card) {
  return !card.love_up.empty() && card.love_up.front().is_max != 0;
}

}  // namespace

bool AutoFusionUtility::hasLvMaxCard(const proto::AutoFusionResultInfo& info) {
  return std::ranges::any_of(info.card, isLvMax);
}

bool AutoFusionUtility::hasFameMaxCard(const proto::AutoFusionResultInfo& info) {
  return std::ranges::any_of(info.card, isFameMax);
}

bool AutoFusionUtility::hasLoveMaxCard(const proto::AutoLoveupResultInfo& info) {
  return std::ranges::any_of(info.card, isLoveMax);
}

// Returns a copy either way, so the list window can own its cards apart from the stored record.
// One maximum is enough to stay: of a card at full level, one at full fame and one at neither, the
// first two are kept.
AutoFusionUtility::FusionCards AutoFusionUtility::GetFusionResultCardInfo(
    const proto::AutoFusionResultInfo& info, bool is_max_only) {
  if (!is_max_only) return info.card;
  FusionCards cards;
  std::ranges::copy_if(info.card, std::back_inserter(cards),
                       [](const auto& each) { return isLvMax(each) || isFameMax(each); });
  return cards;
}

AutoFusionUtility::LoveupCards AutoFusionUtility::GetCardLoveupResultInfo(
    const proto::AutoLoveupResultInfo& info, bool is_max_only) {
  if (!is_max_only) return info.card;
  LoveupCards cards;
  std::ranges::copy_if(info.card, std::back_inserter(cards), isLoveMax);
  return cards;
}

// Takes the first record of each list and ignores the rest. The callback has to be stored before
// the chain starts, because with nothing to show the chain runs through to end() inside this very
// call.
void AutoFusionResultExecutor::execAutoFusionResult(
    const std::vector<proto::AutoFusionResultInfo>& fusion_result_info_ary,
    const std::vector<proto::AutoLoveupResultInfo>& loveup_result_info_ary,
    bool is_show_error_window, Action end_exec_result_callback) {
  m_on_end_exec_result_callback = std::move(end_exec_result_callback);
  if (!Utility::ArrayUtility::isNullOrEmpty(fusion_result_info_ary)) {
    m_fusion_result_info = fusion_result_info_ary.front();
  }
  if (!Utility::ArrayUtility::isNullOrEmpty(loveup_result_info_ary)) {
    m_loveup_result_info = loveup_result_info_ary.front();
  }
  showFusionResultWindow(is_show_error_window);
}

void AutoFusionResultExecutor::queueResultWindow(
    Callback<void(ui::card_inve::AutoFusionResultWindow&)> fill,
    void (AutoFusionResultExecutor::*on_close)()) {
  // Captures fill and on_close by value, because on the loading path this runs after
  // queueResultWindow has returned.
  const auto queue = [this, fill, on_close](bool is_new) {
    fill(*m_result_window);
    m_result_window->m_on_close_func += bind(this, on_close);
    if (is_new) m_result_window->object()->setActive(false);
    PopupUIMgr::Instance()->add(m_result_window->object(), PopupUIMgr::KIND::NORMAL, false);
  };
  if (m_result_window) return queue(false);
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync("CardInve_AutoFusionResult", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [this, queue, on_close](Ref<SceneObject> obj) {
                              // The wall put up for loading comes down before the result is looked
                              // at, so a template that gave nothing does not leave it standing.
                              ScreenEffectMgr::Instance()->clearCreateWall();
                              m_result_window =
                                  obj ? obj->getComponent<ui::card_inve::AutoFusionResultWindow>()
                                      : nullptr;
                              if (m_result_window) return queue(true);
                              // Without the list the cards are still shown, and the caller hears
                              // the end.
                              if (obj) destroy(obj);
                              (this->*on_close)();
                            }),
                       this);
}

void AutoFusionResultExecutor::showFusionResultWindow(bool is_show_error_window) {
  if (!m_fusion_result_info) return showLoveupResultWindow();
  const proto::AutoFusionResultInfo& info = *m_fusion_result_info;
  // Stands ahead of the checks below, so the lack of gold is reported even when no card was fused
  // or the notify type is NONE. The chain does not wait for this dialog to close.
  if (is_show_error_window && info.is_gold_not_enough != 0) {
    DialogMgr::Instance()->openErrorDialog(StrTable::getString(StrTable::AUTO_FUSION, 100, 0),
                                           &DialogMgr::onErrorDialogClose);
  }
  if (info.card.empty()) return showLoveupResultWindow();
  bool is_max_only = false;
  switch (info.notify_type) {
    case AUTO_FUSION_NOTIFY_TYPE::NONE: return showLoveupResultWindow();
    // With MAX the list window comes up just for a record with at least one card at full level or
    // fame, and is then filtered to such cards. Without one, the fusion half is skipped.
    case AUTO_FUSION_NOTIFY_TYPE::MAX:
      if (!AutoFusionUtility::hasLvMaxCard(info) && !AutoFusionUtility::hasFameMaxCard(info)) {
        return showLoveupResultWindow();
      }
      is_max_only = true;
      break;
    default: break;
  }
  m_current_result_idx = 0;
  // The lambda holds its own copy of info, so filling the window after a load does not depend on
  // the stored record.
  queueResultWindow(
      [info, is_max_only](ui::card_inve::AutoFusionResultWindow& window) {
        window.setFusionResultInfo(makePtr<const AutoFusionUtility::FusionCards>(
            AutoFusionUtility::GetFusionResultCardInfo(info, is_max_only)));
      },
      &AutoFusionResultExecutor::onCloseFusionReusltWindow);
}

// Serves both as the list's close handler and as the step for each further card. The handler is
// removed first because the love-up half reuses the same window; left on, closing that list would
// start the fusion walk again. The index counts through the stored, unfiltered cards: with three
// cards of which just the second is at its maximum, index 0 is passed over, 1 plays, 2 is passed
// over, and 3 ends the walk.
void AutoFusionResultExecutor::onCloseFusionReusltWindow() {
  if (m_result_window) m_result_window->m_on_close_func.removeAll(this);
  const proto::FusionResultCardInfo& card =
      m_fusion_result_info->card[static_cast<size_t>(m_current_result_idx)];
  const bool fame_max =
      !card.fame_up.empty() && card.fame_up.front().new_fame >= Const::CARD_FAME_MAX;
  const bool lv_max = isLvMax(card);
  if (!fame_max && !lv_max) return onFusionEffectEnd();
  // Full fame and full level together give ALL, which plays the fame page and then the status
  // page; one alone gives just its own page.
  const PlayType type = fame_max && lv_max ? PlayType::ALL
                        : fame_max         ? PlayType::FAME
                                           : PlayType::FUSION;
  // The card is copied into the lambda, which may run after the window has loaded. With is_return
  // false the window shows no closing dialog between cards.
  const auto start = [this, type, card] {
    m_fusion_result_window->startEffect(type, card, false, {},
                                        bind(this, &AutoFusionResultExecutor::onFusionEffectEnd));
  };
  if (m_fusion_result_window) return start();
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync("FusionRe_Window", {Global::ANCHOR::C, Global::LAYER::FX2_TOP},
                       bind(this,
                            [this, start](Ref<SceneObject> obj) {
                              ScreenEffectMgr::Instance()->clearCreateWall();
                              m_fusion_result_window =
                                  obj ? obj->getComponent<fusion::CardFusionResult>() : nullptr;
                              if (m_fusion_result_window) {
                                // The window is ready once its tap catcher has come.
                                return m_fusion_result_window->initialize(bind(this, start));
                              }
                              // Without the window the chain goes on to the next result.
                              if (obj) destroy(obj);
                              onFusionEffectEnd();
                            }),
                       this);
}

void AutoFusionResultExecutor::onFusionEffectEnd() {
  // The index moves before the size check, so the last card leads on to the love-up half and
  // card[] is not read past its end.
  ++m_current_result_idx;
  if (m_current_result_idx < std::ssize(m_fusion_result_info->card)) {
    return onCloseFusionReusltWindow();
  }
  showLoveupResultWindow();
}

// Every way out of the fusion half leads here, and this half in turn leaves through end(), also
// when it has no record, no cards or nothing at its maximum.
void AutoFusionResultExecutor::showLoveupResultWindow() {
  if (!m_loveup_result_info || m_loveup_result_info->card.empty()) return end();
  const proto::AutoLoveupResultInfo& info = *m_loveup_result_info;
  bool is_max_only = false;
  switch (info.notify_type) {
    case AUTO_FUSION_NOTIFY_TYPE::NONE: return end();
    case AUTO_FUSION_NOTIFY_TYPE::MAX:
      if (!AutoFusionUtility::hasLoveMaxCard(info)) return end();
      is_max_only = true;
      break;
    default: break;
  }
  m_current_result_idx = 0;
  queueResultWindow(
      [info, is_max_only](ui::card_inve::AutoFusionResultWindow& window) {
        window.setLoveupResultInfo(makePtr<const AutoFusionUtility::LoveupCards>(
            AutoFusionUtility::GetCardLoveupResultInfo(info, is_max_only)));
      },
      &AutoFusionResultExecutor::onCloseLoveupResultWindow);
}

// Works as the fusion close handler does: first called by the list window, then by
// onLoveupEffectEnd for each card after it, with cards below full love passed over at once.
void AutoFusionResultExecutor::onCloseLoveupResultWindow() {
  if (m_result_window) m_result_window->m_on_close_func.removeAll(this);
  const proto::CardLoveupResultInfo& card =
      m_loveup_result_info->card[static_cast<size_t>(m_current_result_idx)];
  if (!isLoveMax(card)) return onLoveupEffectEnd();
  // Switches the director's object on before each use, since one director serves all the cards.
  const auto play = [this, record = card.card] {
    m_lovemax_director->object()->setActive(true);
    m_lovemax_director->initialize(record);
    m_lovemax_director->play(bind(this, &AutoFusionResultExecutor::onLoveupEffectEnd));
  };
  if (m_lovemax_director) return play();
  UIMgr::create2DAsync("Cmn_LoyaltyMax", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [this, play](Ref<SceneObject> obj) {
                              m_lovemax_director =
                                  obj ? obj->getComponent<ui::cmn::CmnLoveMax>() : nullptr;
                              if (!m_lovemax_director) {
                                if (obj) destroy(obj);
                                return onLoveupEffectEnd();
                              }
                              // Set once, when the director is made; later cards go straight to
                              // play().
                              m_lovemax_director->mp_is_autoclose = true;
                              play();
                            }),
                       this);
}

void AutoFusionResultExecutor::onLoveupEffectEnd() {
  ++m_current_result_idx;
  if (m_current_result_idx < std::ssize(m_loveup_result_info->card)) {
    return onCloseLoveupResultWindow();
  }
  end();
}

void AutoFusionResultExecutor::end() {
  // The callback is taken out of the member before it is called, so one that starts a new run from
  // inside can store its own without losing it.
  if (m_on_end_exec_result_callback) std::exchange(m_on_end_exec_result_callback, {})();
}
