/*
 * Covers the rules for building, checking, rating and recommending decks. A shared fixture fills
 * the table singletons and the player's box with small rows whose families are known, and each
 * test then changes a row or a record and asks the rule functions for their answer. Many answers
 * are signed codes, where 1 means allowed and a negative number names the reason for refusal. As
 * tables, box and selected commander type are shared state, a test has to set them before the call
 * that reads them.
 */
#include "battle/session/battle_param_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "decks/deck_utility.h"
#include "decks/recommend/deck_card_selector.h"
#include "decks/recommend/deck_recommend_mgr.h"
#include "engine/core/text.h"
#include "engine/io/resources.h"
#include "net/api/raid/partners.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/deck_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "support/window_test.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using namespace proto;
using testing::ElementsAre;
using testing::IsEmpty;

// Fills a table's singleton from texts held in memory. A file is matched by the last part of its
// path, so folders do not matter, and one that is not in the map reads as empty text, because
// operator[] adds an empty string for it.
template <class Table>
void load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
}

// Gives the table's own row, not a copy, so a change made through it is seen by the rules. The id
// must have been loaded before.
CardCsvData& row(int32_t id) { return *CardDataContainer::Instance()->datacontainer().at(id); }

// Cards 1 to 40 are each of their own family; the card id is also the unique id of the one owned.
// 2 is a copy of 1, 3 shares only 1's support family, 4 and 5 are Lanterns, 6 to 11 summon, and 40
// stacks. Spheres and buddies 1 and 2 are one family, 3 another; 3 is a chalice.
class DeckRules : public WindowTest {
 protected:
  static constexpr int32_t kStacked = 40;

  DeckRules() {
    std::string ids;
    for (int32_t id = 1; id <= 40; ++id) ids += std::to_string(id) + "\n";
    load<CardDataContainer>({{"card.csv", ids}});
    for (int32_t id = 1; id <= 40; ++id) {
      // Every card starts as a family of its own, so that any clash a test meets comes from the
      // few rows changed below.
      row(id).same_cardid = row(id).same_supportcardid = id;
      // The stacked card gets no record of its own; it is added to the box as stack data further
      // down.
      if (id != kStacked) own(id);
    }
    // Main and support families are separate numbers: 2 joins 1 in the main slots but keeps
    // support family 2, while 3 does the reverse. This lets a test tell which of the two a rule
    // looks at.
    row(2).same_cardid = 1;
    row(3).same_supportcardid = 1;
    for (const int32_t id : {4, 5})
      row(id).profile.group_ids[2] = DeckUtility::RoundTableCardGroupID;
    for (int32_t id = 6; id <= 11; ++id) row(id).skill_id.summon_id = 900 + id;
    row(kStacked).is_stack = 1;
    cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{kStacked, 3, 0}));
    load<SphrContainer>({{"sphr.csv", "1,1,,,NORMAL\n2,1,,,NORMAL\n3,3,,,CHALICE\n"}});
    load<BuddyDataContainer>({{"buddy.csv", "1,1\n2,1\n3,3\n"}});
    for (const int32_t id : {1, 2, 3}) {
      // Unique id and table id are equal here too, so a test can use one number for a sphere or
      // buddy in a slot and in the table.
      cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = id, .sphrid = id}));
      cardMgr().addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = id, .buddyid = id}));
    }
    // The rule for the main slots reads the selected type from the card manager, not from an
    // argument, so it needs a known start value.
    cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::MERCENARY);
  }

  static Ptr<CardInfo> own(int32_t id) {
    const auto card = makePtr<CardInfo>(CardInfo{.uniqid = id, .cardid = id});
    cardMgr().addCardInfo(card);
    return card;
  }
  // Counts the visible texts equal to the given one, which shows whether a message is open once or
  // twice.
  int32_t shown(const std::string& text) const {
    return std::ranges::count(player.visibleTexts(), text);
  }
  static Ptr<CardInfo> card(int64_t uniqid) { return cardMgr().GetCardInfoFromUniqID(uniqid); }
  // Works only because own gives a card its card id as unique id. Ids without a row, such as 99,
  // must not be expected to give one.
  static Ptr<const CardCsvData> rowOf(int64_t uniqid) {
    return CardDataContainer::Instance()->find(static_cast<int32_t>(uniqid));
  }
  // Fills a short list up with 0, the mark of an empty slot. A list longer than size would be cut.
  static DeckUtility::UniqIds padded(DeckUtility::UniqIds ids, size_t size = 10) {
    ids.resize(size);
    return ids;
  }
  // Builds a mercenary deck with the full number of slots: ten main, ten support, three spheres
  // and five buddies, with unnamed slots left at 0.
  static Ptr<DeckInfo> deck(DeckUtility::UniqIds main, DeckUtility::UniqIds support = {},
                            DeckUtility::UniqIds sphrs = {}, DeckUtility::UniqIds buddies = {}) {
    const auto deck = DeckUtility::CreateNewDeckInfo(DRAVEL_TYPE::MERCENARY, 0);
    deck->card_uniqid = padded(std::move(main));
    deck->support_card_uniqid = padded(std::move(support));
    deck->sphr_uniqid = padded(std::move(sphrs), 3);
    deck->buddy_uniqid = padded(std::move(buddies), 5);
    return deck;
  }
  static int32_t main(int64_t uniqid, DeckUtility::UniqIds main_ids,
                      DeckUtility::UniqIds support_ids = {}) {
    return DeckUtility::IsSetMainDeck(card(uniqid), rowOf(uniqid), padded(main_ids),
                                      padded(support_ids));
  }
  // unlocked is how many support slots are open; it is passed in, whereas the overload that takes
  // a whole deck looks it up.
  static int32_t support(int64_t uniqid, DeckUtility::UniqIds main_ids,
                         DeckUtility::UniqIds support_ids, int8_t unlocked) {
    return DeckUtility::IsSetSupportDeck(card(uniqid), rowOf(uniqid), padded(main_ids),
                                         padded(support_ids), unlocked);
  }
};

TEST_F(DeckRules, WhetherACardMayGoIntoTheMainSlots) {
  const DeckUtility::UniqIds ten = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  struct Case {
    int64_t card;
    DeckUtility::UniqIds main_ids;
    DeckUtility::UniqIds support_ids;
    int32_t expected;
  };
  // The order of the checks shows where two answers would fit. Card 12 in a full deck that holds
  // it gives 2, so being present is tested before being full, yet card 4 in a deck that holds it
  // gives -6, so the Lantern limit comes before both. 98 and 99 are not owned but still take up
  // slots, so the deck with them counts as full.
  for (const auto& [uniqid, main_ids, support_ids, expected] : std::vector<Case>{
           {12, {}, {}, 1},
           {12, {13, 12}, {}, 2},
           {2, {13, 1}, {}, -3},
           {1, {}, {3}, -4},
           {1, {}, {1}, -5},
           {4, {5}, {}, -6},
           {4, {4}, {}, -6},
           {22, ten, {}, -2},
           {22, {12, 13, 14, 15, 16, 17, 18, 19, 98, 99}, {}, -2},
           {12, ten, {}, 2},
       }) {
    EXPECT_EQ(main(uniqid, main_ids, support_ids), expected) << uniqid;
  }
  const auto stacked = makePtr<CardInfo>(CardInfo{.cardid = kStacked});
  // A stacked card is refused with -1 even when all slots are empty. A missing card or deck gives
  // 0, which is neither allowed nor a named refusal.
  EXPECT_EQ(DeckUtility::IsSetMainDeck(stacked, rowOf(kStacked), padded({}), padded({})), -1);
  EXPECT_EQ(DeckUtility::IsSetMainDeck(nullptr, rowOf(1), padded({}), padded({})), 0);
  EXPECT_EQ(DeckUtility::IsSetMainDeck(card(1), rowOf(1), Ptr<DeckInfo>()), 0);
}

TEST_F(DeckRules, TheAlchemistTakesAtMostFiveSummonsCards) {
  const DeckUtility::UniqIds four = {6, 7, 8, 9}, five = {6, 7, 8, 9, 10};
  // Five summons cards are already in and 11 would be the sixth. The mercenary may add it; the
  // alchemist gets -7, but can still add card 12, which does not summon.
  EXPECT_EQ(main(11, five), 1);
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::ALCHEMIST);
  EXPECT_EQ(main(11, four), 1);
  EXPECT_EQ(main(11, five), -7);
  EXPECT_EQ(main(12, five), 1);
}

TEST_F(DeckRules, WhetherACardMayGoIntoTheSupportSlots) {
  EXPECT_EQ(support(12, {}, {}, 2), 1);
  EXPECT_EQ(support(12, {}, {12}, 2), 2);
  // Here 3 and 1 meet in the support slots, where their shared support family counts and gives -3.
  // With one of them in the main slots the answer is -4, and for the very same card in the main
  // slots -5.
  EXPECT_EQ(support(3, {}, {1}, 2), -3);
  EXPECT_EQ(support(1, {3}, {}, 2), -4);
  EXPECT_EQ(support(1, {1}, {}, 2), -5);
  // 2 and 1 share only the main family, so one in each half of the deck is allowed.
  EXPECT_EQ(support(2, {1}, {}, 2), 1);
  // Both open slots are taken. With no slot open at all the answer is the same -2, although the
  // deck is empty.
  EXPECT_EQ(support(12, {}, {13, 14}, 2), -2);
  EXPECT_EQ(support(12, {}, {}, 0), -2);
  // The Lantern limit binds the main slots alone: 4 may support a deck with 5 in it.
  EXPECT_EQ(support(4, {5}, {}, 2), 1);
  // The deck overload finds the open slots by the deck's commander type. The mercenary gets one,
  // so a deck with 13 as support is full and an empty one still takes 12.
  cardMgr().cardshow_data().support_slots = {{DRAVEL_TYPE::MERCENARY, 1}};
  EXPECT_EQ(DeckUtility::IsSetSupportDeck(card(12), rowOf(12), deck({}, {13})), -2);
  EXPECT_EQ(DeckUtility::IsSetSupportDeck(card(12), rowOf(12), deck({})), 1);
}

TEST_F(DeckRules, AWholeDeckIsValidWithTenDistinctMainCardsAndUnlockedSupports) {
  const DeckUtility::UniqIds ten = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  const auto valid = [&](DeckUtility::UniqIds main_ids, DeckUtility::UniqIds support_ids,
                         int8_t unlocked) {
    return DeckUtility::IsValidDeck(padded(main_ids), padded(support_ids), unlocked);
  };
  EXPECT_EQ(valid(ten, {}, 0), 1);
  EXPECT_EQ(valid(ten, {22, 23}, 2), 1);
  EXPECT_EQ(valid({12, 13, 14, 15, 16, 17, 18, 19, 20}, {}, 0), 1) << "a slot may stay empty";
  // 1 and 2 are of one main family, so the main half is refused with -2.
  EXPECT_EQ(valid({1, 2, 14, 15, 16, 17, 18, 19, 20, 21}, {}, 0), -2);
  // 23 sits in the eighth slot while only five are open, so the place of a card counts and not
  // just the number of cards. A support card used twice gives the same -3.
  EXPECT_EQ(valid(ten, {22, 0, 0, 0, 0, 0, 0, 23}, 5), -3);
  EXPECT_EQ(valid(ten, {22, 22}, 5), -3);
  // Card 12 stands in both halves, which gives -1.
  EXPECT_EQ(valid(ten, {12}, 5), -1);
  EXPECT_EQ(valid({1, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {2}, 5), 1) << "main family only";

  // The list must have ten entries whatever they hold: nine slots give -2, while nine cards filled
  // up to ten with a 0 pass above.
  const CardInfos nine(9);
  const DeckUtility::CardRows nine_rows(9);
  EXPECT_EQ(DeckUtility::IsValidDeck(nine, nine_rows, {}, {}, 0), -2);
  EXPECT_EQ(DeckUtility::IsValidDeck(Ptr<DeckInfo>()), 0);
}

TEST_F(DeckRules, SlotsAreLookedUpByRecordAndByFamily) {
  const auto held = deck({1, 0, 99}, {3}, {1, 0, 3}, {0, 2});
  // Empty slots store 0, so asking for id 0 finds one. A caller has to rule out 0 before it takes
  // the answer as a card in use.
  EXPECT_TRUE(DeckUtility::IsUseCardFromDeck(0, held));
  EXPECT_TRUE(DeckUtility::IsUseCardFromSupportDeck(3, held));
  EXPECT_FALSE(DeckUtility::IsUseCardFromSupportDeck(1, held));
  // Sphere 2 is not in the deck, but sphere 1 is and belongs to the same family. An id without a
  // row, such as 404, matches nothing.
  EXPECT_TRUE(DeckUtility::IsUseSameSphereFromSphererDeck(2, held));
  EXPECT_FALSE(DeckUtility::IsUseSameSphereFromSphererDeck(404, held));
  EXPECT_TRUE(DeckUtility::IsUseSameBuddyFromBuddyDeck(1, held));
  // The held buddy 2 is of family 1, so buddy 3 finds no relative.
  EXPECT_FALSE(DeckUtility::IsUseSameBuddyFromBuddyDeck(3, held));
  EXPECT_TRUE(DeckUtility::IsUseSupportCardFromSupportDeck(card(1), held)) << "support twins";
  // The support slot holds 3, which is related to 1 by support family. Card 2 shares only the main
  // family with 1, so it has no twin there.
  EXPECT_FALSE(DeckUtility::IsUseSupportCardFromSupportDeck(card(2), held));
  EXPECT_TRUE(DeckUtility::IsUseSphererFromSphererDeck(cardMgr().GetSphereInfo(2), held));
  EXPECT_TRUE(DeckUtility::isUseChaliceSphere(held->sphr_uniqid));
  EXPECT_FALSE(DeckUtility::isUseChaliceSphere({1, 2}));
  EXPECT_TRUE(
      DeckUtility::IsSetSphereDeck(cardMgr().GetSphereInfo(3), sphrRow(3), held->sphr_uniqid));
  EXPECT_FALSE(
      DeckUtility::IsSetBuddyDeck(cardMgr().GetBuddyInfo(1), buddyRow(1), held->buddy_uniqid));

  // The result keeps one entry per slot, in slot order, so an index means the same in both lists.
  // Card 99 has no record and leaves a null at index 2, which callers must expect.
  EXPECT_EQ(DeckUtility::GetDeckCardInfoArray(held).size(), 10u);
  EXPECT_EQ(DeckUtility::GetDeckCardInfoArray(held)[2], nullptr) << "not in the box";
  EXPECT_EQ(DeckUtility::GetDeckSphereInfoArray(held)[2]->sphrid, 3);
  // Unique id 1 is found in the main slots of one deck and the support slots of another; both are
  // returned in the order of the input.
  const DeckInfos decks = {deck({5}), held, deck({}, {1})};
  EXPECT_THAT(DeckUtility::GetDeckArrayContainUniqueID(decks, 1), ElementsAre(held, decks[2]));
}

TEST_F(DeckRules, AMissingDeckHoldsNothingAndIsNotEmpty) {
  const Ptr<DeckInfo> none;
  const Ptr<PartnerDeckInfo> no_partner;
  // A missing deck answers false to opposite questions: it is not empty, and it uses nothing, not
  // even id 0. Code that takes "not empty" to mean "can be read" must test for null itself.
  for (const bool answer :
       {DeckUtility::IsEmptyDeck(none), DeckUtility::IsEmptySupportDeck(none),
        DeckUtility::IsEmptyDeckSphere(none), DeckUtility::IsEmptyDeckBuddy(none),
        DeckUtility::IsEmptyDeckBuddyLeader(none), DeckUtility::IsEmptyDeck(no_partner),
        DeckUtility::IsEmptySupportDeck(no_partner), DeckUtility::IsEmptyDeckSphere(no_partner),
        DeckUtility::IsEmptyDeckBuddy(no_partner), DeckUtility::IsEmptyDeckBuddyLeader(no_partner),
        DeckUtility::IsUseCardFromDeck(0, none), DeckUtility::IsUseCardFromSupportDeck(0, none),
        DeckUtility::IsUseSphereFromSphererDeck(0, none),
        DeckUtility::IsUseBuddyFromBuddyDeck(0, none),
        DeckUtility::IsUseSameSphereFromSphererDeck(2, none),
        DeckUtility::IsUseSameBuddyFromBuddyDeck(1, none),
        DeckUtility::IsUseSphererFromSphererDeck(cardMgr().GetSphereInfo(2), none),
        DeckUtility::IsUseBuddyFromBuddyDeck(cardMgr().GetBuddyInfo(1), none),
        DeckUtility::IsUseSupportCardFromSupportDeck(card(1), none)}) {
    EXPECT_FALSE(answer);
  }
  // The lists come back with no entries at all, not with one null per slot, so they cannot be
  // indexed by slot.
  EXPECT_TRUE(DeckUtility::GetDeckCardInfoArray(none).empty());
  EXPECT_TRUE(DeckUtility::GetDeckSupportCardInfoArray(none).empty());
  EXPECT_TRUE(DeckUtility::GetDeckSphereInfoArray(none).empty());
  EXPECT_TRUE(DeckUtility::GetDeckBuddyInfoArray(none).empty());
  EXPECT_TRUE(DeckUtility::GetDeckCardInfoArray(no_partner).empty());
  EXPECT_TRUE(DeckUtility::GetDeckSupportCardInfoArray(no_partner).empty());
  EXPECT_TRUE(DeckUtility::GetDeckSphereInfoArray(no_partner).empty());
  EXPECT_TRUE(DeckUtility::GetDeckBuddyInfoArray(no_partner).empty());
  // A null among the decks is passed over, and the search goes on to the next one.
  EXPECT_THAT(DeckUtility::GetDeckArrayContainUniqueID({none, deck({1})}, 1), testing::SizeIs(1));
}

TEST_F(DeckRules, RecordsAreMadeCopiedAndTestedForEmptiness) {
  const auto made = DeckUtility::CreateNewDeckInfo(DRAVEL_TYPE::ALCHEMIST, 2);
  // The index passed in counts from 0 and the name from 1, so index 2 gives a name with the number
  // 3.
  EXPECT_EQ(made->name, StrTable::format(StrTable::DECK, 0, 4, 3));
  EXPECT_EQ(made->job_type, JOB_TYPE::ALCHEMIST);
  EXPECT_TRUE(DeckUtility::IsEmptyDeck(made) && DeckUtility::IsEmptySupportDeck(made) &&
              DeckUtility::IsEmptyDeckSphere(made));

  const auto source = deck({1}, {}, {}, {0, 2});
  source->deck_rank = 5;
  // The copy starts without a rank, and its slot lists are its own: writing 7 into the copy leaves
  // 1 in the source.
  const auto copy = DeckUtility::CloneDeckInfo(source);
  EXPECT_EQ(copy->deck_rank, 0);
  copy->card_uniqid[0] = 7;
  EXPECT_EQ(source->card_uniqid[0], 1);
  EXPECT_EQ(DeckUtility::CloneDeckInfo(nullptr), nullptr);
  // The leader is the first buddy slot. Here it is 0 and the second holds buddy 2, so the deck
  // lacks a leader without being empty of buddies.
  EXPECT_TRUE(DeckUtility::IsEmptyDeckBuddyLeader(source));
  EXPECT_FALSE(DeckUtility::IsEmptyDeckBuddy(source));

  // A partner's deck names cards, spheres and buddies by table id and level, not by unique id, so
  // records have to be made up for the lists. 404 has no row in the card table.
  const auto partner = makePtr<PartnerDeckInfo>(
      PartnerDeckInfo{.deck = {{.cardid = 1, .lv = 30}, {.cardid = 404}},
                      .sphrs = {{.sphrid = 3, .lv = 9}, {.sphrid = 0}},
                      .buddys = {{.buddyid = 0}, {.buddyid = 2, .lv = 4}}});
  const CardInfos cards = DeckUtility::GetDeckCardInfoArray(partner);
  // The list is as long as the partner's own, two entries, and is not filled up to ten.
  ASSERT_EQ(cards.size(), 2u);
  // A made-up record has unique id 0, so it cannot be looked up in the player's box.
  EXPECT_EQ(cards[0]->uniqid, 0);
  EXPECT_EQ(cards[0]->lv, 30);
  EXPECT_EQ(cards[1], nullptr);
  const SphrInfos spheres = DeckUtility::GetDeckSphereInfoArray(partner);
  // The level 9 given for the sphere is not carried over, unlike the levels of the card and the
  // buddy.
  EXPECT_EQ(spheres[0]->lv, 0);
  EXPECT_EQ(spheres[1], nullptr);
  EXPECT_EQ(DeckUtility::GetDeckBuddyInfoArray(partner)[1]->lv, 4);
  EXPECT_TRUE(DeckUtility::IsEmptyDeckBuddyLeader(partner));
  EXPECT_FALSE(DeckUtility::IsEmptyDeckSphere(partner));
  EXPECT_TRUE(DeckUtility::IsEmptySupportDeck(partner));
}

TEST_F(DeckRules, DecksGoIntoOneBattleWithoutSharedSupportsSpheresOrBuddies) {
  const auto a = deck({12, 13}, {14}, {1}, {1});
  // Cards 12 and 13 stand in both decks and pass. The support cards, spheres and buddies are all
  // of different families.
  EXPECT_TRUE(DeckUtility::IsCanBattleStart({a, deck({12, 13}, {15}, {3}, {3})}))
      << "main cards may repeat";
  EXPECT_TRUE(isScreenFree());

  // Spheres 1 and 2 are relatives, and the second deck also holds two Lanterns. The conflict
  // window comes first and the Lantern message must not open with it.
  EXPECT_FALSE(DeckUtility::IsCanBattleStart({a, deck({4, 5}, {}, {2})}));
  player.sees("Deck Conflict");
  player.doesNotSee(StrTable::format(StrTable::DECK, 100, 10));
  // The window has to be closed and given time to go, otherwise its text and wall would still be
  // there for the next case.
  player.tap("Close");
  player.wait(1);
  EXPECT_TRUE(isScreenFree());

  // With a single deck nothing can clash between decks, so the two Lanterns are now reported.
  EXPECT_FALSE(DeckUtility::IsCanBattleStart({deck({4, 5})}));
  player.sees(StrTable::format(StrTable::DECK, 100, 10));
  player.tap(StrTable::format(StrTable::COMMON, 0, 12));
  player.wait(1);
  EXPECT_TRUE(isScreenFree());
}

TEST_F(DeckRules, GuardedMessagesOpenOneAtATime) {
  // Both guarded messages share one flag. The first call sets it, and the next two are dropped,
  // not queued: the buddy message does not appear later either.
  DeckUtility::OpenNotCardOfAllError();
  DeckUtility::OpenNotCardOfAllError();
  DeckUtility::OpenNotBuddyDeckThereLeaderError();
  player.wait(1);
  EXPECT_EQ(shown(StrTable::format(StrTable::DECK, 100, 0)), 1);
  player.doesNotSee(StrTable::format(StrTable::DECK, 100, 7));
  player.tap(StrTable::format(StrTable::COMMON, 0, 12));
  player.wait(1);
  // The flag is cleared when the window closes, not when it opens.
  EXPECT_FALSE(DeckUtility::isOpenWindow);
  // Sphere errors do not use the flag, so two calls give two windows on top of each other.
  DeckUtility::OpenSphereDeckError(-3);
  DeckUtility::OpenSphereDeckError(-3);
  player.wait(1);
  EXPECT_EQ(shown(StrTable::format(StrTable::DECK, 101, 3)), 2);
}

// A guarded message whose window cannot be made frees its guard and the walls its caller raised:
// otherwise neither guarded message would ever show again.
TEST_F(DeckRules, AGuardedMessageThatCannotBeMadeLeavesTheNextOneFree) {
  constexpr std::string_view kWindow = "03_UI_Assets/Cmn/Cmn_Window06.xml";
  const std::optional<std::string> real = Resources::read(kWindow);
  ASSERT_TRUE(real);
  // The text is not a complete element, so building the window from it fails. The real text was
  // read before, as this call replaces it.
  Resources::add(std::string(kWindow), "<Broken");
  expectError("Cmn_Window06");
  // Stands for the wall a caller raises before it asks for the message. The failed window must
  // clear this one too, or the screen would stay blocked.
  ScreenEffectMgr::Instance()->createWall();
  DeckUtility::OpenNotCardOfAllError();
  player.wait(1);
  EXPECT_FALSE(DeckUtility::isOpenWindow);
  EXPECT_TRUE(isScreenFree());
  // The real layout goes back in before the other guarded message is tried; that it then shows
  // proves that the shared flag was released.
  Resources::add(std::string(kWindow), *real);
  DeckUtility::OpenNotBuddyDeckThereLeaderError();
  player.wait(1);
  EXPECT_EQ(shown(StrTable::format(StrTable::DECK, 100, 7)), 1);
}

}  // namespace

namespace {

// Skill 50 is a light and dark attack of rank 300; 60 the mercenary's commander skill of rank 400.
class DeckRanks : public DeckRules {
 protected:
  DeckRanks() {
    load<SkillDataContainer>({{"skill_player.csv",
                               "50,Dusk,,,,,,,,,ATTACK,LIGHT_DARK,,,,,,RANK2\n"
                               "51,Quake,,,,,,,,,DEFENSE,EARTH,,,,,,RANK1\n"
                               "52,Tremor,,,,,,,,,sizeof_SKILL_KIND,EARTH,,,,,,RANK1\n"
                               "60,Banner,,,,,,,,,SUPPORT,FIRE,MERCENARY,,,,,RANK3\n"}});
    // Card 13 names commander skill 61, which the skill table does not have, so the missing case
    // can be tested with it.
    row(12).skill_id = {.normal_skillid = 50, .dravel_skillid = 60};
    row(13).skill_id = {.normal_skillid = 51, .dravel_skillid = 61};
    // The two tables give the points from which a rank is reached: the first for the commander's
    // status, the second for the skills.
    load<DravelStatusRankContainer>({{"param_rank.csv", "C,1000\nC_PLUS,1234\nB,1500\n"}});
    load<SkillRankContainer>({{"skill_rank.csv", "E,100\nC,500\nA,900\n"}});
  }
  static int32_t skill(DRAVEL_TYPE type, int64_t uniqid) {
    return DeckUtility::CalcCardSkillEvaluation(type, card(uniqid), *CardDataContainer::Instance(),
                                                *SkillDataContainer::Instance());
  }
};

TEST_F(DeckRanks, SkillsCountWithTheCommanderBonusAndTheRankIsTheLowerOfTwo) {
  card(12)->lv = 7;
  // For its own commander type the card counts the commander skill with a bonus, 100 + 400, plus
  // its level 7, and the normal skill's 300 is left out. For another type it is the normal skill
  // plus the level, 300 + 7.
  EXPECT_EQ(skill(DRAVEL_TYPE::MERCENARY, 12), 100 + 400 + 7);
  EXPECT_EQ(skill(DRAVEL_TYPE::THIEF, 12), 300 + 7);
  // The null type does not fall back to the normal skill here and gives 0, while the thief gets
  // 200 for the same card.
  EXPECT_EQ(skill(DRAVEL_TYPE::NULL_, 13), 0) << "its commander skill is missing";
  EXPECT_EQ(skill(DRAVEL_TYPE::THIEF, 13), 200);

  // A table handed over decides the commander type as well as the points.
  SkillDataContainer other;
  // The table asks for more than one file; all but the skill file get empty text.
  other.loadNow([](const std::string& path) {
    return split(path, '/').back() != "skill_player.csv"
               ? std::string()
               : std::string(
                     "50,Dusk,,,,,,,,,ATTACK,LIGHT_DARK,,,,,,RANK2\n"
                     "60,Banner,,,,,,,,,SUPPORT,FIRE,THIEF,,,,,RANK4\n");
  });
  const auto& cards = *CardDataContainer::Instance();
  // In this table skill 60 belongs to the thief and is of a higher rank, so the thief now gets 100
  // + 450 + 7. The mercenary drops to 300 + 7, although the shared table still gives him that
  // skill.
  EXPECT_EQ(DeckUtility::CalcCardSkillEvaluation(DRAVEL_TYPE::THIEF, card(12), cards, other),
            100 + 450 + 7);
  EXPECT_EQ(DeckUtility::CalcCardSkillEvaluation(DRAVEL_TYPE::MERCENARY, card(12), cards, other),
            300 + 7);

  const auto deck12 = deck({12, 13, 0});
  EXPECT_THAT(DeckUtility::getAttrNums(deck12), ElementsAre(0, 0, 0, 1, 1, 0, 0, 0, 0, 0));
  // One attack at index 1 and one defense at index 5. The empty third slot adds nothing.
  EXPECT_THAT(DeckUtility::getSkillKindNums(deck12), ElementsAre(0, 1, 0, 0, 0, 1, 0, 0));
  EXPECT_THAT(DeckUtility::getAttrNums(nullptr), testing::Each(0));
  // The table takes the name of the count for a kind; such a skill is counted under none.
  row(13).skill_id.normal_skillid = 52;
  ASSERT_EQ(SkillDataContainer::Instance()->getSkillCsvData(52)->kind,
            SKILL_KIND::sizeof_SKILL_KIND);
  EXPECT_THAT(DeckUtility::getSkillKindNums(deck12), ElementsAre(0, 1, 0, 0, 0, 0, 0, 0));
  // Skill 51 is put back because the ranks below count on its 200 points.
  row(13).skill_id.normal_skillid = 51;

  const auto rank = [&](JobInfo job) {
    return DeckUtility::CalcDeckRank(
        *deck12, job, *CardDataContainer::Instance(), *SkillDataContainer::Instance(),
        *DravelStatusRankContainer::Instance(), *SkillRankContainer::Instance());
  };
  // Skill points 507 + 200 reach C; the status decides below that.
  EXPECT_EQ(rank({.atkp = 99999}), DECK_RANK::C);
  // Six hit points make one status point and the rest is dropped. 999 with 5 hit points stays at
  // 999, short of the 1000 for C; with 6 it is exactly 1000, so the limit itself counts as
  // reached.
  EXPECT_EQ(rank({.hp = 5, .atkp = 999}), DECK_RANK::F);
  EXPECT_EQ(rank({.hp = 6, .atkp = 999}), DECK_RANK::C);
  EXPECT_EQ(DeckUtility::CalcDravelStatusEvaluation({.hp = 5}, {card(12)}, 0), 0);
  card(12)->hp = 1;
  // The hit points of commander and cards are added before the division: 5 + 1 = 6 makes 1 point,
  // and 2 from mndp make 3. Dividing each alone would lose that point. The null card is skipped.
  EXPECT_EQ(DeckUtility::CalcDravelStatusEvaluation({.hp = 5, .mndp = 2}, {card(12), nullptr}, 0),
            3);
}

}  // namespace

namespace {

using namespace DeckChecker;

TEST_F(DeckRules, DecksAreCheckedBeforeTheyAreKept) {
  const DeckUtility::UniqIds ten = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  const auto inactive = deck({12});
  const auto active = deck({12});
  active->is_active = 1;
  // Only active decks must be full: the inactive deck with one card is passed over, while the
  // active one with the same card fails. An empty list passes.
  EXPECT_TRUE(HasCardOfAllArray({inactive, deck(ten)}));
  EXPECT_FALSE(HasCardOfAllArray({inactive, active}));
  EXPECT_TRUE(HasCardOfAllArray({}));
  active->is_active = 0;
  active->is_rental = 1;
  // A rental deck that is not active is refused.
  EXPECT_FALSE(IsCorrectRentalDeck({active}));

  // 1 and 2 are different cards of one main family, so they are the same character but not the
  // same card. Nulls between them are skipped.
  EXPECT_TRUE(IsCharaCardIDInCards({card(1), nullptr, card(2)})) << "one character";
  EXPECT_FALSE(IsSameCardIDInCards({card(1), nullptr, card(2)}));
  EXPECT_TRUE(IsSameCardIDInCards({card(1), card(1)}));

  SphrContainer::Instance()->datacontainer().at(1)->count = 1;
  SphrContainer::Instance()->datacontainer().at(2)->count = 1;
  SphrContainer::Instance()->datacontainer().at(3)->count = 1;
  // Looks the records up slot by slot. Id 0 has none, so it stands for an empty slot in the list.
  const auto spheres = [](DeckUtility::UniqIds ids) {
    SphrInfos found;
    for (const int64_t id : ids) found.push_back(cardMgr().GetSphereInfo(id));
    return found;
  };
  EXPECT_EQ(IsSphereDeckCompatible(spheres({1, 0, 3})), 1);
  EXPECT_EQ(IsSphereDeckCompatible(spheres({1, 2})), -3);
  SphrContainer::Instance()->datacontainer().at(3)->count = 0;
  // Two faults are present at once: sphere 3 now has a count of 0, and 1 and 2 are relatives. The
  // answer is -2, so the count is reported before the clash.
  EXPECT_EQ(IsSphereDeckCompatible(spheres({1, 2, 3})), -2);
  EXPECT_EQ(IsSphereDeckCompatible({}), 0) << "no list";
  // Empty slots are fine, but an empty list is not: three nulls give 1, no entries give 0.
  EXPECT_EQ(IsSphereDeckCompatible(spheres({0, 0, 0})), 1) << "three empty slots";

  // Five of the ten cards, 6 to 10, are summons cards, which is the most an alchemist may have.
  // Putting 11 in the last slot makes six.
  const auto alchemist = deck({6, 7, 8, 9, 10, 12, 13, 14, 15, 16});
  alchemist->dravel_type = DRAVEL_TYPE::ALCHEMIST;
  alchemist->is_active = 1;
  EXPECT_TRUE(IsAlchemistDeckSammonsCheck({alchemist}));
  alchemist->card_uniqid[9] = 11;
  EXPECT_FALSE(IsAlchemistDeckSammonsCheck({alchemist}));
  // A unique id that is not in the box fails the check.
  alchemist->card_uniqid[9] = 99;
  EXPECT_FALSE(IsAlchemistDeckDravelTypeCheck({alchemist})) << "not owned";

  const auto named = DeckUtility::CloneDeckInfo(inactive);
  named->deck_rank = 9;
  // The comparison leaves out the rank, so a deck that was only rated anew counts as unchanged. A
  // different name does count.
  EXPECT_TRUE(IsEqualDeckInfo(*inactive, *named));
  named->name += "!";
  EXPECT_FALSE(IsEqualDeckInfo(*inactive, *named));
}

}  // namespace

namespace {

TEST_F(DeckRanks, TheBestChaliceLeadsTheRecommendedSpheres) {
  load<SkillDataContainer>({{"skill_player.csv",
                             "50,Dusk,,,,,,,,,ATTACK,LIGHT,,,,,,RANK2\n"
                             "60,Banner,,,,,,,,,SUPPORT,FIRE,,,,,,RANK3\n"
                             "70,Gale,,,,,,,,,ATTACK,WIND,,,,,,RANK5\n"}});
  load<SphrContainer>({{"sphr.csv", "7,7\n5,5\n9,9\n10,10\n12,12\n20,20\n21,21\n30,30\n"}});
  // Sets up the row of a sphere already loaded. Entry 0 of the equip limits belongs to the
  // mercenary, so the last argument decides whether he may wear it.
  const auto sphere = [](int32_t id, int32_t skill, SPHR_TYPE type, bool is_mercenary = true) {
    SphrCsvData& row = *SphrContainer::Instance()->datacontainer().at(id);
    row.type = type;
    row.skill_id = skill;
    row.is_equip_limit[0] = is_mercenary;
  };
  sphere(7, 50, SPHR_TYPE::NORMAL);
  sphere(5, 70, SPHR_TYPE::NORMAL);
  sphere(9, 70, SPHR_TYPE::NORMAL);
  sphere(20, 60, SPHR_TYPE::CHALICE);
  sphere(21, 70, SPHR_TYPE::CHALICE, false);
  sphere(30, 70, SPHR_TYPE::NORMAL, false);
  SphrInfos owned;
  // Unique ids 103 and 107 are two copies of sphere 9, and 105 and 106 are spheres the mercenary
  // may not wear.
  for (const auto& [uniqid, id] : std::vector<std::pair<int64_t, int32_t>>{
           {101, 7}, {102, 5}, {103, 9}, {104, 20}, {105, 21}, {106, 30}, {107, 9}}) {
    owned.push_back(makePtr<SphrInfo>(SphrInfo{.uniqid = uniqid, .sphrid = id}));
  }
  const auto recommend = [&](DRAVEL_TYPE type, const SphrInfos& spheres) {
    return DeckUtility::CreateRecommendSphereUniqueIDArray(
        type, spheres, *SphrContainer::Instance(), *SkillDataContainer::Instance());
  };
  // The chalice 104 takes the first place although the others have a stronger skill. Spheres 9 and
  // 5 are equal in skill, so the higher id comes first. The second copy of 9 is dropped, and 101,
  // the weakest, finds no place left.
  EXPECT_THAT(recommend(DRAVEL_TYPE::MERCENARY, owned), ElementsAre(104, 103, 102));
  EXPECT_THAT(recommend(DRAVEL_TYPE::NULL_, owned), ElementsAre(0, 0, 0));
  EXPECT_THAT(recommend(DRAVEL_TYPE::MERCENARY, {}), ElementsAre(0, 0, 0));
  // Takes out unique id 104, the only chalice the mercenary can wear. The first place is then not
  // kept free, and three ordinary spheres fill the list.
  owned.erase(owned.begin() + 3);
  EXPECT_THAT(recommend(DRAVEL_TYPE::MERCENARY, owned), ElementsAre(103, 102, 101));

  // Two stages of one sphere would be refused by the deck check: only the first one met is taken.
  SphrContainer::Instance()->datacontainer().at(5)->same_sphrid = 9;
  // 102 comes before 103 in the owned list, so once 5 and 9 are one family, 102 is kept. Only two
  // families remain and the third place stays 0.
  EXPECT_THAT(recommend(DRAVEL_TYPE::MERCENARY, owned), ElementsAre(102, 101, 0));

  // A later chalice takes the place when it is stronger, or has the higher id however weak.
  sphere(10, 70, SPHR_TYPE::CHALICE);
  sphere(12, 50, SPHR_TYPE::CHALICE);
  const auto held = [](int64_t uniqid, int32_t id) {
    return makePtr<SphrInfo>(SphrInfo{.uniqid = uniqid, .sphrid = id});
  };
  // The result depends on the order of the list. Sphere 12 comes second and wins by its higher id;
  // in the reverse order sphere 10 comes second and wins by its stronger skill. The one that loses
  // is not used in another place.
  EXPECT_THAT(recommend(DRAVEL_TYPE::MERCENARY, {held(201, 10), held(202, 12)}),
              ElementsAre(202, 0, 0));
  EXPECT_THAT(recommend(DRAVEL_TYPE::MERCENARY, {held(202, 12), held(201, 10)}),
              ElementsAre(201, 0, 0));
}

TEST_F(DeckRanks, RecommendedSupportsSkipTheMainCardsAndFillOnlyTheOpenSlots) {
  cardMgr().cardshow_data().support_slots = {{DRAVEL_TYPE::GOLDWARDEN, 3}};
  // Equal attack for all five cards leaves the hit points and the card id to decide the order.
  for (int32_t id = 12; id <= 16; ++id) card(id)->atkp = 100;
  card(13)->hp = 60;
  card(14)->hp = 6;
  const CardInfos pool = {card(12), card(13), card(14), card(15), card(16)};
  const auto recommend = [&](DRAVEL_TYPE type, DeckUtility::UniqIds main_ids) {
    return DeckUtility::CreateRecommendSupportDeckUniqueIDArray(
        type, pool, *CardDataContainer::Instance(), main_ids);
  };
  // Equal but for the hit points, which the goldwarden looks at; then by card id.
  EXPECT_THAT(recommend(DRAVEL_TYPE::GOLDWARDEN, {}), ElementsAre(13, 14, 16, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(recommend(DRAVEL_TYPE::GOLDWARDEN, {13}),
              ElementsAre(14, 16, 15, 0, 0, 0, 0, 0, 0, 0));
  // The thief has no entry among the support slots, which counts as none open.
  EXPECT_THAT(recommend(DRAVEL_TYPE::THIEF, {}), testing::Each(0)) << "no open slot";
}

}  // namespace

namespace {

TEST(DeckTables, RecommendationRowsAndFixedBuddyDecksAreRead) {
  auto& auto_edit = *DeckAutoEditDataContainer::Instance();
  load<DeckAutoEditDataContainer>(
      {{"deck_important.csv", "# type,id\nTHIEF,3\n,9\nTHIEF,1\nSINGER,2\n"},
       {"deck_important_detail.csv", "2,Endure,1,1,3,2,2,1,0,3,0,0,2\n"},
       {"deck_auto_allotment.csv",
        "3,Offensive,Attack,4,Heal,-1,Guard Up,0,,5,,0,1,4,4,1,14,16,18,"
        "20,22,3\n"}});
  // The thief's two rows are joined in file order. The heading line and the row without a type add
  // nothing to his list.
  EXPECT_THAT(auto_edit.getAutoEditCsvData(DRAVEL_TYPE::THIEF)->detail_id_list, ElementsAre(3, 1));
  EXPECT_FALSE(auto_edit.getAutoEditCsvData(DRAVEL_TYPE::MERCENARY));
  EXPECT_EQ(auto_edit.getAutoEditDetailCsvData(2)->card_num_ary[7], 3);
  const auto row = auto_edit.getDeckAutoAllotmentCsvData(3);
  ASSERT_TRUE(row);
  // Each name is followed by a number, and the number sorts it: Attack with 4 is a filter, Heal
  // with -1 is rejected, and Guard Up with 0 is in neither list. The 5 without a name is ignored.
  ASSERT_EQ(row->filter_num_list.size(), 1u);
  EXPECT_EQ(row->filter_num_list[0].filter_name, "Attack");
  EXPECT_THAT(row->reject_filter_list, ElementsAre("Heal"));
  EXPECT_EQ(row->weight_atk, 4);
  EXPECT_THAT(row->weight_skill_value, ElementsAre(14, 16, 18, 20, 22));
  EXPECT_EQ(row->weight_target_all, 3);

  auto& fixed = *DeckFixDataContainer::Instance();
  load<DeckFixDataContainer>({{"deck_fix.csv",
                               "9001,THIEF,7,30,8,20\n9001,THIEF,1,1\n9001,NULL,5,5\n"
                               "9002,NULL,1,1\n9001,SINGER,4,40\n"}});
  const auto thief = fixed.getDeckFixCsvData(9001, DRAVEL_TYPE::THIEF);
  ASSERT_TRUE(thief);
  // After boss id and type come pairs of buddy id and level. The second thief row does not
  // displace the first: slot 1 still holds buddy 8 at level 20.
  EXPECT_EQ(thief->buddy_deck[1].id, 8);
  EXPECT_EQ(thief->buddy_deck[1].lv, 20);
  EXPECT_EQ(fixed.getDeckFixCsvData(9001, DRAVEL_TYPE::SINGER)->buddy_deck[0].lv, 40);
  // The only row for 9002 has no commander type, and such a row makes no entry.
  EXPECT_FALSE(fixed.getDeckFixCsvData(9002));
  EXPECT_FALSE(fixed.getDeckFixCsvData(9001)->getDeck(DRAVEL_TYPE::ALCHEMIST));

  // A battle against the selected boss takes its buddies from the boss's row, else the deck's own.
  EXPECT_FALSE(battle::BattleParamMgr::fixedBuddies(DRAVEL_TYPE::THIEF));
  TeamBtMgr::Instance()->mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = 9001};
  const auto buddies = battle::BattleParamMgr::fixedBuddies(DRAVEL_TYPE::THIEF);
  ASSERT_TRUE(buddies);
  // The row names two buddies, but the list has all five slots of a deck.
  ASSERT_EQ(buddies->size(), 5u);
  EXPECT_EQ((*buddies)[1]->buddyid, 8);
  EXPECT_EQ((*buddies)[1]->lv, 20);
  EXPECT_FALSE(battle::BattleParamMgr::fixedBuddies(DRAVEL_TYPE::ALCHEMIST));
  // Drops the manager together with the selected boss, which would otherwise still be set for
  // whichever test runs next in this process.
  TeamBtMgr::delete_();
}

// The recommendation tables read only their three files and fail on any other; the fixed decks
// read whatever text they are handed.
struct AutoEditProbe : DeckAutoEditDataContainer {
  using DeckAutoEditDataContainer::loadCsvData;
};
// The using-declaration makes the loader callable from outside the class, so a text and a path can
// be handed to it directly.
struct DeckFixProbe : DeckFixDataContainer {
  using DeckFixDataContainer::loadCsvData;
};

TEST(DeckTables, AnUnknownPathFailsTheRecommendationsButFeedsTheFixedDecks) {
  // A fresh table is used instead of the singleton, so rows loaded by other tests cannot make the
  // lookup succeed.
  const auto auto_edit = std::make_unique<AutoEditProbe>();
  // The text itself is good, as the same line loads below under a known path. The path alone
  // causes the refusal, and nothing is kept from it.
  EXPECT_FALSE(auto_edit->loadCsvData("THIEF,3\n", "Container/deck/deck_other.csv"));
  EXPECT_FALSE(auto_edit->getAutoEditCsvData(DRAVEL_TYPE::THIEF));
  EXPECT_TRUE(
      auto_edit->loadCsvData("THIEF,3\n", DeckAutoEditDataContainer::DECK_AUTO_EDIT_CSV_FILE_PATH));
  EXPECT_TRUE(auto_edit->getAutoEditCsvData(DRAVEL_TYPE::THIEF));

  const auto fixed = std::make_unique<DeckFixProbe>();
  EXPECT_TRUE(fixed->loadCsvData("9001,THIEF,7,30\n", "Container/deck/deck_other.csv"));
  const auto thief = fixed->getDeckFixCsvData(9001, DRAVEL_TYPE::THIEF);
  ASSERT_TRUE(thief);
  EXPECT_EQ(thief->buddy_deck[0].id, 7);
}

}  // namespace

namespace {

TEST_F(DeckRanks, TheRecommendedMainCardsLeaveOutTheSupportCards) {
  load<DeckAutoEditDataContainer>(
      {{"deck_auto_allotment.csv", "1,Plain,Attack,3,,0,,0,,0,,0,1,1,1,1,1,1,1,1,1,1\n"}});
  using Selector = DeckCardSelector;
  // Table id 9 has no row, so there is nothing to weigh the cards by and all ten slots stay 0.
  EXPECT_THAT(
      Selector::CreateRecommendDeckUniqueIDArray({.table_id = 9}, 10, DeckUtility::UniqIds(10)),
      testing::Each(0));
  const DeckUtility::UniqIds picked = Selector::CreateRecommendDeckUniqueIDArray(
      {.table_id = 1, .dravel = DRAVEL_TYPE::MERCENARY}, 10, DeckUtility::UniqIds(10));
  EXPECT_THAT(picked, testing::Contains(12));
  EXPECT_THAT(picked, testing::Contains(13));
  EXPECT_EQ(picked.size(), 10u);
  // The last argument holds the support slots. With 12 among them it may not be picked for the
  // main slots, while 13 is still chosen.
  const DeckUtility::UniqIds without = Selector::CreateRecommendDeckUniqueIDArray(
      {.table_id = 1, .dravel = DRAVEL_TYPE::MERCENARY}, 10, padded({12}));
  EXPECT_THAT(without, testing::Not(testing::Contains(12)));
  EXPECT_THAT(without, testing::Contains(13));
}

}  // namespace

namespace {

// A refused reply says that no advice came; it is not kept as advice for the rest of the visit.
TEST(DeckRecommend, ARefusedAdviceIsNotKeptAsNoAdvice) {
  const Ref<DeckRecommendMgr> advice = DeckRecommendMgr::Instance();
  // The manager is shared by the whole process, so it is reset both here and at the end, to keep
  // advice from leaking between tests.
  advice->Initialize();
  using Reply = proto::TeamBattleRecommendDeckShowReceiveData;
  // The reply object exists but is empty, so the code in the result, not a null test, has to keep
  // it from being stored. Storing it would look like an answer with no bosses.
  advice->OnRecvTeamBattleRecommendDeckShow(makePtr<Reply>(), {.res_code = -1});
  EXPECT_FALSE(advice->recvData());
  EXPECT_FALSE(advice->GetBossNameList());
  auto answered = makePtr<Reply>();
  answered->recommends.push_back({.bossid = 3, .name = "Frostmarch Bastion"});
  advice->OnRecvTeamBattleRecommendDeckShow(answered, {});
  // The names are optional: no value means that no advice has come, which differs from an empty
  // list. value_or lets the check fail cleanly instead of reading a missing value.
  EXPECT_THAT(advice->GetBossNameList().value_or(std::vector<std::string>{}),
              ElementsAre("Frostmarch Bastion"));
  advice->Initialize();
}

}  // namespace
