#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/offer.h"
#include "net/api/records/user.h"
#include "shared/singleton/ozm_component.h"

namespace ui::gacha {

// Beside the result of a draw: what is left of its currency, and how full each box that the draw
// filled now is.
class GachaRe_HaveInfo : public OZMComponent {
 public:
  enum class HAVE_TYPE { CARD, SPHERE, BUDDY };

  void SetPayType(PAY_TYPE pay_type, int32_t pay_typeid);
  void SetDispHaveType(bool is_card, bool is_sphere, bool is_buddy);
  void UpdateDisp(const proto::UserInfo& user_info);

 private:
  void SetGachaPoint(const proto::UserInfo& user_info);

  Ref<SceneObject> m_gachapoint_obj;
  Ref<Label> m_gachapoint_name_lbl;
  Ref<Label> m_gachapoint_num_lbl;
  std::vector<Ref<SceneObject>> m_have_objs;
  std::vector<Ref<Label>> m_have_name_lbls;
  std::vector<Ref<Label>> m_have_num_lbls;
  PAY_TYPE m_pay_type{};
  int32_t m_pay_typeid = 0;
  std::vector<HAVE_TYPE> m_have_type_list;
  COMPONENT(GachaRe_HaveInfo, OZMComponent,
            BIND(m_gachapoint_obj, m_gachapoint_name_lbl, m_gachapoint_num_lbl, m_have_objs,
                 m_have_name_lbls, m_have_num_lbls));
};

}  // namespace ui::gacha
