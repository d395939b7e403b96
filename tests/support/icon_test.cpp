/*
 * Prepares the effects and the data tables, then offers helpers that pick a card row, make an
 * owned copy of it and read single parts of an icon. Each reader looks a part up by name below the
 * icon and checks that it is active before reading its component. The constructor runs frames
 * until the tables are loaded, so tests can use the rows at once.
 */
#include "support/icon_test.h"

#include "assets/file_loader.h"
#include "engine/render/texture.h"
#include "engine/widgets/texture_widget.h"
#include "fx/game/effect_mgr.h"
#include "ui/gauges/number_tip_sprite.h"

IconTest::IconTest() {
  EffectMgr::Instance()->initialize();
  DataContainer::Initialize();
  player.waitFor(DataContainer::initialized, "the tables");
}

// Throws when no row fits, so a caller never gets a null row.
IconTest::CardRow IconTest::cardWhere(const std::function<bool(const CardCsvData&)>& is_wanted) {
  for (const auto& [id, card] : CardDataContainer::Instance()->datacontainer()) {
    if (is_wanted(*card)) return card;
  }
  throw std::runtime_error("the tables have no such card");
}

// Ids count up from 1 within one test object, so two copies of the same row remain distinct.
Ptr<proto::CardInfo> IconTest::copyOf(const CardRow& card) {
  return makePtr<proto::CardInfo>(proto::CardInfo{
      .uniqid = ++m_last_uniqid, .cardid = card->id, .lv = 1, .lv_max = card->lv_max});
}

bool IconTest::shows(Ref<Component> icon, std::string_view part) {
  return icon->object()->findDescendant(part)->activeInHierarchy();
}

std::string IconTest::spriteOf(Ref<Component> icon, std::string_view part) {
  return shows(icon, part)
             ? icon->object()->findDescendant(part)->getComponent<Sprite>()->spriteName()
             : "";
}

// A hidden figure gives no value, which keeps it apart from a figure that shows 0.
std::optional<float> IconTest::figureOf(Ref<Component> icon, std::string_view part) {
  if (!shows(icon, part)) return std::nullopt;
  return icon->object()
      ->findDescendant(part)
      ->getComponent<ui::common::NumberTipSpriteLong>()
      ->paramNum();
}

std::string IconTest::pictureOf(Ref<Component> icon) {
  // Pictures load in the background, so frames run until the loader is idle; reading earlier could
  // find the old picture or none.
  stepUntil([] { return !fileLoader().isLoading(); });
  for (const Ref<TextureWidget>& widget : icon->getComponentsInChildren<TextureWidget>()) {
    if (widget->object()->name().starts_with("m_img") && widget->enabled())
      return widget->texture()->name();
  }
  return "";
}
