/*
 * Lays out the game's icons and pictures on sheets, filled with rows from the real tables. Most
 * sheets go through a shelf that loads the tables, places each icon in the next free spot and
 * returns its component, so the caller can set the data and marks. Small helpers find a card by
 * rarity and turn a table row into an owned card. Exhibits that place their pictures themselves
 * still create a shelf, just for the loading done by its constructor.
 */
#include <ranges>

#include "cards/face/card_magnify_view.h"
#include "fx/game/effect_mgr.h"
#include "gallery/gallery.h"
#include "rules/tables/enemy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/stamp_table.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/parts/pictures/enemy_image.h"

namespace gallery {
namespace {

using namespace ui::common;

// Lays icons out in rows from the top left, with the game's tables and rules at hand.
class Shelf {
 public:
  // Returns once the tables are loaded, so code after the constructor can read rows at once.
  explicit Shelf(Stage& stage) : m_stage(stage) {
    EffectMgr::Instance()->initialize();
    DataContainer::Initialize();
    while (!DataContainer::initialized()) stage.wait(0.1);
  }

  // Places the icon with the upper left of its cell at the corner and moves the corner right. The
  // size is the icon's unscaled size; scale and gap are added here. A default icon takes 112
  // units, so ten fit in the row's 1124 and the eleventh starts a new one.
  template <class Icon>
  Icon& add(std::string_view name, Vec2 size = {100, 100}, float scale = 1) {
    size = size * scale + kGap;
    if (m_corner.x + size.x > kRight) newRow();
    const Ref<SceneObject> icon = m_stage.show("03_UI_Assets/" + std::string(name));
    // Positions refer to the icon's centre, and y points up, hence the negative half height. The
    // first default icon lands at (-506, 256).
    icon->set_localPosition({m_corner + size * Vec2(0.5f, -0.5f), 0});
    icon->set_localScale({scale, scale, 1});
    m_corner.x += size.x;
    // The tallest icon decides how far the next row drops.
    m_row_height = std::max(m_row_height, size.y);
    return *icon->getComponent<Icon>();
  }

  // Goes back to the left edge and down by the row's height, which is reset in the same step. A
  // second call in a row therefore moves nothing.
  void newRow() { m_corner = {-kRight, m_corner.y - std::exchange(m_row_height, 0)}; }

 private:
  static constexpr float kGap = 12;
  // Half the width of a row, which runs from -562 to 562.
  static constexpr float kRight = 562;

  Stage& m_stage;
  // The upper left of the next free cell.
  Vec2 m_corner{-kRight, 312};
  float m_row_height = 0;
};

// Unscaled size of the large icons. At a scale of 0.64 each takes 242.4 by 306.4 with the gap, so
// four fit in a row.
constexpr Vec2 kLarge{360, 460};
constexpr int32_t kPuppetCard = 10045001;

// Takes a plain function pointer, so the lambdas given to it can't capture anything. Each run
// makes a fresh shelf and starts again at the top left.
SetUp shelved(void (*fill)(Shelf&)) {
  return [fill](Stage& stage) {
    Shelf shelf(stage);
    fill(shelf);
    stage.wait(0.6);
  };
}

// A lazy view of the rows without their keys. The tables must be loaded before it is used.
template <class Table>
auto rowsOf() {
  return Table::Instance()->datacontainer() | std::views::values;
}

// Builds a card at half its top level, rounded down, with three fifths of its top love: a love
// limit of 50 gives 30. The parameters are those of the highest level all the same. The unique id
// repeats the card id, so two copies of a card share it.
Ptr<proto::CardInfo> owned(const CardCsvData& card) {
  return makePtr<proto::CardInfo>(proto::CardInfo{.uniqid = card.id,
                                                  .cardid = card.id,
                                                  .lv = card.lv_max / 2,
                                                  .lv_max = card.lv_max,
                                                  .love = card.love_max * 3 / 5,
                                                  .hp = card.param_max.hp,
                                                  .atkp = card.param_max.atkp,
                                                  .intp = card.param_max.intp,
                                                  .mndp = card.param_max.mndp,
                                                  .fame = 42});
}

// Finds the first card of a rarity. The table must have one, since the result is dereferenced
// directly: once for the iterator and once for the row's pointer.
const CardCsvData& cardOf(RARITY rarity) {
  auto cards = rowsOf<CardDataContainer>();
  return **std::ranges::find_if(cards,
                                [=](const auto& card) { return card->rarity == toInt(rarity); });
}

CardIcon20_00& addCard(Shelf& shelf, const CardCsvData& card) {
  CardIcon20_00& icon = shelf.add<CardIcon20_00>("Card/Card20_00");
  icon.setDataFromCardInfo(owned(card));
  return icon;
}

const Exhibit kCards("icons/cards", shelved([](Shelf& shelf) {
                       int32_t count = 0;
                       for (const auto& card : rowsOf<CardDataContainer>()) {
                         // Takes every second card, beginning with the first.
                         if (count++ % 2 == 0) addCard(shelf, *card);
                       }
                     }));

const Exhibit kCardStates(
    "icons/card_states", shelved([](Shelf& shelf) {
      const CardCsvData& card = cardOf(RARITY::SUPERRARE);
      // One icon for each view mode. This relies on the modes being numbered without gaps from 0
      // up to the last one used here.
      for (int32_t mode = 0; mode <= toInt(IconViewMode::ExSkill); ++mode) {
        addCard(shelf, card).set_viewMode(static_cast<IconViewMode>(mode));
      }
      // From here each mark gets an icon of its own, so that it can be judged alone.
      addCard(shelf, card).setSelectIconVisible(true);
      addCard(shelf, card).setLeaderIconVisible(true);
      addCard(shelf, card).setSelectIndex(2);
      addCard(shelf, card).setNewIconVisible(true);
      addCard(shelf, card).setNotHaveIconVisible(true);
      addCard(shelf, card).setGetIconVisible(true);
      addCard(shelf, card).setSupportEquipDravelTypeMask(Mercenary | Goldwarden | Singer, false);
      addCard(shelf, card).setRoundKnightLimitVisible(true);
      addCard(shelf, card).setFameUpIconVisible(true);
      addCard(shelf, card).setVisibleDravelMatchEffect(true, card.GetDravelType());

      // Several marks on one icon, to show how they share the space.
      CardIcon20_00& busy = addCard(shelf, card);
      busy.setDeckSelectIconVisible(true);
      busy.setLockIconVisible(true);
      busy.setWarehouseIconVisible(true);
      busy.setLoveIconVisible(true);
      CardIcon20_00& spent = addCard(shelf, card);
      spent.setCardNum(128);
      spent.setChangeToMatIconVisible(true);
      spent.setChangeToMatNum(3);
      // A card of a god form wears its pill beside the corner marks.
      addCard(shelf, cardOf(RARITY::QUORVEXRARE));
      addCard(shelf, cardOf(RARITY::QUORVEXRARE)).setNewIconVisible(true);

      // The leader and buddy icons are larger than the cards, so they begin a row of their own.
      shelf.newRow();
      for (const RARITY rarity : {RARITY::NORMAL, RARITY::RARE, RARITY::QUORVEXRARE}) {
        auto& leader = shelf.add<DeckLeaderIcon>("Deck/Deck_LeaderIcon", {200, 240});
        leader.setDataFromCardInfo(owned(cardOf(rarity)));
        if (rarity == RARITY::RARE) leader.set_viewMode(IconViewMode::Skill);
      }
      shelf.add<BuddyIcon10_01>("Buddy/Buddy10_01", {180, 220})
          .setData(rowsOf<BuddyDataContainer>().front());
    }));

const Exhibit kLargeCards("icons/large_cards", shelved([](Shelf& shelf) {
                            // Rarities are walked by number from 1, and each one needs a card in
                            // the table.
                            for (int32_t rarity = 1; rarity <= toInt(RARITY::EXRARE); ++rarity) {
                              auto& icon =
                                  shelf.add<CardIcon10_00>("Card/Card10_00", kLarge, 0.64f);
                              icon.setDataFromID(cardOf(static_cast<RARITY>(rarity)).id);
                              icon.setLockIconVisible(rarity == 2);
                              icon.setNewIconVisibleForCardInfoWindow(rarity == 3);
                            }
                            auto& puppet =
                                shelf.add<CardIcon10_00>("Card/Card10_00", kLarge, 0.64f);
                            puppet.CreateRenderer();
                            puppet.setDataFromID(kPuppetCard);
                          }));

// A card picture's stage by rarity, as a large card of that rarity draws it.
const ExhibitFamily kPictureStages(
    [](std::string_view name) {
      return name.starts_with("03_UI_Assets/Card/CardImage/CommonImage_");
    },
    [](Stage& stage, std::string_view name) {
      // The rarity is the number after the last underscore: a name ending in "_3" gives 3. The
      // prefix checked above contains an underscore, so one is found.
      const auto rarity = static_cast<RARITY>(Global::parseInt(name.substr(name.rfind('_') + 1)));
      const Shelf tables(stage);
      const Ref<CardIcon10_00> icon = stage.show<CardIcon10_00>("03_UI_Assets/Card/Card10_00");
      icon->CreateRenderer();
      icon->setDataFromID(cardOf(rarity).id);
      stage.wait(0.6);
    });

const Exhibit kBelongings(
    "icons/belongings", shelved([](Shelf& shelf) {
      using enum IconViewMode;
      // Shared by the spheres and the buddies, so the view of the first buddy depends on how many
      // spheres were shown.
      size_t count = 0;
      for (const auto& sphere : rowsOf<SphrContainer>()) {
        // Keeps chalices with an evolution count of 2 and other spheres with a count of 0.
        if (sphere->evo_count != (sphere->isChalice() ? 2 : 0)) continue;
        auto& icon = shelf.add<Sphere20_00>("Sphere/Sphere20_00");
        icon.setDataFromSphrInfo(
            makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = sphere->id, .lv = 7}));
        // Cycles through the four views; skipped spheres don't advance the count.
        icon.set_viewMode(std::array{Skill, Rarity, Cost, Level}[count++ % 4]);
      }
      shelf.newRow();
      for (const auto& buddy : rowsOf<BuddyDataContainer>()) {
        // Keeps limit counts of 0, 3, 6 and so on.
        if (buddy->limit_count % 3 != 0) continue;
        auto& icon = shelf.add<BuddyIcon20_00>("Buddy/Buddy20_00");
        icon.setDataFromBuddyInfo(
            makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = buddy->id, .lv = 12}));
        icon.set_viewMode(std::array{Level, Abiruty, Burst}[count++ % 3]);
      }
      shelf.add<BattleBuddyIcon>("Buddy/BattleBuddy20_00")
          .setData(rowsOf<BuddyDataContainer>().front());
      shelf.newRow();
      // At most ten items; a shorter table gives fewer.
      for (const auto& item : rowsOf<ItemDataContainer>() | std::views::take(10)) {
        shelf.add<RewardIcon>("Reward/Reward_00")
            .setReward(proto::RewardInfo{
                .type = REWARD_TYPE::ITEM, .num = item->id % 900 + 1, .reward_typeid = item->id});
      }
      for (const auto& stamp : rowsOf<StampContainer>())
        shelf.add<ChatSelectIcon>("Chat/Chat_00").setData(stamp);
      for (const int32_t category :
           {ChatCategoryImage::kHistory, ChatCategoryImage::kFavorites, 1, 2}) {
        auto& tab = shelf.add<ChatCategoryImage>("Chat/ChatCategory_00");
        tab.setData(category);
        tab.setSelected(category == 1);
      }
    }));

const Exhibit kLargeRewards(
    "icons/large_rewards", shelved([](Shelf& shelf) {
      // The reward icons share one amount and one size. At a scale of 0.74 each takes 278.4 units
      // with the gap, so the four of them fill a row and the enemies below move to the next.
      const auto add = [&](REWARD_TYPE type, int32_t id) {
        const proto::RewardInfo reward{.type = type, .num = 5000, .reward_typeid = id};
        shelf.add<RewardIconL>("Reward/RewardL_00", kLarge, 0.74f)
            .setReward(proto::ResultRewardInfo{.reward = reward, .is_new = 1});
      };
      add(REWARD_TYPE::CARD, cardOf(RARITY::ULTRARARE).id);
      add(REWARD_TYPE::GOLD, 0);
      // The thirteenth sphere, so the table must hold at least that many.
      add(REWARD_TYPE::SPHR, (*std::ranges::next(rowsOf<SphrContainer>().begin(), 12))->id);
      add(REWARD_TYPE::BUDDY, rowsOf<BuddyDataContainer>().back()->id);
      for (const int32_t enemy_id : {101, 102, 112}) {
        shelf.add<EnemyImage>("Enemy/Enemy50_00", {400, 400}, 0.6f).setDataFromID(enemy_id);
      }
    }));

// A foe's picture, as the battle and the boss lists fill it.
const Exhibit kEnemy("03_UI_Assets/Enemy/Enemy50_00", [](Stage& stage) {
  // Nothing is placed on this shelf; creating it loads the tables that the picture reads.
  const Shelf tables(stage);
  stage.show("03_UI_Assets/Enemy/Enemy50_00")->getComponent<EnemyImage>()->setDataFromID(101);
  stage.wait(0.5);
});

const Exhibit kCharacters("icons/characters", [](Stage& stage) {
  const Shelf tables(stage);
  const Ref<SceneObject> row = stage.showXml(
      "<Row gap='8'><DravelPicture size='360 360'/><ModelPicture size='360 360'/>"
      "<NaviPicture size='360 360'/></Row>");
  // The three pictures are found by component type, which works because the row holds one of each.
  row->getComponentInChildren<DravelImage>()->setType(toInt(DRAVEL_TYPE::THIEF));
  row->getComponentInChildren<ModelChangeImage>()->setImage(0, DRAVEL_TYPE::SINGER, 0);
  row->getComponentInChildren<NaviImage>()->setDataFromID(0);
  stage.wait(0.3);
});

const Exhibit kMagnified("icons/magnified_card", [](Stage& stage) {
  const Shelf tables(stage);
  // The view is added to the stage's centre object and creates the card itself, so no shelf
  // position is involved.
  stage.center->addComponent<CardMagnifyView>()->CreateCard(owned(cardOf(RARITY::ULTRARARE)),
                                                            Global::ANCHOR::C);
  stage.wait(0.3);
});

}  // namespace
}  // namespace gallery
