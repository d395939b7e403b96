#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/envelope.h"
#include "net/api/shop/avatar.h"
#include "shared/masterdata/costume_table.h"
#include "shared/singleton/singleton.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// The large preview of the chosen costume.
class CmnModelChangeTex : public UI_InOutObject {
 public:
  void setImage(int32_t model, DRAVEL_TYPE type);

 private:
  Ref<common::ModelChangeImage> m_change_model_img;
  COMPONENT(CmnModelChangeTex, UI_InOutObject, BIND(m_change_model_img));
};

// Lets the player choose a commander type's costume. Entry 0 is the standard look. The close button
// saves the choice; the back key does not.
class CmnModelChangeWindow : public TPlacedSingleton<CmnModelChangeWindow, CmnWindowBase> {
 public:
  // Asks the server for the owned costumes, and opens with its reply.
  void open(DRAVEL_TYPE dravel_type);
  // Opens on the costumes of a list reply, which it keeps while open.
  void onCostumeShow(const Ptr<proto::CostumeShowReceiveData>& reply,
                     const proto::CommonReceiveData& cmndata);
  void notifySelectModel(int32_t index);

  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }
  void set_dravel_type(DRAVEL_TYPE dravel_type) { m_dravel_type = dravel_type; }
  int32_t select_idx() const { return m_select_idx; }
  // Nothing for the standard look, and for a costume that the table lacks.
  Ptr<const CostumeCsvData> geCostumeData(int32_t index) const;
  std::string nameOf(int32_t index) const;
  int32_t modelOf(int32_t index) const;

  void onCloseButton() { Close(); }

 private:
  std::string_view InAnimationName() const override { return "Cmn_ModelChange_Pop_In_00"; }
  std::string_view OutAnimationName() const override { return "Cmn_ModelChange_Pop_Out_00"; }
  bool DoInitialize() override;
  void DoClose() override;
  // Empty before the first reply.
  const std::vector<int32_t>& costumeIds() const;

  Ref<Label> m_title_text;
  Ref<common::DynamicList> m_model_list;
  Ref<CmnModelChangeTex> m_select_model_tex;
  Ptr<proto::CostumeShowReceiveData> m_show_data;
  DRAVEL_TYPE m_dravel_type{};
  int32_t m_first_select_idx = 0;
  int32_t m_select_idx = -1;
  COMPONENT(CmnModelChangeWindow, CmnWindowBase,
            BIND(m_title_text, m_model_list, m_select_model_tex), HANDLERS(onCloseButton));
};

// One entry of that window's list.
class CmnModelChangeItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  void notifyClick(bool hit) override;

  void onCreate() override;
  // The mark follows the window's choice.
  void onFrame() override;

 private:
  Ref<CmnModelChangeWindow> m_master;
  Ref<common::ModelChangeImage> m_change_model_image;
  // Shows the common picture "select" over the chosen entry.
  Ref<TextureWidget> m_select_icon;
  COMPONENT(CmnModelChangeItem, DynamicListItem,
            BIND(m_master, m_change_model_image, m_select_icon));
};

}  // namespace ui::cmn
