/*
 * Wraps one character's scene object, either instantiated from a template or taken over as a
 * finished body, and puts a ModelControlBase on it. The setup calls first choose the battle or
 * explore events, then load the listed attachments, and last adjust nodes or effects and call
 * back. Initialize() has to succeed first: without a control, a setup call only calls back at
 * once.
 */
#include "models/chara_model.h"

#include "assets/file_loader.h"
#include "engine/templates/template.h"
#include "fx/game/effect_mgr.h"
#include "models/body/chr_equip_controller.h"
#include "models/looks/outline_controls.h"
#include "models/model_node_list.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_control_base.h"

namespace battle {
namespace {

constexpr std::string_view kTemplateSuffix = "_pack";
// These bodies act as their commander does; every other has actions of its own.
constexpr std::array kStandardBodies{0, 101, 102, 201, 202};

}  // namespace

bool CharaModel::Initialize(const Ptr<Template>& obj) {
  if (!obj) return false;
  m_model = obj->instantiate();
  const std::string& name = obj->name();
  // Cuts five characters off the end without looking at what they are: "abc_pack" gives "abc". The
  // min keeps a shorter name from wrapping the subtraction and gives an empty one.
  return addControl(name.substr(0, name.size() - std::min(name.size(), kTemplateSuffix.size())));
}

bool CharaModel::Initialize(Ref<SceneObject> model, DRAVEL_TYPE dravel_type, int32_t model_type) {
  if (!model) return false;
  const chr::ModelType body(model_type);
  const bool is_standard = std::ranges::count(kStandardBodies, model_type) > 0;
  m_model = model;
  m_model->set_name(fmt::format("mdl_{}_000", body.digits()));
  // A standard body gets its tag from the commander's type, so type 3 gives "pl_003"; another body
  // uses its own key. The object's name is set above because addControl() is given it.
  m_model->addComponent<ModelCmnData>()->SetActionTag(
      is_standard ? fmt::format("pl_{:03}", toInt(dravel_type)) : body.key());
  if (!addControl(m_model->name())) return false;

  m_dravel_type = dravel_type;
  m_chr_model = m_model->getComponentInChildren<chr::ChrModel>();
  m_chr_equip = m_model->getComponentInChildren<chr::ChrEquipController>();
  if (m_chr_model) m_chr_model->set_model_type(model_type);
  return true;
}

// On failure the model is destroyed, even a body that was passed in, so the caller of Initialize()
// must not use or destroy that body afterwards.
bool CharaModel::addControl(std::string_view model_name) {
  m_control = m_model->getOrAddComponent<ModelControlBase>();
  if (m_control->initialize(model_name)) return true;
  Release();
  return false;
}

// Empty without a ModelCmnData. Only the overload for finished bodies adds one here; a template
// has to bring its own.
std::string CharaModel::action_tag() const {
  const Ref<ModelCmnData> data = m_model ? m_model->getComponent<ModelCmnData>() : nullptr;
  return data ? data->action_tag() : "";
}

void CharaModel::BattleSetup(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                             Action end_callback) {
  if (!m_control) return end_callback();
  m_control->SetBattleEvent(member_type, action_tag());
  const auto finish = [this, member_type, dravel_type, end_callback] {
    const bool is_user =
        member_type >= BATTLE5_MEMBER_TYPE::USER1 && member_type <= BATTLE5_MEMBER_TYPE::USER4;
    // A commander only has a node hidden. The idle effect is for user members without a commander
    // type, and its number is one below the member's value, so 3 ends the name in 02.
    if (dravel_type != DRAVEL_TYPE::NULL_) {
      hideNode("s_051");
    } else if (is_user && m_model) {
      EffectMgr::Instance()->create3D(
          fmt::format("ef_Btl_3D_Avt450Idle00_{:02}", toInt(member_type) - 1), m_model);
    }
    end_callback();
  };
  LoadAttachItem(SettingType::Battle, bind(this, finish));
}

void CharaModel::ExploreSetup(int32_t costume_id, Action end_callback) {
  if (!m_control) return end_callback();
  m_control->SetExploreEvent();
  const auto finish = [this, costume_id, end_callback] {
    if (m_dravel_type == DRAVEL_TYPE::SINGER && costume_id == 0) hideNode("s_050");
    end_callback();
  };
  LoadAttachItem(SettingType::Explore, bind(this, finish));
}

void CharaModel::LoadAttachItem(SettingType type, Action end_callback) {
  const Ref<ModelAttachData> data = m_model ? m_model->getComponent<ModelAttachData>() : nullptr;
  if (!data || data->attach_list.empty()) return end_callback();

  // Shared by the load callbacks, which can outlive this call. It starts at the full count, so an
  // item that finishes at once cannot bring it to zero while others are still to be requested.
  const auto pending = makePtr<size_t>(data->attach_list.size());
  // Goes over a copy, so the loop holds if a callback changes the list.
  for (const ModelAttachData::Info& info : std::vector(data->attach_list)) {
    const auto on_loaded = [this, type, info, pending, end_callback](Ptr<Template> item) {
      // A failed item arrives as null and is not attached, but it still counts below; otherwise
      // one missing file would keep the caller waiting for good.
      attachItem(item, info.attach_name,
                 type == SettingType::Explore ? info.explore_active : info.is_active);
      if (--*pending > 0) return;
      // Done once, after the last item and before the caller hears.
      if (m_control) m_control->modelAnimation()->UpdateNodeList();
      end_callback();
    };
    // A request that was refused is counted here as a failed load.
    if (!fileLoader().loadAsync<Template>(data->load_path() + info.model_name,
                                          bind(this, on_loaded)))
      on_loaded(nullptr);
  }
}

void CharaModel::attachItem(const Ptr<Template>& item, std::string_view node, bool is_active) {
  if (!item || !m_control) return;
  const Ref<SceneObject> instance = item->instantiate();
  destroy(Ref<Component>(instance->getComponent<ToonOutlineControl>()));
  m_control->attach_control()->AddAttach(node, instance, is_active);
}

void CharaModel::hideNode(std::string_view name) {
  if (!m_model) return;
  const Ref<SceneObject> node =
      findActiveNode(m_model, [name](const std::string& each) { return each == name; });
  if (node) node->setActive(false);
}

}  // namespace battle
