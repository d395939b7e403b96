#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/sliding/ui_in_out.h"

// The sub story select screen: the sections of the first character of the sub story list, then the
// stories of a section, from which the chosen one starts.
class StSubSl : public TSceneBaseBehaviourSingleton<StSubSl> {
 public:
  // The list shown, named after where the back control returns to.
  NAMED_ENUM(State, int32_t, ReturnHome, ReturnMain, ReturnChrList, ReturnSub, ExploreEnter);

  State retbtn = State::ReturnHome;

  Ref<ui::common::DynamicPicker> sectionPicker() const { return sChrList; }
  Ref<ui::common::DynamicPicker> characterPicker() const { return sMainList; }

  void SetSubStory_Main();
  void SubStoryMainPanelClick();
  void SetSubStory_ChrList();
  void SubStoryChrPanelSelect();
  void SubStoryChrPanelClick();
  void SetSubStory_Sub();

  void notifyBack() override { returnBtnClick(); }
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  void returnBtnClick();
  void startBtnClick();
  void backBtnSprite(bool back);
  void SetChrBack(int32_t pict_id);
  void SetImage(int32_t pictID);
  void onCreate2DLoading(Ref<SceneObject> obj);
  void OnLoad();
  void OnLoadEnd();
  void SetButtonMessage();
  void SetInOutAnim();
  void SetDynamicList();
  // Empties a list and fills it again, so that its items read the selection afresh.
  static void refill(ui::common::DynamicPicker& list, int32_t count, int32_t index);

  Ref<SceneObject> StSubSlChrList;
  Ref<SceneObject> StSubSlMainList;
  Ref<SceneObject> StSubSlSubList;
  Ref<SceneObject> StSubSlChr;
  Ref<SceneObject> btn_StSubSlHomeBtn;
  Ref<SceneObject> btn_StSubSlSideBtn;
  Ref<ui::common::DynamicPicker> sChrList;
  Ref<ui::common::DynamicPicker> sMainList;
  Ref<ui::common::DynamicPicker> sSubList;
  Ref<UI_InOut> inout_chrList;
  Ref<UI_InOut> inout_main;
  Ref<UI_InOut> inout_sub;
  Ref<UI_InOut> inout_chr;
  Ref<UI_InOut> inout_btn_homeBtn;
  Ref<UI_InOut> inout_btn_sideBtn;
  Ref<Sprite> btn_back;
  Ref<SceneObject> link_chr60;
  Ref<SceneObject> link_chr10;
  Ref<ui::common::PictImage> m_card_icon;
  bool m_load_card_icon = false;
  Ref<SceneObject> m_loadlink;
  Ref<SceneObject> m_load;
  bool m_load_obj = false;
  bool m_load_active = false;
  int32_t m_current_pict_id = 0;
  bool reading = false;
  COMPONENT(StSubSl, SceneBaseBehaviour,
            BIND(StSubSlChrList, StSubSlMainList, StSubSlSubList, StSubSlChr, btn_StSubSlHomeBtn,
                 btn_StSubSlSideBtn, link_chr60, link_chr10, m_loadlink),
            HANDLERS(returnBtnClick, startBtnClick));
};

namespace ui::story {

// A character of the sub story list; the screen fills this list but shows the first character's
// sections.
class StSubSl_MainListItem : public common::DynamicPickerItem {
 public:
  void onCreate() override;
  bool updateItem() override;
  void notifySelect(bool selected) override;
  void notifyClick(bool hit) override;

 private:
  void PanelSelect();

  Ref<StSubSl> m_instance;
  Ref<Sprite> btnBase;
  Ref<Label> labelText;
  Ref<SceneObject> New_icon;
  Ref<SceneObject> Clear_icon;
  std::array<std::string_view, 2> panelList{"ListBase11_00", "ListBase11_01"};
  Ref<common::DynamicPicker> sMainList;
  COMPONENT(StSubSl_MainListItem, DynamicPickerItem, BIND(New_icon, Clear_icon));
};

}  // namespace ui::story
