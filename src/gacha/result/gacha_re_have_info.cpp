#include "gacha/result/gacha_re_have_info.h"

#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"

namespace {

constexpr auto kGachaTexts = StrTable::GACHA;
constexpr int32_t kPointTexts = 30;
constexpr int32_t kHaveTexts = 31;
constexpr int32_t kBelowLimitText = 10;
constexpr int32_t kAtLimitText = 11;

}  // namespace

namespace ui::gacha {

REGISTER_COMPONENT(GachaRe_HaveInfo);

void GachaRe_HaveInfo::SetPayType(PAY_TYPE pay_type, int32_t pay_typeid) {
  m_pay_type = pay_type;
  m_pay_typeid = pay_typeid;
}

void GachaRe_HaveInfo::SetDispHaveType(bool is_card, bool is_sphere, bool is_buddy) {
  m_have_type_list.clear();
  if (is_card) m_have_type_list.push_back(HAVE_TYPE::CARD);
  if (is_sphere) m_have_type_list.push_back(HAVE_TYPE::SPHERE);
  if (is_buddy) m_have_type_list.push_back(HAVE_TYPE::BUDDY);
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
      num = user.coin + user.coin_free;
      break;
    case PAY_TYPE::SECURE_COIN:
      name = StrTable::format(kGachaTexts, kPointTexts, 2);
      num = user.coin;
      break;
    case PAY_TYPE::ITEM:
      if (const auto row = ItemDataContainer::Instance()->getItemCsvData(m_pay_typeid))
        name = row->name;
      num = itemCache().GetHaveItemNumFromID(m_pay_typeid);
      break;
    default: return;
  }
  m_gachapoint_name_lbl->set_text(name);
  m_gachapoint_num_lbl->set_text(std::to_string(num));
}

void GachaRe_HaveInfo::UpdateDisp(const proto::UserInfo& user_info) {
  SetGachaPoint(user_info);
  for (size_t i = 0; i < m_have_objs.size(); ++i) {
    const bool is_shown = i < m_have_type_list.size();
    m_have_objs[i]->setActive(is_shown);
    if (!is_shown) continue;
    const HAVE_TYPE type = m_have_type_list[i];
    const auto [count, limit] =
        type == HAVE_TYPE::CARD     ? std::pair(user_info.card_num, user_info.card_max)
        : type == HAVE_TYPE::SPHERE ? std::pair(user_info.sphr_num, user_info.sphr_max)
                                    : std::pair(user_info.buddy_num, user_info.buddy_max);
    m_have_name_lbls.at(i)->set_text(StrTable::format(kGachaTexts, kHaveTexts, toInt(type)));
    m_have_num_lbls.at(i)->set_text(StrTable::format(
        kGachaTexts, kHaveTexts, count < limit ? kBelowLimitText : kAtLimitText, count, limit));
  }
}

}  // namespace ui::gacha
