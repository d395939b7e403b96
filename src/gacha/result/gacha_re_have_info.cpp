/*
 * Redraws a currency line and up to three box rows from a user record, both on request and
 * whenever the game manager announces a new one. `SetDispHaveType` and the longer `UpdateDisp`
 * store what to show, and the event handler reuses those choices. `SetDispHaveType` draws nothing
 * itself, so it has to come before the `UpdateDisp` that should show its rows.
 */
#include "gacha/result/gacha_re_have_info.h"

#include "app/session/game_mgr.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"

namespace {

constexpr auto kGachaTexts = StrTable::GACHA;
constexpr int32_t kPointTexts = 30;
// Indexed by the number of the `HAVE_TYPE`, so the order of that enum must match the order of
// these texts.
constexpr int32_t kHaveTexts = 31;
// The count against its limit, in red once the limit is reached.
constexpr int32_t kCountTexts = 50;
constexpr int32_t kBelowLimitText = 10;
constexpr int32_t kAtLimitText = 11;

}  // namespace

namespace ui::gacha {

REGISTER_COMPONENT(GachaRe_HaveInfo);

void GachaRe_HaveInfo::onCreate() {
  GameMgr& game = gameMgr();
  game.onUserInfoReceiveCallback += bind(this, &GachaRe_HaveInfo::OnUpdateUserInfo);
  game.onUserInfoCoinReceiveCallback += bind(this, &GachaRe_HaveInfo::OnUpdateUserInfo);
}

void GachaRe_HaveInfo::onDestroyed() {
  // The manager is looked up and tested here, as it may already be gone when this component is
  // destroyed.
  if (const Ref<GameMgr> game = GameMgr::getInstance()) {
    game->onUserInfoReceiveCallback.removeAll(this);
    game->onUserInfoCoinReceiveCallback.removeAll(this);
  }
  OZMComponent::onDestroyed();
}

void GachaRe_HaveInfo::OnUpdateUserInfo(const Ptr<proto::UserInfo>& user_info) {
  if (user_info) UpdateDisp(*user_info);
}

void GachaRe_HaveInfo::SetDispHaveType(bool is_card, bool is_sphere, bool is_buddy) {
  // Emptied first, so a second call replaces the choice. Cards come before spheres and spheres
  // before buddies, whichever are chosen.
  m_have_type_list.clear();
  if (is_card) m_have_type_list.push_back(HAVE_TYPE::CARD);
  if (is_sphere) m_have_type_list.push_back(HAVE_TYPE::SPHERE);
  if (is_buddy) m_have_type_list.push_back(HAVE_TYPE::BUDDY);
}

void GachaRe_HaveInfo::UpdateDisp(const proto::UserInfo& user_info, PAY_TYPE pay_type,
                                  int32_t pay_typeid) {
  m_pay_type = pay_type;
  m_pay_typeid = pay_typeid;
  UpdateDisp(user_info);
}

void GachaRe_HaveInfo::SetGachaPoint(const proto::UserInfo& user) {
  std::string name;
  int32_t num = 0;
  switch (m_pay_type) {
    case PAY_TYPE::FP:
      name = StrTable::format(kGachaTexts, kPointTexts, 0);
      num = user.fp;
      break;
    case PAY_TYPE::COIN:
      name = StrTable::format(kGachaTexts, kPointTexts, 1);
      // With a `coin` of 30 and a `coin_free` of 20 this shows 50, while `SECURE_COIN` below shows
      // 30.
      num = user.coin + user.coin_free;
      break;
    case PAY_TYPE::SECURE_COIN:
      name = StrTable::format(kGachaTexts, kPointTexts, 2);
      num = user.coin;
      break;
    case PAY_TYPE::ITEM:
      // An item without a row shows an empty name, but its count is still set.
      if (const auto row = ItemDataContainer::Instance()->getItemCsvData(m_pay_typeid))
        name = row->name;
      num = itemCache().GetHaveItemNumFromID(m_pay_typeid);
      break;
    // Leaves before the labels are touched, so they keep their earlier text.
    default: return;
  }
  m_gachapoint_grp.name_lbl->set_text(name);
  m_gachapoint_grp.num_lbl->set_text(std::to_string(num));
}

void GachaRe_HaveInfo::SetHaveGrp(const HAVE_GROUP& have_grp, HAVE_TYPE have_type,
                                  const proto::UserInfo& user_info) {
  std::pair<int32_t, int32_t> held;
  switch (have_type) {
    case HAVE_TYPE::CARD: held = {user_info.card_num, user_info.card_max}; break;
    case HAVE_TYPE::SPHERE: held = {user_info.sphr_num, user_info.sphr_max}; break;
    case HAVE_TYPE::BUDDY: held = {user_info.buddy_num, user_info.buddy_max}; break;
    default: return;
  }
  const auto [count, limit] = held;
  have_grp.name_lbl->set_text(StrTable::format(kGachaTexts, kHaveTexts, toInt(have_type)));
  // A count equal to the limit already takes the second text: 99 of 100 picks 10, and 100 of 100
  // picks 11.
  have_grp.num_lbl->set_text(StrTable::format(StrTable::CARD_FUSION, kCountTexts,
                                              count < limit ? kBelowLimitText : kAtLimitText, count,
                                              limit));
}

void GachaRe_HaveInfo::UpdateDisp(const proto::UserInfo& user_info) {
  SetGachaPoint(user_info);
  // Rows fill from the top without gaps: with spheres and buddies chosen, row 0 shows spheres, row
  // 1 buddies, and row 2 is hidden.
  for (size_t i = 0; i < m_have_grps.size(); ++i) {
    const bool is_shown = i < m_have_type_list.size();
    m_have_grps[i].obj->setActive(is_shown);
    if (is_shown) SetHaveGrp(m_have_grps[i], m_have_type_list[i], user_info);
  }
}

}  // namespace ui::gacha
