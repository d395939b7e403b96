#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/gacha_selector.h"
#include "shared/global/date_time.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::gacha {

// The category tabs of the gacha screen.
class GachaKindList : public UI_InOutObject {
 public:
  void Initialize();

 private:
  Ref<common::DynamicList> m_dynamic_list;
  COMPONENT(GachaKindList, UI_InOutObject, BIND(m_dynamic_list));
};

// One category tab: a picture button.
class GachaKindListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  void notifyClick(bool is_click) override;

 private:
  Ref<TextureWidget> buttonTexture;
  COMPONENT(GachaKindListItem, DynamicListItem, BIND(buttonTexture));
};

// The groups of the chosen category.
class GachaLineupList : public UI_InOutObject {
 public:
  void Initialize() { m_dynamic_picker->setItemCount(0); }
  void SetGachaCategory(int32_t idx);

 private:
  Ref<common::DynamicPicker> m_dynamic_picker;
  COMPONENT(GachaLineupList, UI_InOutObject, BIND(m_dynamic_picker));
};

// One group: its banner, one or two draw buttons with the number of cards that they draw, the way
// to its lineup and the time that it is on offer.
class GachaLineupListItem : public common::DynamicPickerItem {
 public:
  // What a press of the gacha's button draws, as far as the holdings go.
  static int32_t GetGachaNum(const proto::GachaInfo& gacha);
  bool IsSalesPeriod() const { return groupTopData && groupTopData->end_time != -1; }

  bool updateItem() override;
  void onFrame() override;

 private:
  void SetDispOneButton(const proto::GachaInfo& gacha, int32_t num, bool is_dravel);
  void SetDispTwoButton(const proto::GachaInfo& left, int32_t left_num,
                        const proto::GachaInfo& right, int32_t right_num, bool is_dravel);
  void SetTimer();
  void SetNoDeadline();
  void showBanner(const std::string& url);
  void draw(const std::optional<proto::GachaInfo>& gacha);
  void openDravelSelectWindow(const proto::GachaInfo& gacha);
  void OnClickLeft() { draw(gachaInfoLeft); }
  void OnClickRight() { draw(gachaInfoRight); }
  void OnClickLineup();
  void onClickBanner();

  Ref<TextureWidget> bannerTexture;
  Ref<SceneObject> buttonOneGroup;
  Ref<common::NumberTipSpriteLong> buttonCenterNum;
  Ref<SceneObject> buttonCenterDravlType;
  Ref<Animation> buttonCenterDravlTypeAnim;
  Ref<SceneObject> buttonTwoGroup;
  Ref<common::NumberTipSpriteLong> buttonLeftNum;
  Ref<common::NumberTipSpriteLong> buttonRightNum;
  Ref<SceneObject> buttonRightDravlType;
  Ref<Animation> buttonRightDravlTypeAnim;
  Ref<SceneObject> lineupBtn;
  // The time-left part of the item; the template arranges it, the code leaves it as it is.
  Ref<SceneObject> infoGroup;
  Ref<Label> infoLabel;

  std::optional<GachaSelector::GroupData> gachaGroupData;
  std::optional<proto::GachaInfo> groupTopData;
  std::optional<proto::GachaInfo> gachaInfoLeft;
  std::optional<proto::GachaInfo> gachaInfoRight;
  DateTime updateTime;
  bool isTimeOut = true;
  COMPONENT(GachaLineupListItem, DynamicPickerItem,
            BIND(bannerTexture, buttonOneGroup, buttonCenterNum, buttonCenterDravlType,
                 buttonCenterDravlTypeAnim, buttonTwoGroup, buttonLeftNum, buttonRightNum,
                 buttonRightDravlType, buttonRightDravlTypeAnim, lineupBtn, infoGroup, infoLabel),
            HANDLERS(OnClickLeft, OnClickRight, OnClickLineup, onClickBanner));
};

}  // namespace ui::gacha
