/*
 * Fills a card face template from a card's table row and, when given, a card record. onCreate()
 * looks up the parts, and the setters skip a part that is missing. Both SetParam() overloads run
 * adopt() first, since later steps read the row it stores, and end in SetBaseParam(), which hides
 * the marks; a caller that wants a mark shown must set it afterwards. Pictures arrive later
 * through a callback, guarded by a request counter.
 */
#include "cards/face/card_ui_data.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/skill_table.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(CardUIData);

namespace {

// The size codes in the names of pictures and sprites.
constexpr int32_t kFaceSize = 10;
constexpr int32_t kTypeMarkSize = 1;

// A missing child leaves the part as it was. A SceneObject part is the child itself; the other
// part types are fetched as a component of the child.
template <class Part>
void findPart(const SceneObject& face, std::string_view name, Ref<Part>& part) {
  const Ref<SceneObject> child = face.tryFindChild(name);
  if (!child) return;
  if constexpr (std::is_same_v<Part, SceneObject>) {
    part = child;
  } else {
    part = child->getComponent<Part>();
  }
}

void setSprite(Ref<Sprite> part, std::string_view name) {
  if (part) part->set_spriteName(name);
}

void setText(Ref<Label> part, std::string_view text) {
  if (part) part->set_text(text);
}

void setShown(Ref<Component> part, bool is_shown) {
  if (part) part->object()->setActive(is_shown);
}

}  // namespace

void CardUIData::onCreate() {
  OZMComponent::onCreate();
  const SceneObject& face = *object();
  findPart(face, "Anm_NumAtk", Atk);
  findPart(face, "Anm_NumCost", Cost);
  findPart(face, "Anm_NumHp", HP);
  findPart(face, "Anm_NumLv", Lv);
  findPart(face, "Dmy_chr", Dmy_chr);
  findPart(face, "Dmy_emblem", Dmy_emblem);
  findPart(face, "Dmy_frame", Dmy_frame);
  findPart(face, "Dmy_leader", Dmy_leader);
  findPart(face, "Dmy_mode", Dmy_mode);
  findPart(face, "Dmy_rarity", Dmy_rarity);
  findPart(face, "Dmy_type", Dmy_type);
  findPart(face, "Label_NameA", Label_NameA);
  findPart(face, "Label_NameBa", Label_NameBa);
  findPart(face, "Label_NameBb", Label_NameBb);
  findPart(face, "new_dw", new_dw);
  findPart(face, "new_up", new_up);
}

// cardID changes even when the lookup fails. m_card_data is then null, so the callers return
// before anything dereferences it.
bool CardUIData::adopt(int32_t card_id) {
  cardID = card_id;
  m_card_data = cardRow(card_id);
  if (!m_card_data) Dbg::LogWarning(fmt::format("Not Found CardID :{}", card_id));
  return static_cast<bool>(m_card_data);
}

bool CardUIData::SetParam(int32_t card_id) {
  if (!adopt(card_id)) return false;
  setNumbers(m_card_data->param_init.atkp, m_card_data->param_init.hp, 1);
  setCardImage(card_id);
  SetBaseParam(*m_card_data);
  return true;
}

bool CardUIData::SetParam(const Ptr<proto::CardInfo>& card_info) {
  if (!card_info) {
    Dbg::LogWarning("Un Expected NullCardInfo !!");
    return false;
  }
  m_card_info = card_info;
  if (!adopt(card_info->cardid)) return false;
  setNumbers(card_info->atkp, card_info->hp, card_info->lv);
  setExpBar(*card_info);
  setLabelParam(*card_info);
  setCardImage(*card_info);
  SetBaseParam(*m_card_data);
  return true;
}

void CardUIData::setNumbers(int32_t atkp, int32_t hp, int32_t lv) {
  setNumberTip(Atk, atkp);
  setNumberTip(Cost, m_card_data->cost);
  setNumberTip(HP, hp);
  setNumberTip(Lv, lv);
}

void CardUIData::setNumberTip(Ref<SceneObject> go, int64_t num) {
  if (!go) return;
  if (const auto digits = go->getComponent<ui::common::NumberTipSpriteLong>())
    digits->set_paramNumLong(num);
}

void CardUIData::SetBaseParam(const CardCsvData& card_data) {
  const auto skill =
      SkillDataContainer::Instance()->getPlayerSkillCsvData(card_data.GetNormalSkillID());
  // The emblem and type follow the attribute of the card's normal skill, not a field of the card
  // itself; without that skill they use ATTR::NULL_.
  setEmblemAndType(skill ? skill->attr : ATTR::NULL_);
  setCardframe(RARITY(card_data.rarity));
  setRarity(RARITY(card_data.rarity), RARITYPLUS(card_data.rarity_plus));
  setText(Label_NameA, card_data.name);
  setShown(Label_NameBa, false);
  setShown(Label_NameBb, false);
  for (const Ref<Sprite>& mark : {Dmy_mode, Dmy_leader, new_up, new_dw}) setShown(mark, false);
}

void CardUIData::setCardImage(const proto::CardInfo& card_info) {
  const auto row = rowOf(card_info);
  // The row is tested first because isLoveMax() is given what it points to; a card without a row
  // gets its first picture.
  SetCardImgeCore(card_info.cardid,
                  row && CardMgr::isLvMax(card_info) && CardMgr::isLoveMax(card_info, *row));
}

void CardUIData::SetCardImgeCore(int32_t id, bool is_max) {
  // The counter goes up as the callback is made, before loading starts. If card A is request 1 and
  // card B request 2, and B's picture comes first, A's later one finds 1 != 2 and is dropped.
  // Dmy_chr is checked on arrival, since clearWidgetsTexture() may have let go of it meanwhile.
  loadCardIcon(id, is_max,
               bind(this, [this, id, request = ++m_picture_request](const Ptr<Texture>& picture) {
                 if (!picture) return Dbg::LogWarning(fmt::format("Not Found CardID:{}", id));
                 if (Dmy_chr && request == m_picture_request) Dmy_chr->set_texture(picture);
               }));
}

// An override has to call end_callback with the picture, or the face keeps its old one.
void CardUIData::loadCardIcon(int32_t id, bool is_max, PictureCallback end_callback) {
  TextureMgr::loadCardIconAsync(id, kFaceSize, is_max, end_callback);
}

void CardUIData::setEmblemAndType(ATTR attr) {
  setSprite(Dmy_emblem, TextureMgr::getEmblemIconName(attr, kFaceSize));
  setSprite(Dmy_type, TextureMgr::getTypeIconName(attr, kTypeMarkSize));
}

void CardUIData::setCardframe(RARITY rarity) {
  setSprite(Dmy_frame, TextureMgr::getCardFrameIconName(rarity, kFaceSize, false));
}

void CardUIData::setRarity(RARITY rarity, RARITYPLUS rarity_plus) {
  setSprite(Dmy_rarity, TextureMgr::getCardRarityIconName(rarity, rarity_plus, kFaceSize, false));
}

void CardUIData::SetViewSetting(ViewSetting view, bool flag) {
  switch (view) {
    case ViewSetting::MODE: return setShown(Dmy_mode, flag);
    case ViewSetting::LEADER: return setShown(Dmy_leader, flag);
    case ViewSetting::NEW_UP: return setShown(new_up, flag);
    case ViewSetting::NEW_DW: return setShown(new_dw, flag);
  }
}

// DEFAULT hides the mark and leaves its sprite alone; the other states show it with a sprite name
// that a derived class can override.
void CardUIData::setModeState(MODE_STATE mode) {
  setShown(Dmy_mode, mode != MODE_STATE::DEFAULT);
  switch (mode) {
    case MODE_STATE::PROTECT: return setSprite(Dmy_mode, CARD_MODE_SPRT_PROTECT());
    case MODE_STATE::USAGE: return setSprite(Dmy_mode, CARD_MODE_SPRT_USAGE());
    case MODE_STATE::SELECT: return setSprite(Dmy_mode, CARD_MODE_SPRT_SELECT());
    case MODE_STATE::DEFAULT: return;
  }
}

void CardUIData::setExpBar(const proto::CardInfo& card_info) {
  if (!ExpBar) return;
  const int32_t gained = card_info.now_lv_exp;
  const int32_t needed = gained + card_info.next_lv_exp;
  if (needed == 0) Dbg::LogWarning("exp_scale ZERO DIVIDE!!");
  // With 300 gained and 100 to go the bar stands at 300 / 400 = 0.75. A sum of 0 cannot be divided
  // by, so the bar is then shown empty.
  setExpRate(needed == 0 ? 0 : static_cast<float>(gained) / needed);
}

void CardUIData::setExpRate(float rate) {
  if (ExpBar) ExpBar->set_localScale({rate, ExpBar->localScale().y, ExpBar->localScale().z});
}

void CardUIData::setLabelParam(const proto::CardInfo& card_info) {
  const auto row = rowOf(card_info);
  setText(Label_Lv, fmt::format("{}/{}", card_info.lv, card_info.lv_max));
  setText(Label_limitover, "");
  // Without a row the highest love is shown as 0, so a love of 12 reads 12/0.
  setText(Label_Love, fmt::format("{}/{}", card_info.love, row ? row->love_max : 0));
}

void CardUIData::clearBasePlateParam() {
  setExpRate(0);
  setText(Label_Lv, "0");
  setText(Label_limitover, "あと　0回");
  setText(Label_Love, "0");
}
