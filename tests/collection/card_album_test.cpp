#include "collection/album/card_cl.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "net/http_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

using namespace proto;

class CardAlbum : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    source->texts = {{"settings/str_table.csv", "213,0,4,Album page {0}"},
                     {"settings/static_str_table.csv", ""}};
    StrTable::initialize(Global::LANGUAGE::JP);
  }
  Ref<FakeAssetSource> source = FakeAssetSource::make();
};

CardCollectionPageInfo pageOf(std::vector<int32_t> cardids) {
  CardCollectionPageInfo page;
  for (const int32_t id : cardids) page.cards.push_back({id, id > 0 ? 1 : 0});
  return page;
}

// An album whose last reply brought one page holding one card.
Ref<CardClMgr> albumHoldingOneCard(int32_t cardid) {
  const Ref<CardClMgr> album = CardClMgr::Instance();
  album->initialize();
  auto reply = makePtr<CardCollectionShowReceiveData>();
  reply->pages = {pageOf({cardid})};
  reply->find_card_num = 1;
  album->onCardCollectionShow(reply, {});
  return album;
}

TEST_F(CardAlbum, FindsTheFirstPageAndSlotOfACard) {
  const Ref<CardClMgr> album = CardClMgr::Instance();
  album->initialize();
  EXPECT_EQ(album->_card_collection_num, -1);
  EXPECT_EQ(album->GetCardCollectionPage(7), -1);

  auto reply = makePtr<CardCollectionShowReceiveData>();
  reply->pages = {pageOf({7, 8, 0}), pageOf({9, 8})};
  reply->find_card_num = 3;
  album->onCardCollectionShow(reply, {});
  EXPECT_EQ(album->_card_collection_num, 3);

  struct Case {
    int32_t cardid, page, pos;
    bool has_text;
  };
  // A card in the first slot and one the album lacks both answer slot 0; the page tells them apart.
  for (const Case& c :
       {Case{7, 0, 0, true}, Case{8, 0, 1, true}, Case{9, 1, 0, true}, Case{42, -1, 0, false}}) {
    SCOPED_TRACE(c.cardid);
    EXPECT_EQ(album->GetCardCollectionPage(c.cardid), c.page);
    EXPECT_EQ(album->GetCardCollectionPos(c.cardid), c.pos);
    EXPECT_EQ(!album->GetCardCollectionPageStr(c.cardid).empty(), c.has_text);
  }
  EXPECT_EQ(album->GetCardCollectionPageStr(9), "Album page 2");
  EXPECT_TRUE(album->IsUseCardCollection(9));
}

// The album's pages are ten slots each, also where the server sent fewer, so that the page a card
// is shown on is the one that its page text names.
TEST_F(CardAlbum, AShortPageKeepsThePlacesOfThePagesAfterIt) {
  const Ref<CardClMgr> album = CardClMgr::Instance();
  album->initialize();
  auto reply = makePtr<CardCollectionShowReceiveData>();
  reply->pages = {pageOf({7, 8, 0}), pageOf({9, 0, 0, 0, 0, 0, 0, 0, 0, 0}), pageOf({11})};
  album->onCardCollectionShow(reply, {});

  const auto entries = CardCl::entriesOf(*reply, false);
  ASSERT_EQ(entries.size(), 30u);
  EXPECT_EQ(CardCl::pageCountOf(entries.size()), 3);
  for (const int32_t cardid : {7, 8, 9, 11}) {
    SCOPED_TRACE(cardid);
    const auto at = std::ranges::find(entries, cardid, &CardCollectionCardInfo::cardid);
    ASSERT_NE(at, entries.end());
    const auto index = static_cast<int32_t>(at - entries.begin());
    EXPECT_EQ(index / Const::CARD_COLLECTION_MAX_PER_PAGE, album->GetCardCollectionPage(cardid));
    EXPECT_EQ(index % Const::CARD_COLLECTION_MAX_PER_PAGE, album->GetCardCollectionPos(cardid));
  }
  // The filled-in slots are empty ones: never found, and gone with the collected-only filter.
  EXPECT_EQ(entries.at(5).cardid, 0);
  EXPECT_FALSE(entries.at(5).isFound());
  const auto found = CardCl::entriesOf(*reply, true);
  EXPECT_EQ(found.size(), 4u);
}

// A page sent longer than its slots shows only the first ten: a card past them is found where it
// shows, or nowhere.
TEST_F(CardAlbum, ACardPastAPagesSlotsIsNotPlacedThere) {
  const Ref<CardClMgr> album = CardClMgr::Instance();
  album->initialize();
  auto reply = makePtr<CardCollectionShowReceiveData>();
  reply->pages = {pageOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 60, 50}), pageOf({0, 0, 50})};
  album->onCardCollectionShow(reply, {});
  EXPECT_EQ(album->GetCardCollectionPage(10), 0);
  EXPECT_EQ(album->GetCardCollectionPos(10), 9);
  EXPECT_EQ(album->GetCardCollectionPage(50), 1);
  EXPECT_EQ(album->GetCardCollectionPos(50), 2);
  EXPECT_EQ(album->GetCardCollectionPage(60), -1);
  EXPECT_FALSE(album->IsUseCardCollection(60));
}

TEST_F(CardAlbum, AFailedReplyForgetsTheAlbumAndItsCount) {
  const Ref<CardClMgr> album = albumHoldingOneCard(7);
  album->onCardCollectionShow(makePtr<CardCollectionShowReceiveData>(), {.res_code = -1});
  EXPECT_FALSE(album->card_collection_data());
  EXPECT_EQ(album->_card_collection_num, -1);
  EXPECT_EQ(album->GetCardCollectionPage(7), -1);
}

// A request dropped from the transport's queue, behind one that failed, gets no error handler of
// its own: the manager is not left busy for ever.
TEST_F(CardAlbum, ARequestThatTheTransportGivesUpEndsTheWait) {
  const Ref<CardClMgr> album = CardClMgr::Instance();
  album->initialize();
  album->CardCollectionShowSend();
  ASSERT_TRUE(album->is_busy());
  HttpMgr::Instance()->requests_given_up();
  EXPECT_FALSE(album->is_busy());
}

// A reply with a positive code carries a blank record: it is dropped like a refusal, and the pages
// that an earlier reply brought go with it.
TEST_F(CardAlbum, AReplyWithAPositiveCodeIsNoPages) {
  const Ref<CardClMgr> album = albumHoldingOneCard(7);
  ASSERT_TRUE(album->card_collection_data());
  album->onCardCollectionShow(makePtr<CardCollectionShowReceiveData>(), {.res_code = 1});
  EXPECT_FALSE(album->card_collection_data());
  EXPECT_EQ(album->_card_collection_num, -1);
}

TEST(HowToGetCard, GroupsHintsByKindWithHeldCardsFirst) {
  using enum HOW_TO_GET_CARD_TYPE;
  using ui::cardinfo::howToGetGroupKey;
  using enum ui::cardinfo::OPEN_TYPE;
  struct Case {
    HOW_TO_GET_CARD_TYPE type;
    int32_t single, clear_deck;
  };
  for (const Case& c : {Case{UNAVAILABLE, 0, 0}, Case{HAVE_NORMAL_EVOLUTION, 1, 1},
                        Case{KNIGHT_EVOLUTION, 1, 1}, Case{GACHA, 7, 7}, Case{TEAMBATTLE, 10, 10},
                        Case{LIMIT_EVOLUTION, 1, 1}, Case{HAVE, -1, -1},
                        Case{HAVE_ALCHEMIST_EVOLUTION, 14, 1}, Case{ALCHEMIST_EVOLUTION, 15, 1}}) {
    SCOPED_TRACE(toInt(c.type));
    EXPECT_EQ(howToGetGroupKey(c.type, SINGLE_OPEN), c.single);
    EXPECT_EQ(howToGetGroupKey(c.type, CLEAR_DECK_OPEN), c.clear_deck);
  }
  // A row whose first hint is an alchemist evolution lays its hints out as places to go.
  EXPECT_TRUE(ui::cardinfo::isEvolutionLayout(HAVE));
  EXPECT_TRUE(ui::cardinfo::isEvolutionLayout(LIMIT_EVOLUTION));
  EXPECT_FALSE(ui::cardinfo::isEvolutionLayout(HAVE_ALCHEMIST_EVOLUTION));
  EXPECT_FALSE(ui::cardinfo::isEvolutionLayout(GACHA));
}

}  // namespace
