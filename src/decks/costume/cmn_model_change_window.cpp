/*
 * Runs the costume choice for one commander type. open() stores the type and requests the list,
 * after loading the costume table if need be; the reply arrives in onCostumeShow(), which fills
 * the list, selects the worn costume and opens the window. A click on an entry goes through
 * notifySelectModel(), which updates title, preview and list, and DoClose() sends the choice if it
 * changed. Entries are numbered from 0 for the standard look, so a costume's index is one more
 * than its place in the reply.
 */
#include "decks/costume/cmn_model_change_window.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/proto_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/icons/icon_image.h"

namespace ui::cmn {
namespace {

constexpr int32_t kFigurePose = 0;
constexpr int32_t kPortraitPose = 1;

}  // namespace

REGISTER_COMPONENT(CmnModelChangeTex);
REGISTER_COMPONENT(CmnModelChangeWindow);
REGISTER_COMPONENT(CmnModelChangeItem);

void CmnModelChangeTex::setImage(int32_t model, DRAVEL_TYPE type) {
  m_change_model_img->setImage(model, type, kFigurePose);
}

void CmnModelChangeWindow::open(DRAVEL_TYPE dravel_type) {
  if (dravel_type == DRAVEL_TYPE::NULL_) return;
  // Kept here because the request carries no type, and the reply handler needs it to find the
  // avatar.
  m_dravel_type = dravel_type;
  // The wall is shared: one raised by someone else stays up unless the table has to load.
  if (CostumeContainer::Instance()->initialized()) {
    api().CostumeShowSend({});
    return;
  }
  ScreenEffectMgr::Instance()->createWall();
  // The request goes out whether or not the table loaded. While the table is not initialized,
  // geCostumeData() gives nothing and the entries fall back to the standard look.
  CostumeContainer::Instance()->initialize([](bool /*loaded*/) {
    ScreenEffectMgr::Instance()->clearCreateWall();
    api().CostumeShowSend({});
  });
}

void CmnModelChangeWindow::onCostumeShow(const Ptr<proto::CostumeShowReceiveData>& reply,
                                         const proto::CommonReceiveData& cmndata) {
  // A list without the worn costume would pass for the truth.
  if (!cmndata.ok()) {
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  // No entry has index -1, so the notifySelectModel() below cannot return early, even when the
  // same entry was selected last time.
  m_select_idx = -1;
  m_show_data = reply;
  const std::vector<int32_t>& ids = costumeIds();
  object()->setActive(true);
  // One more than the costumes, for the standard look.
  m_model_list->setItemCount(std::ssize(ids) + 1);
  const auto avatar = cardMgr().GetAvatarDataInfo(m_dravel_type);
  const auto worn = std::ranges::find(ids, avatar ? avatar->costumeid : 0);
  // With ids 7, 9 and 12 and costume 9 worn, the index is 2. No avatar, or a costume that is not
  // in the list, selects entry 0.
  m_first_select_idx = worn == ids.end() ? 0 : 1 + (worn - ids.begin());
  m_model_list->setItemIndex(m_first_select_idx, false);
  notifySelectModel(m_first_select_idx);
  Open();
}

void CmnModelChangeWindow::notifySelectModel(int32_t index) {
  // Stores the new index and compares the old one in one step; choosing the selected entry again
  // changes nothing.
  if (std::exchange(m_select_idx, index) == index) return;
  m_title_text->set_text(nameOf(index));
  m_select_model_tex->setImage(modelOf(index), m_dravel_type);
  m_model_list->updateItems();
}

Ptr<const CostumeCsvData> CmnModelChangeWindow::geCostumeData(int32_t index) const {
  if (!CostumeContainer::Instance()->initialized() || index < 1) return nullptr;
  const std::vector<int32_t>& ids = costumeIds();
  // With three costumes, 1 to 3 are valid and read ids 0 to 2; 0, -1 and 4 give nothing.
  if (index > std::ssize(ids)) return nullptr;
  return CostumeContainer::Instance()->getData(ids.at(index - 1));
}

std::string CmnModelChangeWindow::nameOf(int32_t index) const {
  const Ptr<const CostumeCsvData> costume = geCostumeData(index);
  // The standard names are counted from 0 and the types from 1, hence the subtraction; open()
  // turns NULL_ away.
  return costume ? costume->name
                 : StrTable::getString(StrTable::STORY, 1, toInt(m_dravel_type) - 1);
}

const std::vector<int32_t>& CmnModelChangeWindow::costumeIds() const {
  // Lets the function return a reference even when there is no reply yet.
  static const std::vector<int32_t> kNone;
  return m_show_data ? m_show_data->costumeids : kNone;
}

int32_t CmnModelChangeWindow::modelOf(int32_t index) const {
  const Ptr<const CostumeCsvData> costume = geCostumeData(index);
  return costume ? costume->pict_id : 0;
}

bool CmnModelChangeWindow::DoInitialize() {
  api().onCostumeShow += bind(this, &CmnModelChangeWindow::onCostumeShow);
  return true;
}

void CmnModelChangeWindow::DoClose() {
  // Compared with the entry selected on opening, so going to another costume and back sends
  // nothing.
  if (m_select_idx == m_first_select_idx) return;
  // The standard look, and a costume that the table does not describe, are saved as none.
  const Ptr<const CostumeCsvData> costume = geCostumeData(m_select_idx);
  api().CostumeSetSend({.dravel_type = m_dravel_type, .costumeid = costume ? costume->id : 0});
}

bool CmnModelChangeItem::updateItem() {
  m_change_model_image->setImage(m_master->modelOf(m_index), m_master->dravel_type(),
                                 kPortraitPose);
  return true;
}

void CmnModelChangeItem::onCreate() {
  DynamicListItem::onCreate();
  m_change_model_image->initialize();
  // The picture arrives later, so the icon has no texture from here until the load ends.
  TextureMgr::loadCmnAsync("select", bind(this, [this](Ptr<Texture> picture) {
                             m_select_icon->set_texture(std::move(picture));
                           }));
}

void CmnModelChangeItem::onFrame() {
  DynamicListItem::onFrame();
  // Checked in every frame, apart from updateItem(), which only draws the portrait.
  common::showPart(m_select_icon, m_index == m_master->select_idx());
}

void CmnModelChangeItem::notifyClick(bool hit) {
  if (!hit) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00);
  m_master->notifySelectModel(m_index);
}

}  // namespace ui::cmn
