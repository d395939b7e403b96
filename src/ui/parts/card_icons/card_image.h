#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "shared/masterdata/card_csv_data.h"
#include "ui/parts/icons/icon_image.h"

class CardImageRenderer;
namespace proto {
struct PartnerCardInfo;
}

namespace ui::common {

// A card's picture over the background of its rarity: the tag <CardPicture>, and the base of every
// card icon. With a renderer it shows what that composes, which may be a moving puppet.
class CardImage : public RecordImage<CardCsvData, proto::CardInfo> {
 public:
  // The commander whose deck is being edited. Cards of that type show their bonus skill. The deck
  // select panel binds it while it lives.
  static inline Callback<DRAVEL_TYPE()> deck_commander;

  using RecordImage::initialize;
  using RecordImage::setDataFromID;
  using RecordImage::setImage;

  // `is_max` shows a card without a record in its grown picture.
  bool initialize(int32_t size, bool is_max);
  void setImage(int32_t size, bool is_max);
  void release() override;

  // A stacked card is found by `card_id`, any other by `uniq_id`.
  bool setDataFromID(int64_t uniq_id, int32_t card_id) { return _setDataFromID(uniq_id, card_id); }
  bool setDataFromCardInfo(Ptr<proto::CardInfo> info) {
    return _setDataFromCardInfo(std::move(info));
  }
  bool setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info) {
    return _setDataFromPartnerCardInfo(partner_info);
  }

  // All icons share one renderer, whatever the name: it shows the card of the one that loaded last.
  void CreateRenderer(std::string_view name = {});
  void DestroyRenderer();
  void ResetRenderer();
  void SetRendererActive(bool active);
  // Takes the renderer back when it shows another card.
  void UpdateRenderer();

 protected:
  using RecordImage::_setDataFromID;
  virtual bool _setDataFromID(int64_t uniq_id, int32_t card_id);
  virtual bool _setDataFromCardInfo(Ptr<proto::CardInfo> info) {
    return setDataFromInfo(std::move(info));
  }
  // Another player's card, as a record of this player's kind.
  virtual bool _setDataFromPartnerCardInfo(const proto::PartnerCardInfo& partner_info);

  Ptr<const CardCsvData> findRow(int32_t id) const override;
  Ptr<proto::CardInfo> findOwned(int64_t uniq_id) const override;
  int32_t rowIdOf(const proto::CardInfo& info) const override { return info.cardid; }

  std::string getLoadIconPath() const override;
  std::string getLoadIconBGPath() const override;
  void requestPicture(const std::string& path, const OnPicture& on_loaded) override;
  void _onLoadIcon(const Ptr<Texture>& texture) override;
  void _onLoadBG(const Ptr<Texture>& texture) override;

  // The card's bonus skill when it has one and `is_bonus`, else its normal one.
  static int32_t skillIdOf(const CardCsvData& card, bool is_bonus);
  // Whether the card is of the type of the deck being edited.
  bool suitsDeck() const;

 private:
  bool m_is_max = false;
  // A renderer object that the template gives the icon, which goes with the renderer.
  Ref<SceneObject> rendererObj;
  Ref<CardImageRenderer> rendererImpl;

  COMPONENT(CardImage, RecordImage, BIND(m_is_max), BIND_OPTIONAL(rendererObj));
};

// The bare list picture: "Card/Card20_01", 100 by 100.
class CardIcon20_01 : public CardImage {
 public:
  // Its size is known to a card given before the creation step.
  CardIcon20_01() { m_size = kSize; }

  void onCreate() override;

 private:
  static constexpr int32_t kSize = 20;

  COMPONENT(CardIcon20_01, CardImage);
};

}  // namespace ui::common
