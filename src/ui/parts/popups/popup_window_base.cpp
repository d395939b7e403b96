/*
 * Turns a pop-up's map of texts into what its window shows, and tells the pop-up queue when that
 * window ends. UpdateUI activates the object and runs fill, which sets the base widgets and then
 * hands the same map to UpdateUIOverride; a coin update runs fill again with texts made from the
 * current record. Cancelling goes through PopupExecSend before Close, and both closing and
 * destruction lead to noticePopupMgr.
 */
#include "ui/parts/popups/popup_window_base.h"

#include "app/session/game_mgr.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "home/banners/banner_cache.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"
#include "ui/parts/popups/popup_mgr.h"

namespace ui {

REGISTER_COMPONENT(PopupWindowBase);

namespace {

using Keys = PopupModel::UpdateParam;

// An entry of the GACHA text table, while the two below belong to the POPUP table, so the equal
// numbers do not clash.
constexpr int32_t kPriceText = 1;
constexpr int32_t kShortText = 0;
constexpr int32_t kSoldOutText = 1;

}  // namespace

std::string PopupWindowBase::valueOf(const PopupParam& param, std::string_view key) {
  const auto found = param.find(std::string(key));
  return found == param.end() ? "" : found->second;
}

bool PopupWindowBase::DoInitialize() {
  isBackButtonAutoClose = false;
  gameMgr().onUserInfoCoinReceiveCallback +=
      bind(this, &PopupWindowBase::updateUserInfoCoinReceived);
  return WindowBase::DoInitialize();
}

void PopupWindowBase::UpdateUI(const PopupParam& param) {
  object()->setActive(true);
  fill(param);
}

// A missing key leaves the label's earlier text in place, whereas the warning and the button
// colour are worked out anew on each call and so can clear again.
void PopupWindowBase::fill(const PopupParam& param) {
  if (m_title && has(param, Keys::Title))
    m_title->set_text(StrTable::convTag(valueOf(param, Keys::Title)));
  if (m_crystal_num) m_crystal_num->set_text(std::to_string(popup::PopupUtility::coin()));
  if (m_body && has(param, Keys::Body))
    m_body->set_text(StrTable::convTag(valueOf(param, Keys::Body)));
  if (m_price && has(param, Keys::Price)) {
    m_price->set_text(
        StrTable::format(StrTable::GACHA, 0, kPriceText, valueOf(param, Keys::Price)));
  }
  // These two keys count by presence alone. With both set, the warning shows the sold-out text;
  // with only the crystals short, the button keeps enable_color and isBtnEnabled stays true.
  const bool sold_out = has(param, Keys::NotRemainStock);
  const bool short_of_crystals = has(param, Keys::NotEnoughMoney);
  if (m_warning_lbl) {
    m_warning_lbl->object()->setActive(sold_out || short_of_crystals);
    if (sold_out || short_of_crystals) {
      m_warning_lbl->set_text(
          StrTable::getString(StrTable::POPUP, 0, sold_out ? kSoldOutText : kShortText));
    }
  }
  if (m_btn_color) m_btn_color->color = sold_out ? disable_color : enable_color;
  if (m_bunner_texture && has(param, Keys::BannerUrl)) {
    m_bunner_texture->object()->setActive(true);
    UpdateUIBanner(valueOf(param, Keys::BannerUrl));
  }
  // Runs last so that a subclass can undo what was set above, as InduceMissionWindow does when it
  // hides the body.
  UpdateUIOverride(param);
}

// A window still waiting for its turn stays hidden.
void PopupWindowBase::updateUserInfoCoinReceived(const Ptr<proto::UserInfo>&) {
  const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance();
  if (!popups) return;
  fill(PopupModel::CreateUpdateDictionaly(popups->currentPopupInfo()));
}

void PopupWindowBase::UpdateUIBanner(const std::string& banner_url) {
  BannerCache::Instance()->LoadBannerTex(banner_url, bind(this, &PopupWindowBase::OnLoadTexture));
}

void PopupWindowBase::OnLoadTexture(Ptr<Texture> tex) {
  if (!m_bunner_texture) return;
  m_bunner_texture->object()->setActive(static_cast<bool>(tex));
  if (tex) m_bunner_texture->set_texture(std::move(tex));
}

bool PopupWindowBase::isBtnEnabled() const {
  return !m_btn_color || m_btn_color->color == enable_color;
}

void PopupWindowBase::OnClickBanner(Ref<SceneObject> /*button*/) {
  if (m_bunner_texture && m_bunner_texture->object()->activeInHierarchy()) clickBannerButtonEvent();
}

// The window stays until the server has heard that it was seen.
void PopupWindowBase::OnCancelButton(Ref<SceneObject> /*button*/) {
  // Stops a second tap from sending again while the first waits for its answer.
  if (is_busy || !isOpen()) return;
  is_busy = true;
  ServiceLocator<PopupMgr>::Instance()->PopupExecSend(bind(this, [this] {
    is_busy = false;
    Close();
  }));
}

void PopupWindowBase::OnClosed() {
  WindowBase::OnClosed();
  noticePopupMgr();
}

void PopupWindowBase::DoDestroy() {
  if (const Ref<GameMgr> game = GameMgr::getInstance())
    game->onUserInfoCoinReceiveCallback.removeAll(this);
  clickBannerButtonEvent = {};
  noticePopupMgr();
  WindowBase::DoDestroy();
}

void PopupWindowBase::noticePopupMgr() {
  // A window that closes and is then destroyed comes here twice: the first call swaps false for
  // true and reports, the second finds true and returns.
  if (std::exchange(m_is_notice_popupmgr, true)) return;
  if (const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance()) popups->OnClose();
}

}  // namespace ui
