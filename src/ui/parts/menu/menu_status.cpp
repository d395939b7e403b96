/*
 * Fills the menu's status panel with level, experience, AP, BP and crystals, and the popup that
 * tells when AP and BP will be full. Values arrive in two ways: SetParam takes a whole user
 * record, while the callbacks registered in onCreate bring single changes of points, times and
 * coins. AP and BP are read from their timers, never from the user record. The panel passes AP and
 * BP changes on to the popup, which then reads the timers again for itself. SetParam may run
 * before onCreate, so onCreate must not blank bars that are already filled.
 */
#include "ui/parts/menu/menu_status.h"

#include "app/input/input_mgr.h"
#include "app/session/game_mgr.h"
#include "engine/widgets/label.h"
#include "home/points/point_timer.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace menu {

REGISTER_COMPONENT(Menu_Status);
REGISTER_COMPONENT(Menu_StatusInfoPopup);

namespace {

constexpr int32_t kStatusTexts = 100;
constexpr int32_t kApIcons = 3;
enum StatusText { kExpNeeded = 0, kFull = 10, kFullAt = 11, kOverMaximum = 20 };

PointTimer& apTimer() { return *ServiceLocator<APTimer>::Instance(); }

PointTimer& bpTimer() { return *ServiceLocator<BPTimer>::Instance(); }

std::string recoveryText(const PointTimer& timer) {
  // Above the maximum counts as full too: 12 of 10 gives the kFull text, 9 of 10 the date and
  // time.
  if (timer.mp_now() >= timer.mp_max())
    return StrTable::format(StrTable::MENU, kStatusTexts, kFull);
  const DateTime full = timer.max_time();
  return StrTable::format(StrTable::MENU, kStatusTexts, kFullAt, full.Month(), full.Day(),
                          full.Hour(), full.Minute(), full.Second());
}

void fill(ui::common::SpriteBar& bar, int64_t now, int64_t max) {
  // The bar may have been hidden by hideBarsOrCatchUp, so its first value also brings it up.
  bar.object()->setActive(true);
  if (!bar.initialized() && !bar.initialize()) return;
  // The bar stops at full: 30 of 100 gives 0.3, 120 of 100 gives 1. A maximum of zero gives an
  // empty bar instead of a division by zero.
  bar.setValue(max > 0 ? static_cast<float>(std::min(now, max)) / static_cast<float>(max) : 0);
}

void showCountdown(Label& label, int32_t min, int32_t sec, bool is_shown) {
  // Only the seconds are padded, so 5 and 7 read 5:07. The text is kept current even while the
  // label is disabled.
  label.set_text(fmt::format("{}:{:02}", min, sec));
  label.set_enabled(is_shown);
}

}  // namespace

void Menu_StatusInfoPopup::SetParam(const proto::UserInfo& user_info) {
  whileShown([&] {
    m_exp_label->set_text(
        StrTable::format(StrTable::MENU, kStatusTexts, kExpNeeded, user_info.next_lv_exp));
    SetAP();
    SetBP();
  });
}

void Menu_StatusInfoPopup::UpdateAP() {
  whileShown([this] { SetAP(); });
}

void Menu_StatusInfoPopup::UpdateBP() {
  whileShown([this] { SetBP(); });
}

// A line without its timer keeps what it showed.
void Menu_StatusInfoPopup::SetAP() {
  if (const Ref<APTimer> timer = ServiceLocator<APTimer>::getInstance())
    m_ap_label->set_text(recoveryText(*timer));
}

void Menu_StatusInfoPopup::SetBP() {
  if (const Ref<BPTimer> timer = ServiceLocator<BPTimer>::getInstance())
    m_bp_label->set_text(recoveryText(*timer));
}

// Shows the popup just long enough to change its labels, then hides it again unless the player has
// it open. The change runs before this returns, so callers may capture their locals by reference.
void Menu_StatusInfoPopup::whileShown(const std::function<void()>& change) {
  m_popup->Show();
  change();
  if (!m_popup->is_open) m_popup->Hide();
}

void Menu_StatusInfoPopup::onFrame() {
  if (!m_popup->is_open) return;
  // The popup lasts only as long as the touch that opened it.
  if (inputMgr().isNotInput()) return m_popup->Close();

  const float finger = inputMgr().getLastPos().x;
  // The popup sits to the left of the finger by the base's x scale. With a scale of 300, a finger
  // at 500 puts it at 200; a finger at 200 would give -100, so it stays at 200.
  const float left = finger - m_base_trans->localScale().x;
  Vec3 position = m_popup->object()->localPosition();
  position.x = left < 0 ? finger : left;
  m_popup->object()->set_localPosition(position);
}

namespace {
using SetPoints = void (Menu_Status::*)(int32_t, int32_t);
// SetAP and SetBP each have an overload without arguments, and the parameter type here picks the
// one that takes the points and their maximum.
constexpr SetPoints kSetPoints(SetPoints method) { return method; }
}  // namespace

void Menu_Status::onCreate() {
  apTimer().me_update_callback += bind(this, kSetPoints(&Menu_Status::SetAP));
  apTimer().me_time_update_callback += bind(this, &Menu_Status::SetAPTime);
  bpTimer().me_update_callback += bind(this, kSetPoints(&Menu_Status::SetBP));
  bpTimer().me_time_update_callback += bind(this, &Menu_Status::SetBPTime);
  if (const Ref<GameMgr> session = GameMgr::getInstance()) {
    session->onUserInfoReceiveCallback += bind(this, &Menu_Status::OnUserInfoCoinReceive);
    session->onUserInfoCoinReceiveCallback += bind(this, &Menu_Status::OnUserInfoCoinReceive);
  }
  hideBarsOrCatchUp();
  UI_InOutObject::onCreate();
}

// The menu may fill the panel while it is still hidden, before it listens to the timers. The bars
// then keep their values, and what the timers counted meanwhile is shown now.
void Menu_Status::hideBarsOrCatchUp() {
  // A bar is initialized when fill first draws it, so this tells that values came before onCreate.
  // Experience is not set again, as no timer changes it.
  if (m_exp_bar->initialized() || m_bp_bar->initialized()) {
    SetAP();
    SetBP();
    return;
  }
  m_exp_bar->object()->setActive(false);
  m_bp_bar->object()->setActive(false);
}

void Menu_Status::SetParam(const Ptr<proto::UserInfo>& user_info) {
  m_lv_num->updateNumber(user_info->lv);
  // The record holds what is still needed for the next level, so the bar's maximum is the sum: 30
  // gained with 70 to go is 30 of 100.
  SetEXP(user_info->now_lv_exp, user_info->now_lv_exp + user_info->next_lv_exp);
  SetAP();
  SetBP();
  OnUserInfoCoinReceive(user_info);
  m_info_popup->SetParam(*user_info);
}

void Menu_Status::SetAP() {
  SetAP(apTimer().mp_now(), apTimer().mp_max());
  SetAPTime(apTimer().mp_min(), apTimer().mp_sec());
}

void Menu_Status::SetBP() {
  SetBP(bpTimer().mp_now(), bpTimer().mp_max());
  SetBPTime(bpTimer().mp_min(), bpTimer().mp_sec());
}

void Menu_Status::SetEXP(int32_t now, int32_t max) { fill(*m_exp_bar, now, max); }

// Every icon takes the picture family of the first one.
void Menu_Status::SetAP(int32_t now, int32_t max) {
  if (m_ap_icon.empty()) return m_info_popup->UpdateAP();
  const std::string& first = m_ap_icon[0]->spriteName();
  // Drops the two-digit ending that the loop writes anew. This is a copy, so changing the first
  // icon's sprite does not disturb it.
  const std::string family = first.substr(0, first.size() < 2 ? 0 : first.size() - 2);
  // With 2 of 3 points the icons end in 01, 01 and 00; with 5 of 3 all three end in 01.
  const int32_t shown = std::min(now, max);
  const int32_t icons = std::min<int32_t>(kApIcons, static_cast<int32_t>(std::ssize(m_ap_icon)));
  for (int32_t i = 0; i < icons; ++i)
    m_ap_icon[i]->set_spriteName(fmt::format("{}{:02}", family, i < shown ? 1 : 0));
  m_info_popup->UpdateAP();
}

// A timer learns when it will be full only after it has reported its points.
void Menu_Status::SetAPTime(int32_t min, int32_t sec) {
  // Above the maximum the full timer still shows, at 0:00.
  showCountdown(*m_ap_time_label, min, sec, apTimer().mp_now() != apTimer().mp_max());
  m_info_popup->UpdateAP();
}

void Menu_Status::SetBP(int32_t now, int32_t max) {
  m_bp_now_label->set_text(now > max
                               ? StrTable::format(StrTable::MENU, kStatusTexts, kOverMaximum, now)
                               : std::to_string(now));
  m_bp_max_label->set_text(std::to_string(max));
  fill(*m_bp_bar, now, max);
  m_info_popup->UpdateBP();
}

void Menu_Status::SetBPTime(int32_t min, int32_t sec) {
  // Unlike the AP countdown, this one is hidden above the maximum as well.
  showCountdown(*m_bp_time_label, min, sec, bpTimer().mp_now() < bpTimer().mp_max());
  m_info_popup->UpdateBP();
}

void Menu_Status::OnUserInfoCoinReceive(const Ptr<proto::UserInfo>& info) {
  // Widening the first count makes the addition 64-bit, so two large counts do not overflow.
  // Without a record the label keeps its number.
  if (info) m_crystal_label->set_text(std::to_string(int64_t{info->coin} + info->coin_free));
}

void Menu_Status::SetRookie() { m_rookie_obj->setActive(gameMgr().isRookie()); }

void Menu_Status::OnPressPopupOpen() {
  if (!m_info_popup->popup()->is_open) m_info_popup->popup()->Open();
}

// Each tap while the window is still being made asks for one more; only the first to arrive is
// kept. The wall comes down with every arrival, even after the panel has gone.
void Menu_Status::OnClickRookie() {
  if (!gameMgr().isRookie()) return;
  if (m_rookie_info_window) return m_rookie_info_window->open();
  // The wall goes up before the request, so that the arrival always finds it there to clear.
  ScreenEffectMgr::Instance()->createWall();
  const Ref<Menu_Status> self = this;
  UIMgr::create2DAsync("Rookie_InfoWindow", {Global::ANCHOR::C, Global::LAYER::N},
                       [self](Ref<SceneObject> obj) {
                         if (const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance())
                           effects->clearCreateWall();
                         if (!obj) return;
                         const Ref<RookieInfoWindow> window = obj->getComponent<RookieInfoWindow>();
                         // The panel is tested before its member is read. A window that comes too
                         // late or second is destroyed, or it would stay with no owner.
                         if (!self || self->m_rookie_info_window || !window) return destroy(obj);
                         self->m_rookie_info_window = window;
                         window->open();
                       });
}

void Menu_Status::onDestroyed() {
  // The window was made under a screen anchor, not under this panel, so it has to be destroyed
  // separately.
  if (m_rookie_info_window) destroy(m_rookie_info_window->object());
  UI_InOutObject::onDestroyed();
}

}  // namespace menu
