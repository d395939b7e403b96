#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/quest/event_page.h"
#include "shared/global/scene_id.h"
#include "ui/lists/banner_list.h"
#include "ui/lists/label_clip.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

// The event points that the page counts: an item each, with the number that the player holds.
class EventPagePoint : public UI_InOutObject {
 public:
  static constexpr int32_t POINT_KIND_NUM = 4;

  class Point : public Component {
   public:
    void Initialize(int32_t item_id);
    void Hide() { mainObj()->setActive(false); }
    Ref<SceneObject> mainObj() const { return object(); }
    int32_t itemId() const { return m_item_id; }

   private:
    Ref<Label> numLabel;
    Ref<SceneObject> linkItem10_01;
    Ref<ui::common::ItemIcon10_01> itemIcon;
    int32_t m_item_id = 0;
    COMPONENT(Point, Component, BIND(numLabel, linkItem10_01));
  };

  void Initialize();
  // Nothing for a point that is not shown.
  void OpenItemInfo(int32_t point_idx);

 private:
  void OnClickPoint01() { OpenItemInfo(0); }
  void OnClickPoint02() { OpenItemInfo(1); }
  void OnClickPoint03() { OpenItemInfo(2); }
  void OnClickPoint04() { OpenItemInfo(3); }

  std::vector<Ref<Point>> point;
  LazyWindow<GachaLineupItemInfoWindow> itemInfoWindow{"Gacha_WindowInfo"};
  COMPONENT(EventPagePoint, UI_InOutObject, BIND(point),
            HANDLERS(OnClickPoint01, OnClickPoint02, OnClickPoint03, OnClickPoint04));
};

// What is new in the event, as the server writes it.
class EventPageInfoText : public UI_InOutObject {
 public:
  void Initialize();

 private:
  Ref<ui::common::LabelClip> labelClip;
  COMPONENT(EventPageInfoText, UI_InOutObject, BIND(labelClip));
};

// The event's own banners.
class EventPageBanner : public UI_InOutObject {
 public:
  void Initialize();
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;

 private:
  Ref<ui::common::BannerList> bannerList;
  COMPONENT(EventPageBanner, UI_InOutObject, BIND(bannerList));
};

// Up to four buttons that lead to the event's features; fewer are set out from the left.
class EventPageFunctionBtn : public UI_InOutObject {
 public:
  static constexpr int32_t BTN_NUM = 4;

  class FunctionBtn : public Component {
   public:
    // Leaves the button as active as it was.
    void SetBtn(const proto::EventButtonInfo& info);
    void SetBtnTex(int32_t pict_id);
    void SetBtnPop(EVENT_BUTTON_TYPE type, bool is_new);
    void SetBtnPosition(float x);
    void SetClickCommand(std::string command) { clickCommand = std::move(command); }
    void Hide() { mainObj()->setActive(false); }
    bool active() const { return mainObj()->activeSelf(); }
    void OnClick();
    Ref<SceneObject> mainObj() const { return object(); }
    const Ref<Sprite>& sprite() const { return btnSprite; }

   private:
    Ref<Sprite> btnSprite;
    Ref<SceneObject> popNew;
    Ref<SceneObject> popNum;
    Ref<Label> popNumLabel;
    std::string clickCommand;
    COMPONENT(FunctionBtn, Component, BIND(btnSprite, popNew, popNum, popNumLabel));
  };

  // The x of each shown button, by how many are shown (1 to 3) and its place among them.
  static float positionOf(int32_t shown, int32_t place);

  void Initialize();
  const std::vector<Ref<FunctionBtn>>& buttons() const { return functionBtn; }

 private:
  void OnClickFunction01() { functionBtn.at(0)->OnClick(); }
  void OnClickFunction02() { functionBtn.at(1)->OnClick(); }
  void OnClickFunction03() { functionBtn.at(2)->OnClick(); }
  void OnClickFunction04() { functionBtn.at(3)->OnClick(); }

  std::vector<Ref<FunctionBtn>> functionBtn;
  COMPONENT(EventPageFunctionBtn, UI_InOutObject, BIND(functionBtn),
            HANDLERS(OnClickFunction01, OnClickFunction02, OnClickFunction03, OnClickFunction04));
};

// The event's raids: alone, or in a room, made or found.
class EventPageQuestBtn : public UI_InOutObject {
 public:
  class Page01 : public Component {
   public:
    void Initialize();
    void Show() { object()->setActive(true); }
    void Hide() { object()->setActive(false); }

   private:
    Ref<SceneObject> linkSoloPop;
    Ref<SceneObject> linkMultiPop;
    COMPONENT(Page01, Component, BIND(linkSoloPop, linkMultiPop));
  };
  class Page02 : public Component {
   public:
    // A room screen that this build lacks shows its lock before it is tapped.
    void Show();
    void Hide() { object()->setActive(false); }

   private:
    Ref<SceneObject> createLock;
    Ref<SceneObject> searchLock;
    COMPONENT(Page02, Component, BIND(createLock, searchLock));
  };

  void Initialize();

 private:
  void OnClikSolo() { enter(SCENE_TEAM_START_ONE); }
  void OnClikMulti();
  void OnClikRoomCreate() { enter(SCENE_TEAM_START_MAKE); }
  void OnClikRoomSearch() { enter(SCENE_TEAM_START_SEARCH); }
  void OnClikReturn();
  // Only while the boxes have room; else their limit is shown.
  static void enter(SCENE_ID scene);

  Ref<Page01> page01;
  Ref<Page02> page02;
  COMPONENT(EventPageQuestBtn, UI_InOutObject, BIND(page01, page02),
            HANDLERS(OnClikSolo, OnClikMulti, OnClikRoomCreate, OnClikRoomSearch, OnClikReturn));
};

// The top page of the running event.
class EventPage : public SceneBaseBehaviour {
 public:
  void notifyBeginScene() override;
  void notifyBack() override { GoToHome(); }
  void Open();
  void Close();
  void GoToHome();

 protected:
  Routine PreStart() override;
  Routine PostStart() override;
  void onDestroyed() override;

 private:
  void OnClickWebBtn();
  void OnClickRetrunBtn() { GoToHome(); }
  std::vector<Ref<UI_InOutObject>> parts() const;

  Ref<TextureWidget> btTex;
  Ref<EventPagePoint> point;
  Ref<UI_InOutBtn> webBtn;
  Ref<EventPageInfoText> infoText;
  Ref<UI_InOutBtn> backBtn;
  Ref<EventPageBanner> banner;
  Ref<EventPageQuestBtn> questBtn;
  Ref<EventPageFunctionBtn> functionBtn;
  COMPONENT(EventPage, SceneBaseBehaviour,
            BIND(btTex, point, webBtn, infoText, backBtn, banner, questBtn, functionBtn));
};
