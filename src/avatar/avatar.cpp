/*
 * Runs the scene where a commander's model is dressed. PostStart waits for the parts answer; a
 * chosen type then goes through notifySelectDravl, onModel and AvatarEquipSlot::setDravel, which
 * puts the deck's parts on the model. A click on a slot opens AvatarEquipList, whose choice
 * returns through onEquip into the deck info and the slot icons. The touch wall and the loading
 * sign go up before a load and come down when it ends. Leaving goes through onBeforeSceneChange,
 * which can hold the change until the looks are saved.
 */
#include "avatar/avatar.h"

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "avatar/avatar_model_window.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_sl.h"
#include "models/body/chr_equip_controller.h"
#include "models/chr_loader.h"
#include "models/model_node_list.h"
#include "models/motion/model_control_base.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(Avatar);
REGISTER_COMPONENT(AvatarEquipSlot);
REGISTER_COMPONENT(AvatarEquipList);
REGISTER_COMPONENT(AvatarEquipListItem);
REGISTER_COMPONENT(AvatarBackBtn);
REGISTER_COMPONENT(AvatarShopBtn);

namespace avatar {

void setSpriteState(const Ref<Sprite>& sprite, int32_t state) {
  std::string name = sprite->spriteName();
  // "SideBtn_Back_00" with state 1 becomes "SideBtn_Back_01". A name shorter than two characters
  // is dropped whole, which keeps the subtraction from wrapping.
  name.resize(name.size() >= 2 ? name.size() - 2 : 0);
  sprite->set_spriteName(fmt::format("{0}{1:02}", name, state));
}

}  // namespace avatar

namespace {

using avatar::setSpriteState;
using Part = AvatarMgr::Part;

// The closing enumerator doubles as the count, 7 here, so a new slot must go before it.
constexpr size_t kSlots = toInt(AVATAR_PARTS_SLOT::sizeof_AVATAR_PARTS_SLOT);
// (AVATAR, 200, n).
constexpr int32_t kTexts = 200, kNoModel = 5;
// While its parts load the model stands out of view, and then comes back to be shown: the stage
// node is laid out so that the model's shown place is this far along it.
constexpr float kLoadingX = 0, kShownX = 1000;

scene::SimpleSceneMgr& scenes() { return sceneMgr(); }
Ref<ScreenEffectMgr> effects() { return ScreenEffectMgr::Instance(); }

// A node of the body that the wardrobe does not show.
constexpr std::string_view kHiddenNode = "s_051";

// The cast keeps the number, so AVATAR_PARTS_SLOT and chr::Slot must number the slots alike.
bool fits(const AvatarPartsCsvData& row, AVATAR_PARTS_SLOT slot) {
  return chr::Extension::IsContain(row.slot_mask, static_cast<chr::Slot>(toInt(slot)));
}

// Shows a part's icon once it has loaded.
void loadIcon(const Ref<TextureWidget>& widget, const Part& row, Ref<Object> owner) {
  // Hidden first, so that the previous part's icon is not seen while the new one loads; with no
  // part it stays hidden.
  widget->object()->setActive(false);
  if (!row) return;
  TextureMgr::loadAvatarPartsIconAsync(row->icon_pict_id,
                                       bind(owner, [widget](Ptr<Texture> texture) {
                                         // The load may fail, or the widget may be gone by the
                                         // time it ends; the icon then stays hidden.
                                         if (!texture || !widget) return;
                                         widget->set_texture(texture);
                                         widget->object()->setActive(true);
                                       }));
}

// Moves the model along x only. Without a model or a root node it does nothing, so the load
// helpers may call it at any time.
void placeModel(const Ptr<battle::CharaModel>& model, float x) {
  const Ref<SceneObject> root = model ? model->model() : nullptr;
  if (!root) return;
  Vec3 pos = root->localPosition();
  pos.x = x;
  root->set_localPosition(pos);
}

}  // namespace

Ref<Avatar> Avatar::getInstance() {
  const Ref<SceneBaseBehaviour> scene = scenes().now_scene();
  return scene ? scene->getComponent<Avatar>() : nullptr;
}

// The widgets that open and close together. m_download_info is left out because open() shows it
// only on a condition.
std::vector<Ref<UI_InOutObject>> Avatar::parts() const {
  return {m_back_btn, m_shop_btn, m_equip_slot, m_select_dravel, m_model_window};
}

// The widgets get their scene pointer before the request goes out, because onPartsShow sets the
// commander type and opens them as soon as the answer is in.
Routine Avatar::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", "Bg_Avatar00/Bg_Deck00", this);
  m_back_btn->initialize(this);
  m_back_btn->isBackSceneStack(scenes().isStack());
  m_shop_btn->initialize(this);
  m_equip_slot->initialize(this);
  m_model_window->initialize(this);
  m_select_dravel->initialize(this);
  // The answer comes also after a failed request, whose error the manager has shown.
  const auto answered = makePtr<bool>(false);
  // The flag is shared by the callback and this routine, so it outlives whichever of the two ends
  // first.
  AvatarMgr::Instance()->avatarPartsShowSend([answered] { *answered = true; });
  co_await until([&] { return *answered; });
  onPartsShow();
}

// Picks the first commander to show. ALCHEMIST is replaced by the type that deck selection asked
// for, and the NULL_ test comes second so that it also catches an empty value from that
// replacement; MERCENARY is the last resort.
void Avatar::onPartsShow() {
  DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  if (type == DRAVEL_TYPE::ALCHEMIST) type = DeckSl::requestSelectDravelType;
  if (type == DRAVEL_TYPE::NULL_) type = DRAVEL_TYPE::MERCENARY;
  m_select_dravel->setDravel(type);
  open();
  // Removing before adding keeps the hook registered once, however often this runs.
  scenes().before_change_scene_callback.remove(this, &Avatar::onBeforeSceneChange);
  scenes().before_change_scene_callback += bind(this, &Avatar::onBeforeSceneChange);
}

void Avatar::open() {
  for (const Ref<UI_InOutObject>& part : parts()) part->Open();
  if (!fileLoader().isDownloadForDlType(FileLoader::DL_Type::EASY_AVATAR)) m_download_info->Open();
}

// Parts that are closed already are passed over, so a second call does not close them again.
void Avatar::close() {
  for (const Ref<UI_InOutObject>& part : parts()) {
    if (part->is_open) part->Close();
  }
  if (m_download_info->is_open) m_download_info->Close();
}

// Raises the wall and the loading sign, then loads the bare model. The type travels with the
// callback so that onModel can tell a late answer from the current one.
void Avatar::notifySelectDravl(DRAVEL_TYPE dravel_type) {
  effects()->createWall();
  m_model_window->setVisibleLoad(true);
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(
      dravel_type, 0, std::nullopt, false,
      bind(this,
           [this, dravel_type](Ptr<battle::CharaModel> model) { onModel(dravel_type, model); }));
}

void Avatar::onModel(DRAVEL_TYPE type, Ptr<battle::CharaModel> model) {
  // A later choice has its own load coming.
  if (type != m_select_dravel->mp_select_dravel_type()) {
    // Nothing else takes this model over, so it is given back to the loader here. The wall stays
    // up for the load that is still due.
    if (model) chr::ChrLoader::Instance()->ReleaseChrModel(model);
    return;
  }
  // A model that cannot be made takes the wall down, and the player is told.
  effects()->clearCreateWall();
  m_model_window->setVisibleLoad(false);
  if (!model) {
    return DialogMgr::Instance()->openErrorDialogDefault(
        StrTable::format(StrTable::AVATAR, kTexts, kNoModel), ERROR_DIALOG_CB::CLOSE);
  }
  // The old model is released only once its successor has arrived, so a failed load leaves the
  // previous commander on the stage.
  if (m_model) chr::ChrLoader::Instance()->ReleaseChrModel(m_model);
  m_model = model;
  model->model()->setParent(m_stage, Keep::Local);
  // A commander without a look is shown as it comes; loading its parts moves it away meanwhile.
  placeModel(model, kShownX);
  // The search looks among active nodes, and a body without this node is left as it is.
  const Ref<SceneObject> hidden = findActiveNode(
      model->chr_model()->object(), [](const std::string& name) { return name == kHiddenNode; });
  if (hidden) hidden->setActive(false);
  // This must follow the assignment of m_model, since the slots fetch the model through
  // mp_model(). It may raise the wall again for the parts and move the model back to kLoadingX.
  m_equip_slot->setDravel(type);
  model->control()->playWaitAnimation(true, false);
}

// Returns true to let the scene change go ahead and false to hold it while the looks are saved.
// After a successful save the held change is started again from here; after a failed one it is
// dropped, the hook goes back on and the player stays in the scene.
bool Avatar::onBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                                 scene::SimpleSceneMgr::PageData next_page_data,
                                 RENDITION rendition) {
  // Taken off first, because the change started after the save would otherwise come back here and
  // be held once more.
  scenes().before_change_scene_callback.remove(this, &Avatar::onBeforeSceneChange);
  // The way to the title scene is not delayed by a save.
  if (next_scene_id == SCENE_TITLE) return true;
  const bool sent = AvatarMgr::Instance()->avatarPartsDeckSetSend(bind(this, [this](bool saved) {
    // Emptied before anything else happens, so a failed save leaves no old destination behind for
    // the next attempt.
    const std::optional<Held> held = std::exchange(m_held, std::nullopt);
    if (!saved) {
      scenes().before_change_scene_callback += bind(this, &Avatar::onBeforeSceneChange);
      return;
    }
    close();
    if (!held) return;
    scenes().setNextSceneID(
        held->scene_id,
        {.page_id = held->page_id, .page_data = held->page_data[0], .rendition = held->rendition});
  }));
  // No request went out, so there is no answer to wait for.
  if (!sent) return true;
  // Stored after the send, so this relies on the answer arriving later than the return of
  // avatarPartsDeckSetSend; an answer from inside the call would find no destination.
  m_held = Held{next_scene_id, next_page_id, next_page_data, rendition};
  return false;
}

// Asks the hook directly before changing scene. On false the save's callback does the closing and
// the change; on true the hook has already removed itself, so setNextSceneID does not run it a
// second time.
void Avatar::leave(SCENE_ID scene_id) {
  if (!onBeforeSceneChange(scene_id, 0, {}, RENDITION::DEFAULT)) return;
  close();
  scenes().setNextSceneID(scene_id);
}

// On a scene stack this pops back to the scene below, or, when a team battle transition is
// pending, pops and then lets the game manager change to the battle scene. Without a stack it goes
// home through leave().
void Avatar::notifyBack() {
  if (scenes().isStack()) {
    if (!gameMgr()._team_battle_scean_transition_info) return scenes().pop(true);
    scenes().pop(false);
    return gameMgr().ChangeBattleScene(false);
  }
  leave(SCENE_HOME);
}

void Avatar::notifyShop() { leave(SCENE_AVATAR_SHOP); }

void Avatar::onDestroyed() {
  scenes().before_change_scene_callback.remove(this, &Avatar::onBeforeSceneChange);
  // The scene's own reference goes before the loader releases its models. The managers are tested
  // through getInstance so that one already gone is not touched during shutdown.
  m_model = nullptr;
  if (chr::ChrLoader::getInstance()) chr::ChrLoader::Instance()->Release();
  // The parts data is kept for the shop scene and thrown away on the way to others.
  if (scenes().next_scene_id() != SCENE_AVATAR_SHOP && AvatarMgr::getInstance())
    AvatarMgr::delete_();
  SceneBaseBehaviour::onDestroyed();
}

void AvatarEquipSlot::initialize(Ref<Avatar> avatar) {
  m_scene_base = avatar;
  m_sidInAnm = m_equip_list->object()->getOrAddComponent<UI_InOut>();
}

// Equipment first, then accessories: the position in this list is the index into avatar_partsids,
// so the order must not change. The pointers hold only while the two vectors keep their size.
std::vector<AvatarEquipSlot::Slot*> AvatarEquipSlot::allSlots() {
  std::vector<Slot*> all;
  for (Slot& slot : m_equip.slots) all.push_back(&slot);
  for (Slot& slot : m_accessory.slots) all.push_back(&slot);
  return all;
}

// Switches the slots to a commander's deck and dresses the model in it. Without a deck the model
// stays undressed and openPartsList refuses to open; without a model only the icons change.
void AvatarEquipSlot::setDravel(DRAVEL_TYPE dravel_type) {
  const Ptr<proto::AvatarPartsDeckInfo> deck =
      AvatarMgr::Instance()->getPartsDeckInfo(dravel_type, 0);
  // The slots keep their pictures, but no longer edit the previous commander's look, which the
  // model on show does not wear: its parts would go onto the wrong body and into the wrong deck.
  m_deck_info = deck;
  if (!deck) return;
  updateEquip();
  const Ptr<battle::CharaModel>& model = m_scene_base->mp_model();
  if (!model) return;
  startLoadParts();
  const Ref<chr::ChrEquipController> equip = model->chr_equip();
  // Set before the requests, so that a load which ends quickly is not missed. The controller's
  // earlier callback is kept and runs first.
  equip->callback = bind(this, [this, before = equip->callback] {
    if (before) before();
    endLoadParts();
  });
  bool any = false;
  for (size_t i = 0; i < kSlots && i < deck->avatar_partsids.size(); ++i) {
    // The request stands left of the "or" so that it is made for each part; the other way round,
    // the first success would skip the rest. Entries of 0 are empty slots.
    if (deck->avatar_partsids[i] != 0) any = equip->RequestEquip(deck->avatar_partsids[i]) || any;
  }
  // Parts that are on already bring no callback.
  if (!any || !equip->isBusy()) endLoadParts();
}

void AvatarEquipSlot::updateEquip() {
  // Drops icon loads still under way for this object, which could otherwise put an earlier part's
  // picture into a slot that has changed since.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  std::vector<Slot*> slots = allSlots();
  for (size_t i = 0; i < slots.size(); ++i) {
    // The equipment slots show entries 0 to 3 and the accessory slots 4 to 6.
    const int32_t id = m_deck_info && i < m_deck_info->avatar_partsids.size()
                           ? m_deck_info->avatar_partsids[i]
                           : 0;
    slots[i]->parts_csv = AvatarPartsContainer::Instance()->getData(id);
    loadIcon(slots[i]->icon_texture, slots[i]->parts_csv, this);
  }
}

// Paired with endLoadParts: raises the wall and the loading sign and moves the model from x 1000
// to 0, so that it is not seen half dressed.
void AvatarEquipSlot::startLoadParts() {
  effects()->createWall();
  m_scene_base->mp_model_window()->setVisibleLoad(true);
  placeModel(m_scene_base->mp_model(), kLoadingX);
}

void AvatarEquipSlot::endLoadParts() {
  effects()->clearCreateWall();
  m_scene_base->mp_model_window()->setVisibleLoad(false);
  placeModel(m_scene_base->mp_model(), kShownX);
}

void AvatarEquipSlot::openPartsList(Slot& slot) {
  if (!m_deck_info) return;
  // The wall stops further clicks while the list slides in; AnimationCloseWait takes it down, at
  // once if nothing is playing.
  effects()->createWall();
  m_equip_list->open(m_deck_info->dravel_type, slot.slot_type, slot.parts_csv,
                     bind(this, &AvatarEquipSlot::onEquip));
  startRoutine(AnimationCloseWait(m_sidInAnm));
}

Routine AvatarEquipSlot::AnimationCloseWait(Ref<UI_InOut> player) {
  while (player && player->IsPlaying()) co_await nextFrame();
  effects()->clearCreateWall();
}

// Applies a choice from the list: a part is put on, null empties the slot. The controller fills in
// the part ids of all slots, and these replace the deck's entries as a whole, since a part whose
// mask covers several slots can change more than the one clicked.
void AvatarEquipSlot::onEquip(AVATAR_PARTS_SLOT slot, Part row, Callback<void(Part)> done) {
  const Ptr<battle::CharaModel>& model = m_scene_base->mp_model();
  if (!model || !m_deck_info) return;
  std::vector<int32_t> states(kSlots, 0);
  const Ref<chr::ChrEquipController> equip = model->chr_equip();
  if (row) {
    startLoadParts();
    // On a refusal the deck, the icons and the list's worn mark stay as they were, and done is not
    // called.
    if (!equip->RequestEquip(row->id, states)) return endLoadParts();
    // With nothing left to load the wall comes down here; otherwise the callback set in setDravel
    // does it.
    if (!equip->isBusy()) endLoadParts();
  } else if (!equip->RequestRemove(static_cast<chr::Slot>(toInt(slot)), states)) {
    return;
  }
  m_deck_info->avatar_partsids = states;
  // Must come before the loop, which reports the slot's freshly looked-up part instead of the one
  // requested.
  updateEquip();
  for (const Slot* each : allSlots()) {
    if (each->slot_type == slot) return done(each->parts_csv);
  }
  done(nullptr);
}

void AvatarEquipSlot::Close(Action callback) {
  if (m_equip_list->is_open) m_equip_list->Close();
  UI_InOutObject::Close(std::move(callback));
}

// Builds the rows with the worn part first and skips it among the owned ones. With part 7 worn and
// 3, 7 and 9 owned and fitting, the rows are 7, 3, 9. Owned parts must fit both the commander type
// and the slot.
void AvatarEquipList::open(DRAVEL_TYPE dravel_type, AVATAR_PARTS_SLOT slot, Part parts_csv,
                           equip_callback callback) {
  m_equip_parts_list.clear();
  m_slot = slot;
  m_equip_callback = std::move(callback);
  m_mp_equip_parts = parts_csv;
  if (parts_csv) m_equip_parts_list.push_back(parts_csv);
  for (const Part& owned : AvatarMgr::Instance()->mp_parts_list()) {
    if (parts_csv && owned->id == parts_csv->id) continue;
    if (owned->fits(dravel_type) && fits(*owned, slot)) m_equip_parts_list.push_back(owned);
  }
  object()->setActive(true);
  m_parts_list->setItemCount(static_cast<int32_t>(m_equip_parts_list.size()));
  m_parts_list->setItemIndex(0, false);
  m_parts_list->updateItems();
  m_empty_label->object()->setActive(m_equip_parts_list.empty());
  Open();
}

// Passes the choice on with the slot the list was opened for. The marks change only when the
// answer names the part now in place, so a refused choice leaves them alone.
void AvatarEquipList::notifyEquip(Part parts_csv_data) {
  if (!m_equip_callback) return;
  m_equip_callback(m_slot, std::move(parts_csv_data), bind(this, [this](Part now) {
                     m_mp_equip_parts = now;
                     m_parts_list->updateItems();
                   }));
}

// Gives null for an index outside the rows. The pointer leads into the list's own vector and is
// good only until open() fills it anew.
const AvatarEquipList::Part* AvatarEquipListItem::row() const {
  const auto& rows = m_admin->rows();
  return m_index >= 0 && m_index < std::ssize(rows) ? &rows.at(static_cast<size_t>(m_index))
                                                    : nullptr;
}

bool AvatarEquipListItem::updateItem() {
  const Part* shown = row();
  if (!shown) return true;
  const AvatarPartsCsvData& part = **shown;
  m_name_label->set_text(part.name);
  const auto series = part.completeInfo();
  m_series_label->set_text(series ? series->name : "");
  // The item may have shown another row before, whose late icon must not land on this one.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  loadIcon(m_avater_parts_icon_tex, *shown, this);
  const Part& worn = m_admin->mp_equip_parts();
  const bool is_worn = worn && worn->id == part.id;
  m_equip_btn->setActive(!is_worn);
  m_remove_btn->setActive(is_worn);
  m_equip_tex->object()->setActive(is_worn && m_is_equip_tex_load);
  // The "set" mark is loaded on first need and then kept. The flag is raised before the nested
  // updateItem, which therefore shows the mark and does not ask for it again.
  if (is_worn && !m_is_equip_tex_load) {
    TextureMgr::loadCmnAsync("set", bind(this, [this](Ptr<Texture> texture) {
                               if (!texture) return;
                               m_is_equip_tex_load = true;
                               m_equip_tex->set_texture(texture);
                               updateItem();
                             }));
  }
  for (size_t slot = 0; slot < m_slot_icon_sprite.size() && slot < kSlots; ++slot) {
    // The sprite at index i belongs to slot i: its name ends in 00 if the part fits there and in
    // 01 if not.
    setSpriteState(m_slot_icon_sprite[slot],
                   fits(part, static_cast<AVATAR_PARTS_SLOT>(slot)) ? 0 : 1);
  }
  return true;
}

void AvatarEquipListItem::onClickEquip() {
  if (const Part* shown = row()) m_admin->notifyEquip(*shown);
}

void AvatarEquipListItem::onClickRemove() { m_admin->notifyEquip(nullptr); }

void AvatarBackBtn::isBackSceneStack(bool is_stack) {
  btnSprite->set_spriteName(is_stack ? BACK_BTN_SPRITE_NAME : HOME_BTN_SPRITE_NAME);
}

void AvatarBackBtn::onClick() {
  if (m_scene_base) m_scene_base->notifyBack();
}

void AvatarShopBtn::initialize(Ref<Avatar> avatar) {
  m_scene_base = avatar;
  const Ptr<proto::HomeNotificationInfo>& notice = gameMgr().notification_info();
  // An icon that has already been made is not made twice.
  if (!notice || !notice->is_avatar_shop_new || m_new_icon) return;
  UIMgr::create2DAsync("Menu_Pop02", m_new_icon_link,
                       bind(this, [this](Ref<SceneObject> made) { m_new_icon = made; }), this);
}

void AvatarShopBtn::onClick() {
  if (m_scene_base) m_scene_base->notifyShop();
}

void AvatarShopBtn::onDestroyed() {
  // The icon may never have been made, or may not have arrived yet.
  if (m_new_icon) destroy(m_new_icon);
  UI_InOutObject::onDestroyed();
}
