#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "cards/list/filter_sort_config.h"
#include "engine/anim/animation.h"
#include "engine/input/relays.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/cards/card_reference.h"
#include "shared/global/const.h"
#include "shared/singleton/singleton.h"
#include "ui/lists/paged_list.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::common {
class CardIcon10_00;
}

namespace ui::cardcl {
class CardClCardList;
}

class CardClJumpWindow;

// The card album: every card of the collection, ten to a page, collected ones in full colour.
class CardCl : public TSceneBaseBehaviourSingleton<CardCl> {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, NONE, INIT, ANIM_IN, SHOW, ANIM_OUT);
  NAMED_ENUM(PAGE_DATA_TYPE, int32_t, NONE, FOCUS_CARD_ID, FILTER_GROUP_ID);

  struct TITLE_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> find_num_l_lbl;
    Ref<Label> find_num_r_lbl;
    FIELDS(obj, find_num_l_lbl, find_num_r_lbl);
  };
  struct PAGELIST_GROUP {
    Ref<SceneObject> obj;
    Ref<ui::cardcl::CardClCardList> list;
    Ref<Label> page_num_l_lbl;
    Ref<Label> page_num_r_lbl;
    Ref<SceneObject> brank_obj;
    Ref<Label> brank_lbl;
    FIELDS(obj, list, page_num_l_lbl, page_num_r_lbl, brank_obj, brank_lbl);
  };
  // Marks that there are pages to either side.
  struct SWIPE_GROUP {
    Ref<SceneObject> obj;
    Ref<Animation> swipemark_l;
    Ref<Animation> swipemark_r;
    FIELDS(obj, swipemark_l, swipemark_r);
  };

  // The album's entries in page and slot order, empty slots included unless a filter drops them.
  // With the groups of `filter`, only the cards that its filters let through.
  static std::vector<proto::CardCollectionCardInfo> entriesOf(
      const proto::CardCollectionShowReceiveData& data, bool is_getonly,
      const card_filtersort::FilterSortConfig& filter = {});
  // The settings of the group filter for these groups: those that the group table knows, and the
  // filters that they stand for, each once.
  static card_filtersort::FilterSortConfig groupFilterOf(const std::vector<int32_t>& group_ids);
  static int32_t pageCountOf(size_t entries);

  const std::vector<proto::CardCollectionCardInfo>& cardinfo_list() const {
    return m_cardinfo_list;
  }
  // The page in view.
  int32_t page() const;
  void SetPage(int32_t page);
  void OnBackHome();
  void OnGetOnly();
  void OnPageJump();
  // Chooses the groups that the album shows.
  void OnGroupFilter();
  // Shows only the cards of these groups, or all of them for none.
  void applyGroupFilter(const std::vector<int32_t>& group_ids);
  const std::vector<int32_t>& group_ids() const {
    return m_filter_config.filter_detail.group_id_list;
  }
  void notifyBeginScene() override;
  void notifyBack() override;
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;
  void registAddScenes() override;

 private:
  void _UpdateInit();
  // The page number, and the marks of the pages to either side.
  void _Update();
  // Starts both marks over together, so that they move in step, and shows them.
  void PlaySwipeAnimation(const Ref<Animation>& left, const Ref<Animation>& right);
  // Keeps the groups of the table among these.
  void SetGroupFilter(const std::vector<int32_t>& group_ids);
  int32_t CreateCardInfoList();
  void UpdatePageList();
  void ChangeInOut(UI_InOut::ANIMATION anim, Action callback);
  // One sliding part has ended; after the last the pending callback runs.
  void InOutEndCallback();
  void AnimInEndCallback() { m_update_type = UPDATE_TYPE::SHOW; }
  void BackHomeCallBack();
  int32_t pageCount() const { return pageCountOf(m_cardinfo_list.size()); }

  TITLE_GROUP m_title_grp;
  PAGELIST_GROUP m_pagelist_grp;
  SWIPE_GROUP m_swipe_grp;
  std::vector<proto::CardCollectionCardInfo> m_cardinfo_list;
  UPDATE_TYPE m_update_type = UPDATE_TYPE::NONE;
  std::vector<Ref<UI_InOut>> m_inout_list;
  int32_t m_inout_cb_num = 0;
  Action m_inout_cb;
  int32_t m_focuscard_id = 0;
  Ref<CardClJumpWindow> m_jump_window;
  bool m_is_getonly = false;
  bool m_is_groupfilter = false;
  card_filtersort::FilterSortConfig m_filter_config;
  bool m_is_making_jump_window = false;
  // The transport gave the album's request up while it was waited for.
  bool m_is_request_given_up = false;
  COMPONENT(CardCl, SceneBaseBehaviour,
            BIND(m_title_grp, m_pagelist_grp, m_swipe_grp, m_inout_list));
};

namespace ui::cardcl {

// The album's pages, side by side. The buttons beside it turn a page, from the first to the last
// and back round; a held card slot holds the pages as the list's own press does. The assets of
// pages left behind are let go every two pages.
class CardClCardList : public common::PagedList {
 public:
  // Ignored while a turn by either of them still runs. Which button was pressed is not read.
  void OnLeftButton(Ref<SceneObject> /*button*/) { turnPage(-1); }
  void OnRightButton(Ref<SceneObject> /*button*/) { turnPage(1); }
  bool is_move_auto() const { return m_is_move_auto; }

  // A card slot of the list is pressed or let go.
  virtual void sendPressEvent();
  virtual void sendReleaseEvent();

  void updateTarget() override;
  void runScroll() override;

 protected:
  void OnChangeItemIndex(int32_t x, int32_t y) override;

 private:
  void turnPage(int32_t step);

  bool m_is_card_press = false;
  bool m_is_move_auto = false;
  int32_t m_prev_clear_idx = 0;
  COMPONENT(CardClCardList, PagedList, HANDLERS(OnLeftButton, OnRightButton));
};

// One card slot of an album page. A tap opens the card info window with its where-to-get button;
// a finger that moves on scrolls the pages instead. Its card icon is made by its page.
class CardClCardControl : public OZMComponent {
 public:
  static constexpr float DISABLE_CLICK_DIST = 5;

  void set_card_list(Ref<CardClCardList> list) { m_card_list = list; }
  // The entry shown in the slot; none for an empty slot.
  void set_mp_cardclcardinfo(const proto::CardCollectionCardInfo* entry);
  const std::optional<proto::CardCollectionCardInfo>& mp_cardclcardinfo() const { return m_entry; }
  bool CardInfoOpen();
  void notifyScroll();
  // Each makes its message on first use.
  void setEnablePress(bool enable);
  void setEnableRelease(bool enable);
  void pressCard();
  void releaseCard();

  void onFirstFrame() override;

 private:
  Ref<ButtonMessage> message(Ref<ButtonMessage>& message, ButtonMessage::Trigger trigger,
                             std::string_view handler);
  Ref<common::CardIcon10_00> icon() const;

  Ref<CardClCardList> m_card_list;
  Ref<ButtonMessage> m_btn_msg_press;
  Ref<ButtonMessage> m_btn_msg_release;
  bool m_is_click_enable = false;
  std::optional<proto::CardCollectionCardInfo> m_entry;
  COMPONENT(CardClCardControl, OZMComponent, BIND(m_card_list), HANDLERS(pressCard, releaseCard));
};

// Ten slots of the album: page `m_index`. Each slot's card icon is made when the page is, and
// reused for every page that it shows.
class CardClPageListItem : public common::DynamicListItem {
 public:
  static constexpr std::string_view kIconTemplate = "Card/Card10_00";

  // False until every icon has been made, or when the album has no such page.
  bool updateItem() override;
  void notifyScroll() override;
  const std::vector<Ref<common::CardIcon10_00>>& cardicons() const { return m_cardicons; }

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  void onIconCreated(size_t slot, Ref<SceneObject> icon);
  void show(size_t slot, const proto::CardCollectionCardInfo* entry);

  std::vector<Ref<CardClCardControl>> m_cardctrls;
  std::vector<Ref<common::CardIcon10_00>> m_cardicons =
      std::vector<Ref<common::CardIcon10_00>>(Const::CARD_COLLECTION_MAX_PER_PAGE);
  COMPONENT(CardClPageListItem, DynamicListItem, BIND(m_cardctrls));
};

// Shows the state of a switch of the album in the last two characters of its sprite's name: 00
// off, 01 on.
void showSwitchState(Sprite& img, bool is_on);

// A switch of the album, off when it is made.
template <class T>
class CardClFilterBtn : public TComponentSingleton<T> {
 public:
  void setMode(bool is_on) { showSwitchState(*m_img, is_on); }
  void onCreate() override {
    TComponentSingleton<T>::onCreate();
    setMode(false);
  }

 protected:
  Ref<Sprite> m_img;
};

// Back to the home screen.
class CardClBackHomeBtn : public TComponentSingleton<CardClBackHomeBtn> {
  void onClick();
  COMPONENT(CardClBackHomeBtn, OZMComponent, HANDLERS(onClick));
};

// Asks for a page number to go to.
class CardClPageJumpBtn : public TComponentSingleton<CardClPageJumpBtn> {
  void onClick();
  COMPONENT(CardClPageJumpBtn, OZMComponent, HANDLERS(onClick));
};

// Collected cards only.
class CardClGetOnlyBtn : public CardClFilterBtn<CardClGetOnlyBtn> {
  void onClick();
  COMPONENT(CardClGetOnlyBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Chooses the groups shown.
class CardClGroupFilterBtn : public CardClFilterBtn<CardClGroupFilterBtn> {
  void onClick();
  COMPONENT(CardClGroupFilterBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

}  // namespace ui::cardcl
