#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/offer.h"
#include "net/api/records/user.h"
#include "shared/singleton/ozm_component.h"

namespace ui::gacha {

// Beside the result of a draw: what is left of its currency, and how full each box that the draw
// filled now is. It follows every later change of the user record while it lives.
class GachaRe_HaveInfo : public OZMComponent {
 public:
  enum class HAVE_TYPE { CARD, SPHERE, BUDDY };

  struct GACHAPOINT_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> name_lbl;
    Ref<Label> num_lbl;
    FIELDS(obj, name_lbl, num_lbl);
  };
  struct HAVE_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> name_lbl;
    Ref<Label> num_lbl;
    FIELDS(obj, name_lbl, num_lbl);
  };

  void SetDispHaveType(bool is_card, bool is_sphere, bool is_buddy);
  // Keeps the payment for the later updates.
  void UpdateDisp(const proto::UserInfo& user_info, PAY_TYPE pay_type, int32_t pay_typeid);
  void UpdateDisp(const proto::UserInfo& user_info);
  void SetGachaPoint(const proto::UserInfo& user_info);
  // A type outside the three leaves the row as it is.
  static void SetHaveGrp(const HAVE_GROUP& have_grp, HAVE_TYPE have_type,
                         const proto::UserInfo& user_info);

  void onCreate() override;
  void onDestroyed() override;

 private:
  static constexpr size_t kHaveGroupCount = 3;

  void OnUpdateUserInfo(const Ptr<proto::UserInfo>& user_info);

  GACHAPOINT_GROUP m_gachapoint_grp;
  // The template supplies the real rows.
  std::vector<HAVE_GROUP> m_have_grps = std::vector<HAVE_GROUP>(kHaveGroupCount);
  PAY_TYPE m_pay_type{};
  int32_t m_pay_typeid = 0;
  std::vector<HAVE_TYPE> m_have_type_list;
  COMPONENT(GachaRe_HaveInfo, OZMComponent, BIND(m_gachapoint_grp, m_have_grps));
};

}  // namespace ui::gacha
