#pragma once

#include "net/api/records/card.h"
#include "shared/singleton/ozm_component.h"

struct CardCsvData;

namespace engine {
class Label;
class Sprite;
class Texture;
class TextureWidget;
}  // namespace engine

// The large face of one card. Every part is optional: a template has those that it wants to show,
// as direct children with the parts' names or bound by id.
class CardUIData : public OZMComponent {
 public:
  enum class MODE_STATE { DEFAULT, PROTECT, USAGE, SELECT };
  enum class ViewSetting { MODE, LEADER, NEW_UP, NEW_DW };
  using PictureCallback = Callback<void(Ptr<Texture>)>;

  int32_t cardID = 0;

  void onCreate() override;

  // False, with the parts unchanged, for a card that no table knows. By id it shows level 1.
  bool SetParam(int32_t card_id);
  bool SetParam(const Ptr<proto::CardInfo>& card_info);
  bool SetParamExp(const Ptr<proto::CardInfo>& card_info) { return SetParam(card_info); }
  // Also hides the marks.
  void SetBaseParam(const CardCsvData& card_data);

  void setCardImage(int32_t cardid) { SetCardImgeCore(cardid, false); }
  // At its highest level and love a card shows its second picture.
  void setCardImage(const proto::CardInfo& card_info);
  void SetCardImgeCore(int32_t id, bool is_max);

  void setEmblemAndType(ATTR attr);
  void setCardframe(RARITY rarity);
  void setRarity(RARITY rarity, RARITYPLUS rarity_plus);

  void setLeaderFrame(bool is_leader) { SetViewSetting(ViewSetting::LEADER, is_leader); }
  void setNewMarkTop(bool is_new) { SetViewSetting(ViewSetting::NEW_UP, is_new); }
  void setNewMarkBottom(bool is_new) { SetViewSetting(ViewSetting::NEW_DW, is_new); }
  void SetViewSetting(ViewSetting view, bool flag);
  void setModeState(MODE_STATE mode);

  static void setNumberTip(Ref<SceneObject> go, int64_t num);
  void setExpBar(const proto::CardInfo& card_info);
  void setLabelParam(const proto::CardInfo& card_info);
  void clearBasePlateParam();
  Ref<TextureWidget> picture() const { return Dmy_chr; }
  void clearWidgetsTexture() { Dmy_chr = nullptr; }

 protected:
  virtual std::string_view CARD_MODE_SPRT_SELECT() const { return "mode10_000_0"; }
  virtual std::string_view CARD_MODE_SPRT_USAGE() const { return "mode10_001_0"; }
  virtual std::string_view CARD_MODE_SPRT_PROTECT() const { return "mode10_002_0"; }
  virtual void loadCardIcon(int32_t id, bool is_max, PictureCallback end_callback);

  Ref<SceneObject> Atk, Cost, HP, Lv, ExpBar;
  Ref<TextureWidget> Dmy_chr;
  Ref<Sprite> Dmy_emblem, Dmy_frame, Dmy_leader, Dmy_mode, Dmy_rarity, Dmy_type, new_dw, new_up;
  Ref<Label> Label_NameA, Label_NameBa, Label_NameBb, Label_limitover, Label_Lv, Label_Love;

  Ptr<proto::CardInfo> m_card_info;
  Ptr<const CardCsvData> m_card_data;

 private:
  bool adopt(int32_t card_id);
  void setNumbers(int32_t atkp, int32_t hp, int32_t lv);
  void setExpRate(float rate);

  // Counts the pictures asked for, so that a slow one cannot replace a later one.
  uint32_t m_picture_request = 0;

  COMPONENT(CardUIData, OZMComponent, BIND_OPTIONAL(ExpBar, Label_limitover, Label_Lv, Label_Love));
};
