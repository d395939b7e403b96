#include "ui/parts/card_icons/card_image.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/face/card_image_renderer.h"
#include "cards/rules/card_utility.h"
#include "shared/masterdata/card_tables.h"

namespace ui::common {

REGISTER_COMPONENT(CardImage);
REGISTER_COMPONENT(CardIcon20_01);

// A card given while the icon was still inactive is kept.
void CardIcon20_01::onCreate() {
  CardImage::onCreate();
  if (!m_data) initialize(kSize, false);
}

bool CardImage::initialize(int32_t size, bool is_max) {
  m_is_max = is_max;
  return initialize(size);
}

void CardImage::setImage(int32_t size, bool is_max) {
  m_size = size;
  m_is_max = is_max;
  updateImage();
}

void CardImage::release() {
  RecordImage::release();
  DestroyRenderer();
}

bool CardImage::_setDataFromID(int64_t uniq_id, int32_t card_id) {
  // The shown record is bound again, so that its marks are drawn as they now stand.
  if (isShowing(uniq_id) && !cardMgr().isStackCard(card_id)) return setDataFromInfo(m_info);
  return _setDataFromCardInfo(CardUtility::GetCardInfoFromID(uniq_id, card_id));
}

bool CardImage::_setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info) {
  return _setDataFromCardInfo(CardUtility::ConvPartnerCardInfoToCardInfo(partner_info));
}

void CardImage::CreateRenderer(std::string_view /*name*/) {
  rendererImpl = CardImageRenderer::createInstance();
}

void CardImage::DestroyRenderer() {
  rendererImpl = nullptr;
  if (rendererObj) destroy(std::exchange(rendererObj, nullptr));
}

void CardImage::ResetRenderer() {
  if (rendererImpl) rendererImpl->Reset();
}

void CardImage::SetRendererActive(bool active) {
  if (rendererImpl) rendererImpl->SetActive(active);
}

void CardImage::UpdateRenderer() {
  if (m_data && rendererImpl && rendererImpl->pictID() != m_data->pict_id.normal) updateImage();
}

Ptr<const CardCsvData> CardImage::findRow(int32_t id) const {
  return CardDataContainer::Instance()->getCardCsvData(id);
}

Ptr<proto::CardInfo> CardImage::findOwned(int64_t uniq_id) const {
  return CardUtility::GetCardInfoFromID(uniq_id, 0);
}

std::string CardImage::getLoadIconPath() const {
  return m_info ? TextureMgr::getCardIconName(m_info, m_size)
                : TextureMgr::getCardIconName(m_data, m_size, m_is_max);
}

std::string CardImage::getLoadIconBGPath() const {
  return TextureMgr::getCardBGName(m_data, m_size);
}

// The set-up clears the last card's figure. Clearing it again while the set-up runs would end it,
// so the loading display leaves the renderer alone.
void CardImage::requestPicture(const std::string& path, const OnPicture& on_loaded) {
  const Action request = bind(this, [path, on_loaded] { TextureMgr::loadAsync(path, on_loaded); });
  if (!rendererImpl) return request();
  rendererImpl->SetupImage(m_data->pict_id.normal, RARITY(m_data->rarity), request);
}

void CardImage::_onLoadIcon(const Ptr<Texture>& texture) {
  if (!rendererImpl || !isValid()) return showPicture(texture);
  if (texture) rendererImpl->SetCharImage(texture);
  showPicture(rendererImpl->GetImageTexture());
}

void CardImage::_onLoadBG(const Ptr<Texture>& texture) {
  RecordImage::_onLoadBG(texture);
  // No background leaves the stage as it is: a cleared renderer would drop the card's composed
  // picture, or a set-up under way whose picture then never comes.
  if (rendererImpl && texture) rendererImpl->SetBackImage(texture);
}

int32_t CardImage::skillIdOf(const CardCsvData& card, bool is_bonus) {
  return is_bonus && card.GetBonusSkillID() != 0 ? card.GetBonusSkillID() : card.GetNormalSkillID();
}

bool CardImage::suitsDeck() const {
  const DRAVEL_TYPE type = m_data->GetDravelType();
  return type != DRAVEL_TYPE::NULL_ && type == deck_commander();
}

}  // namespace ui::common
