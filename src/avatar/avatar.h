/*
 * Declares the dressing scene and its widgets, with the state they share. Avatar holds the model
 * on show and hands itself to the buttons and to AvatarEquipSlot, which reach the model and the
 * scene changes through it. AvatarEquipSlot holds the deck info being edited and opens
 * AvatarEquipList with a callback; the list's items read the rows and the worn part from it and
 * report clicks to it. A choice thus travels from item to list to slots to model, and the result
 * comes back by callback.
 */
#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "models/avatar_mgr.h"
#include "models/chara_model.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"

class Avatar;
class AvatarModelWindow;
class AvatarSelectDravel;

// The values are indexes into a deck's avatar_partsids and are cast to chr::Slot: HEAD to WEAPON
// are 0 to 3, the accessories 4 to 6, and the last name is the count, 7. Reordering them would put
// parts into the wrong slots.
NAMED_ENUM(AVATAR_PARTS_SLOT, int32_t, HEAD, UPPERBODY, LOWERBODY, WEAPON, ACCHEAD, ACCBACK, ACCHIP,
           sizeof_AVATAR_PARTS_SLOT);

namespace avatar {
// Replaces the last two characters of a sprite's name with the state in two digits.
void setSpriteState(const Ref<Sprite>& sprite, int32_t state);
}  // namespace avatar

// The owned parts that fit one slot of the commander on show.
class AvatarEquipList : public UI_InOutObject {
 public:
  using Part = AvatarMgr::Part;
  // Puts the part into the slot, or empties the slot; then tells which part is there now.
  using equip_callback = Callback<void(AVATAR_PARTS_SLOT, Part, Callback<void(Part)>)>;

  void open(DRAVEL_TYPE dravel_type, AVATAR_PARTS_SLOT slot, Part parts_csv,
            equip_callback callback);
  // A null part asks for the slot to be emptied.
  void notifyEquip(Part parts_csv_data);
  void onCloseButton() { Close(); }
  const std::vector<Part>& rows() const { return m_equip_parts_list; }
  const Part& mp_equip_parts() const { return m_mp_equip_parts; }

 private:
  Ref<ui::common::DynamicPicker> m_parts_list;
  Ref<Label> m_empty_label;
  std::vector<Part> m_equip_parts_list;
  // The slot given to the last open(); choices are reported for it.
  AVATAR_PARTS_SLOT m_slot = AVATAR_PARTS_SLOT::HEAD;
  equip_callback m_equip_callback;
  // The part now in the slot, null when it is empty. Items compare ids with it to choose between
  // the equip and remove buttons.
  Part m_mp_equip_parts;
  COMPONENT(AvatarEquipList, UI_InOutObject, BIND(m_parts_list, m_empty_label),
            HANDLERS(onCloseButton));
};

// One owned part in the list.
class AvatarEquipListItem : public ui::common::DynamicPickerItem {
 public:
  // Fills the widgets from the row at m_index and returns true even when there is no such row.
  bool updateItem() override;
  void onClickEquip();
  void onClickRemove();

 private:
  const AvatarEquipList::Part* row() const;

  Ref<AvatarEquipList> m_admin;
  Ref<Label> m_name_label;
  Ref<Label> m_series_label;
  Ref<SceneObject> m_equip_btn;
  Ref<SceneObject> m_remove_btn;
  // One sprite for each slot, in the order of AVATAR_PARTS_SLOT.
  std::vector<Ref<Sprite>> m_slot_icon_sprite;
  Ref<TextureWidget> m_avater_parts_icon_tex;
  Ref<TextureWidget> m_equip_tex;
  // Set once m_equip_tex has its picture; until then the worn mark stays hidden.
  bool m_is_equip_tex_load = false;
  COMPONENT(AvatarEquipListItem, DynamicPickerItem,
            BIND(m_admin, m_name_label, m_series_label, m_equip_btn, m_remove_btn,
                 m_slot_icon_sprite, m_avater_parts_icon_tex, m_equip_tex),
            HANDLERS(onClickEquip, onClickRemove));
};

// The seven slots of the commander on show, and the list that fills one.
class AvatarEquipSlot : public UI_InOutObject {
 public:
  struct Slot {
    Ref<TextureWidget> icon_texture;
    AVATAR_PARTS_SLOT slot_type = AVATAR_PARTS_SLOT::HEAD;
    // Not among the FIELDS: updateEquip fills it from the deck. Null shows no icon.
    AvatarMgr::Part parts_csv;
    FIELDS(icon_texture, slot_type);
  };
  // The four equipment slots and the object that holds them.
  struct Equip {
    Ref<SceneObject> object;
    std::vector<Slot> slots;
    FIELDS(object, slots);
  };
  // The three accessory slots and the object that holds them.
  struct Accessory {
    Ref<SceneObject> object;
    std::vector<Slot> slots;
    FIELDS(object, slots);
  };

  void initialize(Ref<Avatar> avatar);
  void setDravel(DRAVEL_TYPE dravel_type);
  // Looks up the parts and icons of all slots again from m_deck_info; without a deck the ids count
  // as 0.
  void updateEquip();
  void startLoadParts();
  void endLoadParts();
  void openPartsList(Slot& slot);
  // Closes the parts list too if it is open, so that it does not stay behind without its slots.
  void Close(Action callback = {}) override;
  const Ptr<proto::AvatarPartsDeckInfo>& deck() const { return m_deck_info; }
  // Keeps the touch wall up while the list slides in.
  Routine AnimationCloseWait(Ref<UI_InOut> player);
  // The click handlers use fixed indexes with at(), which throws when fewer slots are bound: the
  // layout must supply four equipment and three accessory slots.
  void onClickEquip01() { openPartsList(m_equip.slots.at(0)); }
  void onClickEquip02() { openPartsList(m_equip.slots.at(1)); }
  void onClickEquip03() { openPartsList(m_equip.slots.at(2)); }
  void onClickEquip04() { openPartsList(m_equip.slots.at(3)); }
  void onClickAccessory01() { openPartsList(m_accessory.slots.at(0)); }
  void onClickAccessory02() { openPartsList(m_accessory.slots.at(1)); }
  void onClickAccessory03() { openPartsList(m_accessory.slots.at(2)); }

 private:
  std::vector<Slot*> allSlots();
  void onEquip(AVATAR_PARTS_SLOT slot, AvatarMgr::Part row, Callback<void(AvatarMgr::Part)> done);

  Equip m_equip;
  Accessory m_accessory;
  Ref<AvatarEquipList> m_equip_list;
  Ref<Avatar> m_scene_base;
  // The deck being edited. Null when the chosen commander has none, and then neither openPartsList
  // nor onEquip does anything.
  Ptr<proto::AvatarPartsDeckInfo> m_deck_info;
  // The slide animation on the list's object, added by initialize if it is not there yet.
  Ref<UI_InOut> m_sidInAnm;
  COMPONENT(AvatarEquipSlot, UI_InOutObject, BIND(m_equip, m_accessory, m_equip_list),
            HANDLERS(onClickEquip01, onClickEquip02, onClickEquip03, onClickEquip04,
                     onClickAccessory01, onClickAccessory02, onClickAccessory03));
};

// The button that leaves the scene. Its sprite tells where it leads: back on a scene stack, home
// otherwise. The click itself is decided in Avatar::notifyBack.
class AvatarBackBtn : public UI_InOutObject {
 public:
  static constexpr std::string_view BACK_BTN_SPRITE_NAME = "SideBtn_Back_00";
  static constexpr std::string_view HOME_BTN_SPRITE_NAME = "SideBtn_Home_00";

  void initialize(Ref<Avatar> avatar) { m_scene_base = avatar; }
  void isBackSceneStack(bool is_stack);
  void onClick();

 private:
  Ref<Sprite> btnSprite;
  Ref<Avatar> m_scene_base;
  COMPONENT(AvatarBackBtn, UI_InOutObject, BIND(btnSprite), HANDLERS(onClick));
};

// Opens the avatar shop and carries a "new" icon when the home notification announces something
// new there.
class AvatarShopBtn : public UI_InOutObject {
 public:
  void initialize(Ref<Avatar> avatar);
  void onClick();
  void onDestroyed() override;

 private:
  Ref<SceneObject> m_new_icon_link;
  Ref<Avatar> m_scene_base;
  // Null until the asynchronous creation ends; destroyed together with the button.
  Ref<SceneObject> m_new_icon;
  COMPONENT(AvatarShopBtn, UI_InOutObject, BIND(m_new_icon_link), HANDLERS(onClick));
};

// Dresses the commander of each type in owned parts. The looks are saved when the scene is left.
class Avatar : public SceneBaseBehaviour {
 public:
  using RENDITION = scene::SimpleSceneMgr::RENDITION;

  static Ref<Avatar> getInstance();

  void open();
  void close();
  void notifyBack() override;
  void notifyShop();
  void notifySelectDravl(DRAVEL_TYPE dravel_type);
  bool onBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                           scene::SimpleSceneMgr::PageData next_page_data, RENDITION rendition);
  // Null until the first load succeeds, so callers must test it.
  const Ptr<battle::CharaModel>& mp_model() const { return m_model; }
  Ref<AvatarModelWindow> mp_model_window() const { return m_model_window; }
  Ref<AvatarEquipSlot> equip_slot() const { return m_equip_slot; }

  void onDestroyed() override;

 private:
  Routine PostStart() override;
  void onPartsShow();
  void onModel(DRAVEL_TYPE type, Ptr<battle::CharaModel> model);
  void leave(SCENE_ID scene_id);
  std::vector<Ref<UI_InOutObject>> parts() const;

  Ref<AvatarBackBtn> m_back_btn;
  Ref<AvatarShopBtn> m_shop_btn;
  Ref<AvatarEquipSlot> m_equip_slot;
  Ref<AvatarSelectDravel> m_select_dravel;
  Ref<AvatarModelWindow> m_model_window;
  // Opened by open() only when the file loader answers false for EASY_AVATAR.
  Ref<UI_InOutObject> m_download_info;
  // Parent of the model, which keeps its local position when attached.
  Ref<SceneObject> m_stage;
  Ptr<battle::CharaModel> m_model;
  // The destination of a scene change that waits for the save, kept whole so that the same change
  // can be started again.
  struct Held {
    SCENE_ID scene_id;
    int32_t page_id;
    scene::SimpleSceneMgr::PageData page_data;
    RENDITION rendition;
  };
  // Filled only between a sent save and its answer.
  std::optional<Held> m_held;
  COMPONENT(Avatar, SceneBaseBehaviour,
            BIND(m_back_btn, m_shop_btn, m_equip_slot, m_select_dravel, m_model_window,
                 m_download_info, m_stage));
};
