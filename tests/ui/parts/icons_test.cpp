/*
 * Puts the small icon components (spheres, buddies, items, rewards, stamps, rarity and limit-break
 * rows, the quest banner) into a scene from their XML templates, binds rows or records to them and
 * reads back what is drawn. The usual path is show or create, then a setter, then a check on
 * pictures, sprites, figures or visible texts, with frames stepped in between where the result
 * takes time. Many tests bind one component several times, because what a former binding left
 * behind is part of what they check. Rows come from the real master tables and are chosen by a
 * property, so few tests depend on a certain id.
 */
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/input/box_collider.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/texture.h"
#include "net/api/core/popup.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/stamp_table.h"
#include "shop/rewards/reward.h"
#include "story/tutorial/quest_executor.h"
#include "support/icon_test.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/parts/pictures/quest_banner.h"
#include "ui/parts/popups/induce_mission_reward_list_item.h"
#include "ui/parts/popups/popup_mgr.h"

using namespace ui::common;
using testing::ElementsAre;

// An icon whose pictures arrive when the test says so.
class SlowIcon : public IconAsyncImage {
 public:
  // Both names are set before updateImage, which reads them through the overrides below. A
  // background left out becomes empty, so an earlier one does not carry over.
  void ask(std::string name, std::string background = {}) {
    m_name = std::move(name);
    m_background = std::move(background);
    updateImage();
  }
  // The name must have been requested before, or at() throws and the test fails. The callback
  // stays in the map afterwards, so the same answer can be delivered a second time.
  void deliver(const std::string& name) {
    const auto texture = makePtr<Texture>(1, 1);
    texture->set_name(name);
    answers.at(name)(texture);
  }
  const std::string& lastPath() const { return m_last_load_icon_path; }

  // Pictures and backgrounds share this map, keyed by name, so a test must give them different
  // names. A repeated request for a name replaces the callback kept for it.
  std::map<std::string, OnPicture> answers;

 private:
  std::string getLoadIconPath() const override { return m_name; }
  std::string getLoadIconBGPath() const override { return m_background; }
  void requestPicture(const std::string& path, const OnPicture& on_loaded) override {
    answers[path] = on_loaded;
  }
  void requestBackground(const OnPicture& on_loaded) override {
    // An icon without a background leaves no entry here, so nothing can be delivered for it by
    // mistake.
    if (!m_background.empty()) answers[m_background] = on_loaded;
  }

  std::string m_name;
  std::string m_background;
  COMPONENT(SlowIcon, IconAsyncImage);
};
// Lets the XML in the tests name this class in a component attribute.
REGISTER_COMPONENT(SlowIcon);

namespace {

// Adds table lookups and record builders to the shared icon fixture. They are static and keep
// nothing between calls.
class Icons : public IconTest {
 protected:
  // Returns the first row, in the table's own order, that the predicate accepts. At least one row
  // must match, because the search result is used without a check for the end.
  template <class Table>
  static auto rowWhere(auto is_wanted) {
    const auto& rows = Table::Instance()->datacontainer();
    return rows.at(
        std::ranges::find_if(rows, [&](const auto& row) { return is_wanted(*row.second); })->first);
  }

  // A locked record of the first sphere of a kind, with its row.
  static auto aLockedSphere() {
    // The row is returned with the record so that a test can compare the drawing with its name,
    // type and rarity.
    const auto row = rowWhere<SphrContainer>(
        [](const SphrCsvData& sphere) { return sphere.type != SPHR_TYPE::NONE; });
    return std::pair{row, makePtr<proto::SphrInfo>(
                              proto::SphrInfo{.uniqid = 5, .sphrid = row->id, .is_lock = 1})};
  }

  // The defaults suit rewards such as gold that need no table id: reward(GOLD) is one unit with id
  // 0.
  static proto::RewardInfo reward(REWARD_TYPE type, int32_t id = 0, int32_t num = 1) {
    return {.type = type, .num = num, .reward_typeid = id};
  }
};

TEST_F(Icons, OnlyTheAnswerToTheLastRequestCounts) {
  const auto icon =
      show<SlowIcon>("<Object component='SlowIcon'><IconPicture ground=''/></Object>");
  std::string heard;
  icon->notifyLoadStart += [&] { heard += '('; };
  icon->notifyLoadEnd += [&] { heard += ')'; };

  // Two requests are open at once. The answer to the older one must neither end the load nor clear
  // the path of the newer one.
  icon->ask("a");
  icon->ask("b");
  icon->deliver("a");
  EXPECT_EQ(icon->lastPath(), "b");
  EXPECT_FALSE(icon->is_load_end());
  EXPECT_TRUE(shows(icon, "m_loading_obj_link"));
  // The second request reuses the loading object of the first. A count of 2 would mean that one
  // was added per request.
  EXPECT_EQ(icon->object()->findDescendant("m_loading_obj_link")->childCount(), 1);

  icon->deliver("b");
  // A late failure, given as a null texture, is as stale as a late picture and must not blank the
  // one now shown.
  icon->answers.at("a")(nullptr);
  EXPECT_EQ(pictureOf(icon), "b");
  EXPECT_EQ(icon->lastPath(), "");
  EXPECT_FALSE(shows(icon, "m_loading_obj_link"));
  // Both requests announce a start, but only the accepted answer announces an end, so listeners
  // cannot count on starts and ends coming in pairs.
  EXPECT_EQ(heard, "(()");

  // An empty name is a request too: it replaces the open one for "c" and ends the load at once,
  // without a picture.
  icon->ask("c");
  icon->ask("");
  icon->deliver("c");
  EXPECT_EQ(pictureOf(icon), "");
  EXPECT_TRUE(icon->is_load_end());
}

// A background that comes after the icon was given another picture stays away too.
TEST_F(Icons, AnOlderBackgroundDoesNotReplaceTheLatest) {
  const auto icon = show<SlowIcon>("<Object component='SlowIcon'><IconPicture/></Object>");
  // A switched-off widget and one without a texture both read as an empty name, as neither shows a
  // background.
  const auto background = [&] {
    const auto widget = icon->object()->findDescendant("m_bg_img")->getComponent<TextureWidget>();
    return widget->enabled() && widget->texture() ? widget->texture()->name() : "";
  };
  // Only the backgrounds are answered, the newer one first, so the older one arrives last and
  // would win if the order of arrival decided.
  icon->ask("a", "bg_a");
  icon->ask("b", "bg_b");
  icon->deliver("bg_b");
  icon->deliver("bg_a");
  EXPECT_EQ(background(), "bg_b");

  // This request has no background, so "bg_b" is out of date although no later background was
  // asked for. Its callback is still in the map and is called once more.
  icon->ask("c");
  icon->deliver("bg_b");
  EXPECT_EQ(background(), "");
}

TEST_F(Icons, AConditionIsASpriteOfItsTemplatesFamily) {
  // The expected error is announced before the call that raises it. Numbers are padded to three
  // digits, so 25 becomes "025", while 1234 keeps its four digits and finds no sprite.
  expectError("no sprite \"Cmn_Cond_1234\"");
  const auto icon = show<CondIcon>("<CondMark/>");
  icon->setImage(25);
  EXPECT_EQ(spriteOf(icon, "m_img"), "Cmn_Cond_025");
  icon->setImage(1234);
  // A valid number right after the failed one shows that the icon recovers by itself.
  icon->setImage(3);
  EXPECT_EQ(spriteOf(icon, "m_img"), "Cmn_Cond_003");
  // Zero stands for no condition: the sprite is switched off instead of being looked up.
  icon->setImage(0);
  EXPECT_FALSE(icon->getComponentInChildren<Sprite>()->enabled());
}

// Its picture's widget is switched as its owner says, also before a picture has come.
TEST_F(Icons, ABurstSkillIconSwitchesItsPictureAsTold) {
  const auto icon = show<BurstSkillIcon>("<BurstSkillMark/>");
  icon->set_enable_img(true);
  EXPECT_TRUE(icon->enable_img());
  icon->set_enable_img(false);
  EXPECT_FALSE(icon->enable_img());
}

TEST_F(Icons, AnItemCountsInEitherStyle) {
  const auto icon = show<ItemIcon10_00>("<Row><ItemSlot/></Row>");
  // A negative count is drawn as zero.
  icon->setNum(-4);
  player.sees("×0");
  // The label style drops the multiplication sign, so 12 reads "12" and not "×12".
  icon->setNumType(ItemIcon10_00::NUM_TYPE::LABEL);
  icon->setNum(12);
  EXPECT_THAT(player.visibleTexts(), ElementsAre("12"));
  icon->setChangeToMatIconVisible(true);
  EXPECT_EQ(spriteOf(icon, "m_change_to_mat_icon"), "Card20_Material_00");
  // A count of 1 is not written beside the material mark; the figure appears from 2 on.
  icon->setChangeToMatNum(1);
  EXPECT_THAT(player.visibleTexts(), ElementsAre("12"));
  icon->setChangeToMatNum(2);
  EXPECT_THAT(player.visibleTexts(), testing::UnorderedElementsAre("12", "2"));
  icon->setChangeToMatIconVisible(false);
  EXPECT_EQ(spriteOf(icon, "m_change_to_mat_icon"), "");
  EXPECT_THAT(player.visibleTexts(), ElementsAre("12"));

  // A picture is set first so that the failed lookup has something to clear. Id 999 has no row,
  // which gives false and an empty picture.
  icon->setImageFromPictID(RewardIcon::GOLD_ICON_ID);
  EXPECT_FALSE(icon->setDataFromID(999));
  EXPECT_EQ(pictureOf(icon), "");
  // The same picture id as before the failure must be drawn again, so clearing the picture may not
  // leave the icon believing that it still shows it.
  icon->setImageFromPictID(RewardIcon::GOLD_ICON_ID);
  EXPECT_EQ(pictureOf(icon), "item10_10030");
}

TEST_F(Icons, APlainSphereHasNoLevelAndAChaliceNoCost) {
  const auto icon = show<Sphere20_00>("<Row><SphereSlot/></Row>");
  // Binds a level 2 record and then sets the mode. The first two calls use the same mode, so there
  // the new sphere alone has to bring the level plate back.
  const auto give = [&](SPHR_TYPE type, IconViewMode mode) {
    const auto row =
        rowWhere<SphrContainer>([=](const SphrCsvData& sphere) { return sphere.type == type; });
    icon->setDataFromSphrInfo(
        makePtr<proto::SphrInfo>(proto::SphrInfo{.uniqid = 1, .sphrid = row->id, .lv = 2}));
    icon->set_viewMode(mode);
  };
  give(SPHR_TYPE::NORMAL, IconViewMode::Level);
  EXPECT_FALSE(shows(icon, "m_bottom_icon"));
  give(SPHR_TYPE::CHALICE, IconViewMode::Level);
  EXPECT_EQ(figureOf(icon, "m_lv_cost_lbl"), 2);
  give(SPHR_TYPE::CHALICE, IconViewMode::Cost);
  EXPECT_TRUE(shows(icon, "m_cost_hyphen"));
  // The hyphen of the chalice before has to go when a sphere with a cost takes its place.
  give(SPHR_TYPE::NORMAL, IconViewMode::Cost);
  EXPECT_FALSE(shows(icon, "m_cost_hyphen"));
  EXPECT_TRUE(shows(icon, "m_cost_num"));

  // Two bits in the mask give two job marks under the second child of the animated part. Their
  // number is asserted first because the second mark is read by index.
  icon->setEquipDravelTypeMask(Mercenary | Goldwarden, false);
  const auto jobs = icon->object()
                        ->findDescendant("m_deck_equip_info_anim")
                        ->child(1)
                        ->getComponentsInChildren<Sprite>();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1]->spriteName(), "Card20_Job_02");
}

// The base stands in for the picture while it loads; what has come replaces it.
TEST_F(Icons, ASpheresPictureReplacesThePlainBase) {
  const auto icon = show<Sphere20_00>("<Row><SphereSlot/></Row>");
  EXPECT_TRUE(shows(icon, "m_base_icon"));
  // Any sphere will do here, so the predicate accepts the first row.
  icon->setDataFromID(rowWhere<SphrContainer>([](const auto&) { return true; })->id);
  EXPECT_THAT(pictureOf(icon), testing::StartsWith("sphere_"));
  EXPECT_FALSE(shows(icon, "m_base_icon"));
  EXPECT_TRUE(shows(icon, "m_img"));
}

TEST_F(Icons, ABuddysSkillsAreGreyUntilItHasLearnedThem) {
  const auto icon = show<BuddyIcon20_00>("<Row><BuddySlot/></Row>");
  // The icon has three skill pictures and this buddy has two skills, so the third stays grey at
  // any level tried here.
  const auto row = rowWhere<BuddyDataContainer>(
      [](const BuddyCsvData& buddy) { return buddy.GetSkillNum() == 2; });
  // Binds the buddy at a level and returns the red channel of each skill picture, where 1 is full
  // brightness and 0.5 is grey. Pictures that are still missing are reported on the way.
  const auto brightnessAt = [&](int32_t lv) {
    icon->setDataFromBuddyInfo(
        makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = row->id, .lv = lv}));
    step(2);
    std::vector<float> reds;
    for (const auto& skill : icon->getComponentsInChildren<BurstSkillImage>()) {
      EXPECT_NE(pictureOf(skill), "");
      reds.push_back(skill->getComponentInChildren<TextureWidget>()->color().r);
    }
    return reds;
  };
  icon->set_viewMode(IconViewMode::Abiruty);
  EXPECT_THAT(brightnessAt(1), ElementsAre(1, 0.5, 0.5));
  EXPECT_THAT(brightnessAt(99), ElementsAre(1, 1, 0.5));
  icon->setFilterColor(true);
  // The filter multiplies with the grey of a skill not yet learned: 1 × 0.5 gives 0.5, and 0.5 ×
  // 0.5 gives 0.25.
  EXPECT_THAT(brightnessAt(1), ElementsAre(0.5, 0.25, 0.25));

  icon->setVisibleSelect(true);
  // Index 0 draws no count, even while the selection is visible.
  icon->setVisibleIndex(0);
  EXPECT_FALSE(shows(icon, "countIcon"));
}

// A binding that brings no record, or no row, leaves the level plate as it stood; a buddy whose
// passive skill has no roles leaves the burst marks of the last.
TEST_F(Icons, ABuddysValuePartsStayWhereABindingHasNothingToShow) {
  const auto icon = show<BuddyIcon20_00>("<Row><BuddySlot/></Row>");
  // The burst marks come from the roles of the passive skill, so the buddy must have a row for
  // them or there would be no marks to keep.
  const auto row = rowWhere<BuddyDataContainer>([](const BuddyCsvData& buddy) {
    return SkillDataContainer::Instance()->getPlayerSkillRoleCsvData(buddy.GetPassiveSkillID()) !=
           nullptr;
  });
  const auto owned =
      makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 5, .buddyid = row->id, .lv = 1});
  icon->set_viewMode(IconViewMode::Level);
  icon->setDataFromBuddyInfo(owned);
  ASSERT_EQ(figureOf(icon, "lvLabel"), 1);
  icon->setData(row);
  EXPECT_EQ(figureOf(icon, "lvLabel"), 1) << "a row alone";
  EXPECT_FALSE(icon->setDataFromID(0));
  EXPECT_EQ(figureOf(icon, "lvLabel"), 1) << "no row";
  EXPECT_TRUE(shows(icon, "bottomIcon"));

  icon->set_viewMode(IconViewMode::Burst);
  icon->setDataFromBuddyInfo(owned);
  // Inactive marks are collected too, and only once, so both counts look at the same set.
  const auto marks = icon->getComponentsInChildren<CondIcon>(Search::All);
  const auto shownMarks = [&] {
    return std::ranges::count_if(marks,
                                 [](const auto& mark) { return mark->object()->activeSelf(); });
  };
  const auto before = shownMarks();
  // With no mark shown at first, the unchanged count at the end would prove nothing.
  ASSERT_GT(before, 0);
  // A changed copy leaves the table's row alone. Its different id makes it another buddy, and
  // passive skill 0 is one without roles.
  auto roleless = makePtr<BuddyCsvData>(*row);
  roleless->id = row->id + 100000;
  roleless->skill_id.passive_skillid = 0;
  icon->setData(roleless);
  EXPECT_EQ(shownMarks(), before);
}

TEST_F(Icons, ASpheresEmblemAndStarsStayUntilAModeNeedsThem) {
  const auto icon = show<Sphere20_00>("<Row><SphereSlot/></Row>");
  // The emblem needs a sphere that is not plain and has a skill, and the rarity fixes the number
  // of stars expected at the end.
  const auto row = rowWhere<SphrContainer>([](const SphrCsvData& sphere) {
    return sphere.rarity == toInt(RARITY::RARE) && sphere.type != SPHR_TYPE::NORMAL &&
           findSkill(sphere.skill_id) != nullptr;
  });
  icon->setData(row);
  const std::string emblem = spriteOf(icon, "m_emblem_icon");
  ASSERT_NE(emblem, "");
  // The copy differs in id and skill only. Its rarity is unchanged, so the two stars expected
  // below hold for it as well.
  auto skillless = makePtr<SphrCsvData>(*row);
  skillless->id = row->id + 100000;
  skillless->skill_id = 0;
  icon->setData(skillless);
  EXPECT_EQ(spriteOf(icon, "m_emblem_icon"), emblem);

  // Counts active stars among all of them, since the inactive ones stay in the row as children.
  const auto stars = [&] {
    return std::ranges::count_if(icon->object()
                                     ->findDescendant("m_rarity_icon")
                                     ->getComponentsInChildren<Sprite>(Search::All),
                                 [](const auto& star) { return star->object()->activeSelf(); });
  };
  EXPECT_EQ(stars(), 0) << "no stars drawn outside the rarity mode";
  // Changing the mode draws the stars from the data already bound; no new binding is needed.
  icon->set_viewMode(IconViewMode::Rarity);
  EXPECT_TRUE(shows(icon, "m_rarity_icon"));
  EXPECT_EQ(stars(), 2);
}

// A list fills its icons while they are hidden: what was drawn then is still there once shown.
TEST_F(Icons, ASphereFilledWhileHiddenKeepsItsDrawingWhenShown) {
  const auto icon = show<Sphere20_00>("<Row><Object active='false'><SphereSlot/></Object></Row>");
  const auto [row, record] = aLockedSphere();
  ASSERT_TRUE(icon->setDataFromSphrInfo(record));
  // The parent is what was inactive, so the icon wakes with it. The frame after this lets start-up
  // work run, which must not reset what was bound before.
  icon->object()->parent()->setActive(true);
  step();
  EXPECT_EQ(icon->info(), record);
  EXPECT_TRUE(shows(icon, "m_lock_icon"));
  // The expected name comes from the same helper with the row's own type and rarity, so the check
  // holds for whichever sphere the table lists first.
  EXPECT_EQ(icon->object()->findDescendant("m_frame_icon")->getComponent<Sprite>()->spriteName(),
            TextureMgr::getSphereFrameIconName(row->type, RARITY(row->rarity), 20));
}

// The large sphere too: its size stands from the start, so what a hidden icon was given stays.
TEST_F(Icons, ALargeSphereFilledWhileHiddenKeepsItsDrawingWhenShown) {
  const auto icon = show<Sphere10_00>(
      "<Row><Object active='false'><Include template='03_UI_Assets/Sphere/Sphere10_00'/></Object>"
      "</Row>");
  const auto [row, record] = aLockedSphere();
  ASSERT_TRUE(icon->setDataFromSphrInfo(record));
  icon->object()->parent()->setActive(true);
  // The background's texture is read below, so the test waits for the load to end.
  ASSERT_TRUE(stepUntil([&] { return icon->is_load_end(); }, 5));
  EXPECT_EQ(icon->info(), record);
  EXPECT_TRUE(shows(icon, "lockObj"));
  player.sees(row->name);
  const auto background = icon->object()->findDescendant("m_bg_img")->getComponent<TextureWidget>();
  // Asserted because the next line reads the texture's name.
  ASSERT_TRUE(background->texture());
  EXPECT_THAT(background->texture()->name(), testing::HasSubstr("Spherebg10_"));
}

// The skill's figure is worked out again only for another skill or level: the same pair leaves
// the digits as they stand, whichever mode came between.
TEST_F(Icons, ASpheresSkillFigureIsWorkedOutOnceForASkillAndLevel) {
  const auto icon = show<Sphere20_00>("<Row><SphereSlot/></Row>");
  // Level 2 must exist for the sphere and give another figure than level 1, or a figure worked out
  // again could not be told from one left alone.
  const auto row = rowWhere<SphrContainer>([](const SphrCsvData& sphere) {
    const auto skill = findSkill(sphere.skill_id);
    return sphere.max_level > 1 && skill && skillFigureOf(skill, 1) != skillFigureOf(skill, 2);
  });
  const auto skill = findSkill(row->skill_id);
  const auto digits =
      icon->object()->findDescendant("m_param_lbl")->getComponent<NumberTipSpriteLong>();
  icon->set_viewMode(IconViewMode::Skill);
  // A row without a record counts as level 1.
  icon->setData(row);
  // Whole figures, which the digits hold as such.
  EXPECT_EQ(digits->paramNum(), skillFigureOf(skill, 1));

  // 7 is written into the digits by hand as a marker. Working the figure out again would overwrite
  // it, so finding it after the change of modes shows that the digits were left alone.
  digits->set_paramNum(7);
  icon->set_viewMode(IconViewMode::Cost);
  icon->set_viewMode(IconViewMode::Skill);
  EXPECT_EQ(digits->paramNum(), 7) << "the same skill at level 1";
  // The skill is the same but the level is now 2, which is enough to have the figure worked out
  // again.
  icon->setDataFromSphrInfo(
      makePtr<proto::SphrInfo>(proto::SphrInfo{.uniqid = 9, .sphrid = row->id, .lv = 2}));
  EXPECT_EQ(digits->paramNum(), skillFigureOf(skill, 2));
}

// A reply that brings the box a newer record of the sphere shown has that one shown, by unique id
// too; a bare row shows no lock, and a part that a mode shows takes the grey of a filtered icon.
TEST_F(Icons, ASphereShowsItsNewestRecordAndTintsWhatAModeShows) {
  const auto icon = show<Sphere20_00>("<Row><SphereSlot/></Row>");
  // A chalice is used because its level is drawn, and its maximum must leave room for level 2.
  const auto row = rowWhere<SphrContainer>(
      [](const SphrCsvData& sphere) { return sphere.isChalice() && sphere.max_level > 2; });
  // Each call makes a new object with the same unique id, so the icon can tell the records apart
  // only by the object or its contents, not by the id.
  const auto record = [&](int32_t lv, int8_t is_lock) {
    return makePtr<proto::SphrInfo>(
        proto::SphrInfo{.uniqid = 7, .sphrid = row->id, .lv = lv, .is_lock = is_lock});
  };
  icon->set_viewMode(IconViewMode::Level);
  icon->setDataFromSphrInfo(record(1, 0));
  const auto newer = record(2, 1);
  EXPECT_TRUE(icon->setDataFromSphrInfo(newer));
  EXPECT_EQ(icon->info(), newer);
  EXPECT_EQ(figureOf(icon, "m_lv_cost_lbl"), 2);
  EXPECT_TRUE(shows(icon, "m_lock_icon"));

  // The third record has the same id and level as the one shown and differs in its lock, so a
  // shortcut that compares ids or levels would keep the old mark.
  const auto in_box = record(2, 0);
  cardMgr().addSphrInfo(in_box);
  EXPECT_TRUE(icon->setDataFromUniqID(in_box->uniqid));
  EXPECT_EQ(icon->info(), in_box);
  EXPECT_FALSE(shows(icon, "m_lock_icon"));
  // Taken out again so that the test's sphere does not stay in the shared box.
  cardMgr().removeSphrData(in_box->uniqid);

  // The lock is brought back first, so that the bare row has a mark to remove.
  icon->setDataFromSphrInfo(makePtr<proto::SphrInfo>(
      proto::SphrInfo{.uniqid = 8, .sphrid = row->id, .lv = 1, .is_lock = 1}));
  ASSERT_TRUE(shows(icon, "m_lock_icon"));
  icon->setData(row);
  EXPECT_FALSE(shows(icon, "m_lock_icon"));

  // A plain sphere shows its cost as digits, where a chalice shows a hyphen.
  icon->setData(rowWhere<SphrContainer>([](const SphrCsvData& sphere) {
    return sphere.type == SPHR_TYPE::NORMAL && findSkill(sphere.skill_id) != nullptr;
  }));
  // The filter is set before the cost is visible, so the digits have to take the grey when they
  // appear.
  icon->setFilterColor(true);
  icon->setVisibleCost(true);
  ASSERT_TRUE(shows(icon, "m_cost_num"));
  const auto digit = icon->object()->findDescendant("m_cost_num")->getComponentInChildren<Sprite>();
  EXPECT_EQ(digit->color(), kDimmed);
}

// The corner's animation holds its mark: both come and go together.
TEST_F(Icons, AGearsNewMarkShowsItsAnimationToo) {
  const auto icon = show<BuddyIcon20_00>("<Row><BuddySlot/></Row>");
  const Ref<SceneObject> corner = icon->object()->findDescendant("leftTopAnimation");
  icon->setNewIconVisible(false);
  EXPECT_FALSE(corner->activeSelf());
  icon->setNewIconVisible(true);
  EXPECT_TRUE(shows(icon, "leftTopIcon"));
  // The animation is read as playing only after frames have passed.
  step(2);
  EXPECT_TRUE(corner->getComponent<Animation>()->isPlaying());
  // The deck selection mark uses the same corner as the new mark, so hiding it also hides the
  // corner that the new mark had opened.
  icon->setDeckSelectIconVisible(false);
  EXPECT_FALSE(corner->activeSelf());
}

// The named buddy icons do without their lock, not-owned mark and over-power gauge.
TEST_F(Icons, ANamedBuddyIconWithoutItsOptionalPartsStillShowsTheBuddy) {
  // Reads a buddy template and cuts out the given elements, each named by the start of its tag.
  // Such an element must close itself with "/>" and have no children, since the cut ends at the
  // first "/>".
  const auto without = [](std::string_view name, std::initializer_list<std::string_view> parts) {
    std::string xml =
        readFile(Paths::content() + "/resources/03_UI_Assets/Buddy/" + std::string(name) + ".xml");
    for (const std::string_view part : parts) {
      const size_t at = xml.find(part);
      EXPECT_NE(at, std::string::npos) << part;
      // The cut includes the two characters of "/>": with the tag at 100 and its end at 140, 42
      // characters go. A part that is not found is reported above and skipped here, as npos is no
      // position to erase from.
      if (at != std::string::npos) xml.erase(at, xml.find("/>", at) + 2 - at);
    }
    return "<Row>" + xml + "</Row>";
  };
  const auto row =
      rowWhere<BuddyDataContainer>([](const BuddyCsvData& buddy) { return !buddy.name.empty(); });
  // The record is locked, so binding it reaches for the lock mark that the template no longer has.
  const auto owned = makePtr<proto::BuddyInfo>(
      proto::BuddyInfo{.uniqid = 5, .buddyid = row->id, .lv = 1, .is_lock = 1});

  const auto large = show<BuddyIcon10_00>(
      without("Buddy10_00", {"<OverPower id=\"limit\"", "<Sprite id=\"rightTopIcon\""}));
  ASSERT_TRUE(large);
  EXPECT_TRUE(large->setDataFromBuddyInfo(owned));
  EXPECT_EQ(large->data(), row);

  const auto small = show<BuddyIcon10_01>(
      without("Buddy10_01", {"<Sprite id=\"rightTopIcon\"", "<Sprite id=\"notHaveIcon\""}));
  ASSERT_TRUE(small);
  EXPECT_TRUE(small->setDataFromBuddyInfo(owned));
  // These calls concern the two marks that were cut out. They have to pass without effect and
  // leave the name on screen.
  small->setNotHaveIconVisible(true);
  small->SetIconToUseDeck(false);
  player.sees(row->name);
}

// An empty battle slot takes the picture away and keeps the buddy it showed.
TEST_F(Icons, AnEmptyBattleSlotKeepsTheLastBuddysRecord) {
  const auto icon = show<BattleBuddyIcon>(
      R"(<Row><IconSlot template="03_UI_Assets/Buddy/BattleBuddy20_00"/></Row>)");
  const auto row = rowWhere<BuddyDataContainer>([](const BuddyCsvData&) { return true; });
  const auto owned =
      makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 5, .buddyid = row->id, .lv = 1});
  icon->setDataFromBuddyInfo(owned);
  const auto skill = icon->skill_data();
  // NONE is an empty slot, so the call gives false and isValid turns false. The record and the
  // skill remain readable, which means that a record from info() does not prove the slot is
  // filled.
  EXPECT_FALSE(icon->setDataForBattle(BATTLE5_MEMBER_TYPE::USER1, BATTLE5_BUDDY_TYPE::NONE));
  EXPECT_FALSE(icon->isValid());
  EXPECT_EQ(pictureOf(icon), "");
  EXPECT_EQ(icon->info(), owned);
  EXPECT_EQ(icon->skill_data(), skill);

  // Unbound, as a slot is when the battle's hand is set up again, it keeps its picture.
  icon->setDataFromBuddyInfo(owned);
  step(3);
  const std::string picture = pictureOf(icon);
  // Without a picture to begin with, the comparison after unbinding would hold for an icon that
  // shows nothing.
  EXPECT_NE(picture, "");
  icon->setDataFromBuddyInfo(nullptr);
  step(3);
  EXPECT_EQ(pictureOf(icon), picture);
  EXPECT_EQ(icon->skill_data(), skill);
}

// A newer record of the buddy shown, as a reply brings one, is the one shown; the deck screens'
// icon shows its lock mark only on a locked buddy.
TEST_F(Icons, ABuddyShowsItsNewestRecordAndItsLockOnlyWhenLocked) {
  const auto icon = show<BuddyIcon20_00>("<Row><BuddySlot/></Row>");
  // The newer record is at level 3, so the buddy must be able to reach it.
  const auto row =
      rowWhere<BuddyDataContainer>([](const BuddyCsvData& buddy) { return buddy.lv_max > 3; });
  const auto record = [&](int32_t lv, int8_t is_lock) {
    return makePtr<proto::BuddyInfo>(
        proto::BuddyInfo{.uniqid = 5, .buddyid = row->id, .lv = lv, .is_lock = is_lock});
  };
  icon->set_viewMode(IconViewMode::Level);
  icon->setDataFromBuddyInfo(record(1, 0));
  const auto newer = record(3, 1);
  EXPECT_TRUE(icon->setDataFromBuddyInfo(newer));
  EXPECT_EQ(icon->info(), newer);
  EXPECT_EQ(figureOf(icon, "lvLabel"), 3);
  EXPECT_TRUE(shows(icon, "lockIcon"));

  const auto small =
      show<BuddyIcon10_01>(R"(<Row><IconSlot template="03_UI_Assets/Buddy/Buddy10_01"/></Row>)");
  // The deck call follows each binding. It asks for the mark both times, and the record's lock
  // decides whether it appears.
  for (const int8_t is_lock : {0, 1}) {
    small->setDataFromBuddyInfo(record(1, is_lock));
    small->SetIconToUseDeck(true);
    EXPECT_EQ(shows(small, "rightTopIcon"), is_lock != 0) << int(is_lock);
  }
}

// A row is centred from where it stood once it had a target, however it was moved after; one
// without a target never changes.
TEST_F(Icons, ARowOfMarksIsCentredFromWhereItWasSetUp) {
  const auto row = show<RaritySprite>("<Row><Stars/></Row>");
  // Read before the move, since this is the place the row is centred from.
  const float made_at = row->object()->localPosition().x;
  row->object()->set_localPosition({made_at + 100, 0, 0});
  row->setSphrRarity(0, toInt(RARITY::QUORVEXRARE));
  const float step_width = row->object()->child(1)->localPosition().x;
  // The 100 added above has no part in the result. A shift of one step is what centring three
  // evenly spaced marks takes: (3 - 1) / 2 = 1.
  EXPECT_FLOAT_EQ(row->object()->localPosition().x, made_at - step_width);

  // This row has a mark but no target sprite, so the first call below leaves the mark inactive.
  const auto bare = show<RaritySprite>(R"(<Object><Object component="RaritySprite" max_width="10">
      <Sprite name="Mark0" id="star_sprite_num" sprite="Card20_Rarity_08" size="10" active="false"/></Object></Object>)");
  bare->setSphrRarity(0, toInt(RARITY::NORMAL));
  EXPECT_FALSE(bare->object()->child(0)->activeSelf());
  // The row is moved before it gets its target, so 7 becomes the place to centre from. A single
  // mark needs no shift, and x stays 7.
  bare->object()->set_localPosition({7, 0, 0});
  bare->set_targetSprite(bare->object()->child(0)->getComponent<Sprite>());
  bare->setSphrRarity(0, toInt(RARITY::NORMAL));
  EXPECT_TRUE(bare->object()->child(0)->activeSelf());
  EXPECT_FLOAT_EQ(bare->object()->localPosition().x, 7);
}

// Reached breaks are enabled, open ones up to the card's maximum disabled, and a card that cannot
// break hides the whole row.
TEST_F(Icons, ALimitBreakRowShowsTheBreaksUpToTheCardsMaximum) {
  const auto row = show<LimitBreakSprite>("<Row><LimitMarks/></Row>");
  // Spells the visible marks by the last character of their sprite names: '1' for a break reached,
  // '0' for an open one.
  const auto marks = [&] {
    std::string shown;
    for (const auto& mark : row->object()->children()) {
      if (mark->activeSelf()) shown += mark->getComponent<Sprite>()->spriteName().back();
    }
    return shown;
  };
  const CardRow breaks =
      cardWhere([](const CardCsvData& card) { return CardUtility::getMaxLimitBreak(card.id) > 0; });
  const CardRow never = cardWhere(
      [](const CardCsvData& card) { return CardUtility::getMaxLimitBreak(card.id) == 0; });
  const auto most = static_cast<size_t>(CardUtility::getMaxLimitBreak(breaks->id));
  // For a card with a maximum of 4, a count of 1 gives "1000", 0 gives "0000" and 9 is cut to
  // "1111". The last card cannot break, so its count of 1 hides the row.
  const struct {
    int32_t card_id;
    int32_t count;
    bool is_shown;
    std::string marks;
  } cases[] = {{breaks->id, 1, true, "1" + std::string(most - 1, '0')},
               {breaks->id, 0, true, std::string(most, '0')},
               {breaks->id, 9, true, std::string(most, '1')},
               {never->id, 1, false, ""}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.marks);
    row->SetCardLimitBreak(each.card_id, 0, each.count);
    EXPECT_EQ(row->object()->activeSelf(), each.is_shown);
    // For a hidden row the marks are not compared: the row itself is switched off, and its
    // children may keep their own state.
    if (each.is_shown) {
      EXPECT_EQ(marks(), each.marks);
    }
  }
}

TEST_F(Icons, AStampWithoutAPictureShowsItsName) {
  const auto icon = show<ChatSelectIcon>("<Row><StampSlot/></Row>");
  // Picture id 0 marks a stamp that consists of words only.
  const auto words =
      rowWhere<StampContainer>([](const StampCsvData& stamp) { return stamp.pict_id == 0; });
  icon->setData(words);
  player.sees(words->name);
  EXPECT_EQ(icon->data(), words) << "a stamp given before the first frame is kept";
  EXPECT_FALSE(shows(icon, "m_sound_icon_tex"));

  // This stamp needs both a picture and a sound, so the sound mark has to appear and the base
  // behind the words has to go.
  icon->setData(rowWhere<StampContainer>(
      [](const StampCsvData& stamp) { return stamp.pict_id != 0 && stamp.isPlaySound(); }));
  EXPECT_THAT(pictureOf(icon), testing::StartsWith("chat_stamp_10_"));
  EXPECT_TRUE(shows(icon, "m_sound_icon_tex"));
  EXPECT_FALSE(shows(icon, "m_base_sprite"));

  // A mark without its texture would be a plain box: it waits for the texture.
  const auto sounding = icon->data();
  icon->object()
      ->findDescendant("m_sound_icon_tex")
      ->getComponent<TextureWidget>()
      ->set_texture(nullptr);
  // The stamp is unbound first so that the next call binds it anew and decides again about the
  // mark, now without its texture.
  icon->setData(nullptr);
  icon->setData(sounding);
  EXPECT_FALSE(shows(icon, "m_sound_icon_tex"));
}

TEST_F(Icons, EachRewardGetsItsPictureAndAnUnknownOneNone) {
  using enum REWARD_TYPE;
  const auto any = [](const auto&) { return true; };
  const auto small = show<RewardIcon>("<Row><RewardSlot/></Row>");
  const auto large = create<RewardIconL>("Reward/RewardL_00");
  // Rewards without a table row of their own are checked by the full picture name, the others by
  // its prefix, because the row found decides the rest.
  const std::vector<std::pair<proto::RewardInfo, std::string>> cases{
      {reward(GOLD), "item10_10030"},
      {reward(FP), "item10_10020"},
      {reward(COIN), "item10_10050"},
      {reward(HONOR), "item10_10180"},
      {reward(NAVI_CHARACTER, 1), "item10_"},
      {reward(CARD, cardWhere(any)->id), "chr20_"},
      {reward(SPHR, rowWhere<SphrContainer>(any)->id), "sphere_"},
      {reward(BUDDY, rowWhere<BuddyDataContainer>(any)->id), "buddy20_"},
      {reward(STAMP, rowWhere<StampContainer>(any)->id), "chat_stamp_"},
  };
  for (const auto& [info, picture] : cases) {
    // One icon serves all cases, so each reward must also replace what a different kind of icon
    // drew before it.
    small->setReward(info);
    EXPECT_THAT(pictureOf(small), testing::StartsWith(picture));
  }
  // A navigator that its table knows shows no count; one that it lacks keeps the reward's.
  small->setReward(reward(NAVI_CHARACTER, 1, 5));
  player.doesNotSee("×5");
  small->setReward(reward(NAVI_CHARACTER, 999, 5));
  player.sees("×5");
  for (const REWARD_TYPE type :
       {CARD, ITEM, COSTUME, NAVI_CHARACTER, SPHR, STAMP, BUDDY, BP, REWARD_TYPE(77)}) {
    for (const Ref<RewardIconBase>& icon : std::array<Ref<RewardIconBase>, 2>{small, large}) {
      // Gold goes first to put a picture there. Otherwise the check for an empty picture would
      // also pass on an icon that never drew anything.
      icon->setReward(reward(GOLD));
      icon->setReward(reward(type, 999));
      EXPECT_EQ(pictureOf(icon), "") << toInt(type);
    }
  }
}

TEST_F(Icons, ARewardIconTakesItsIconsAlongWhenItGoes) {
  const auto icon = show<RewardIcon>("<Row><RewardSlot/></Row>");
  icon->setReward(reward(REWARD_TYPE::GOLD));
  // The handle does not keep the item alive: it turns false once the object is gone, which is what
  // the last check reads.
  const Ref<ItemIcon10_00> item = icon->getComponentInChildren<ItemIcon10_00>();
  ASSERT_TRUE(item);
  destroy(Ref<Component>(icon));
  step();
  EXPECT_FALSE(item);
}

TEST_F(Icons, TheLargeRewardCardLetsItsTouchThroughToWhatHoldsIt) {
  const auto large = create<RewardIconL>("Reward/RewardL_00");
  large->setReward(reward(REWARD_TYPE::GOLD));
  step();
  // Inactive parts are searched as well, because the reward shown is gold and the card need not be
  // visible.
  const auto cards = large->getComponentsInChildren<CardIcon10_00>(Search::All);
  ASSERT_EQ(cards.size(), 1U);
  const auto boxes = cards.front()->getComponentsInChildren<BoxCollider>(Search::All);
  // none_of is true for an empty list, so there must be at least one box for the check below to
  // mean anything.
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(std::ranges::none_of(boxes, [](const auto& box) { return box->enabled(); }));
}

TEST_F(Icons, ARewardGivenWhileInactiveShowsWhatWasUsedUp) {
  const auto icon = show<RewardIcon>("<Row><RewardSlot active='false'/></Row>");
  const int32_t stack = cardWhere([](const CardCsvData& card) { return card.is_stack != 0; })->id;
  // Five cards were obtained and three were used up by automatic fusion. The icon writes both
  // figures, "×5" for the reward and "3" beside the material mark.
  icon->setReward(proto::ResultRewardInfo{
      .reward = reward(REWARD_TYPE::CARD_STACK, stack, 5), .is_new = 1, .auto_fusion_used = 3});
  icon->object()->setActive(true);
  step();
  EXPECT_THAT(player.visibleTexts(), testing::UnorderedElementsAre("×5", "3"));
  EXPECT_EQ(spriteOf(icon, "m_left_top_icon"), "Card20_LeftTop_01");

  // The false leaves the count off. A plain reward also carries no used-up figure, so the 3 from
  // before has to vanish together with its mark.
  icon->setReward(reward(REWARD_TYPE::CARD_STACK, stack, 5), false);
  EXPECT_FALSE(shows(icon, "m_change_to_mat_icon"));
  EXPECT_THAT(player.visibleTexts(), ElementsAre());

  // An owned card shown where an obtained reward was does not keep its mark.
  icon->setReward(reward(REWARD_TYPE::CARD, stack), false, true);
  // The third argument of the call above asks for this mark, which SetCardInfo then has to take
  // away.
  EXPECT_TRUE(shows(icon, "m_get_icon"));
  icon->SetCardInfo(copyOf(cardWhere([](const CardCsvData&) { return true; })), false);
  EXPECT_FALSE(shows(icon, "m_get_icon"));
}

TEST_F(Icons, ASingleCardUsedUpShowsTheMarkWithoutACount) {
  const auto icon = show<RewardIcon>("<Row><RewardSlot/></Row>");
  const int32_t stack = cardWhere([](const CardCsvData& card) { return card.is_stack != 0; })->id;
  const int32_t single = cardWhere([](const CardCsvData& card) { return card.is_stack == 0; })->id;
  // A stacked card goes first so that a 3 already stands beside the mark. The single card has the
  // same figure, and the mark must stay while the 3 goes.
  icon->setReward(proto::ResultRewardInfo{.reward = reward(REWARD_TYPE::CARD_STACK, stack, 5),
                                          .auto_fusion_used = 3});
  icon->setReward(
      proto::ResultRewardInfo{.reward = reward(REWARD_TYPE::CARD, single), .auto_fusion_used = 3},
      false);
  step();
  EXPECT_TRUE(shows(icon, "m_change_to_mat_icon"));
  EXPECT_THAT(player.visibleTexts(), ElementsAre());
}

TEST_F(Icons, ALargeRewardAnimatesWhatItShows) {
  const auto icon = create<RewardIconL>("Reward/RewardL_00");
  // Before a reward is given there is nothing to animate, and the call says so with false.
  EXPECT_FALSE(icon->PlayAnim(RewardIconL::ANIM::IN));
  icon->setReward(reward(REWARD_TYPE::GOLD, 0, 0));
  EXPECT_TRUE(icon->PlayAnim(RewardIconL::ANIM::IN));
  step();
  EXPECT_TRUE(icon->IsPlayAnim());
  // The animation is broken off after one frame. The item must end up at full scale, not at
  // whatever size it had just reached.
  icon->EndAnim();
  EXPECT_FALSE(icon->IsPlayAnim());
  step();
  EXPECT_EQ(icon->getComponentInChildren<ItemIcon10_10>()->object()->localScale(), Vec3(1));
  // A reward of zero still writes its count.
  player.sees("×0");
}

TEST_F(Icons, ALargeRewardNamesItsSphereAndTintsItsNewMark) {
  const auto any = [](const auto&) { return true; };
  const auto icon = create<RewardIconL>("Reward/RewardL_00");
  const proto::RewardInfo sphere = reward(REWARD_TYPE::SPHR, rowWhere<SphrContainer>(any)->id);
  icon->setReward(sphere);
  step();
  // An empty name would make the next check meaningless.
  ASSERT_FALSE(Reward::getName(sphere).empty());
  player.sees(Reward::getName(sphere));

  icon->setReward(reward(REWARD_TYPE::CARD, cardWhere(any)->id));
  const auto card = icon->getComponentInChildren<CardIcon10_00>();
  const Color tint{0.5F, 0.5F, 0.5F, 1};
  // The tint is set before the new mark is visible, so the mark has to take it on when it appears.
  card->getComponent<WidgetChildColorChange>()->color = tint;
  icon->setNew(true);
  step();
  ASSERT_TRUE(shows(card, "newIcon"));
  EXPECT_EQ(card->object()->findDescendant("newIcon")->getComponent<Sprite>()->color(), tint);
}

// Of a large sphere a template may give no more than its name and its new marks.
TEST_F(Icons, ALargeSphereNeedsOnlyItsNameAndNewMarks) {
  // The template has no picture, frame, lock or figures of its own, so binding has to cope with
  // each of these being absent.
  const auto icon = show<Sphere10_00>(R"(<Row>
      <LargeIcon component="Sphere10_00">
        <LargeName id="m_name_label"/><NewMarkParts/>
      </LargeIcon></Row>)");
  const auto chalice =
      rowWhere<SphrContainer>([](const SphrCsvData& row) { return row.isChalice(); });
  ASSERT_TRUE(icon->setDataFromID(chalice->id));
  step();
  EXPECT_TRUE(icon->paramVisible);
  player.sees(chalice->name);
}

TEST_F(Icons, AMissionPopUpsRowShowsTheRewardAtItsIndex) {
  const auto item = show<InduceMissionRewardListItem>(
      "<Object component='InduceMissionRewardListItem'><RewardSlot id='rewardIcon'/></Object>");
  item->set_index(1);
  // No pop-up has been set as the current one, so there is no reward to show at any index.
  EXPECT_FALSE(item->updateItem());

  const auto popup = makePtr<proto::PopupInfo>();
  // One mission with two rewards: index 1 is the second, 30 coins, which the text "×30" tells
  // apart from the gold.
  popup->mission.push_back(
      {.rewards = {reward(REWARD_TYPE::GOLD), reward(REWARD_TYPE::COIN, 0, 30)}});
  ServiceLocator<PopupMgr>::Instance()->set_currentPopupInfo(popup);
  EXPECT_TRUE(item->updateItem());
  player.sees("×30");
  // 2 is one past the last reward and -1 lies before the first; both are refused.
  for (const int32_t outside : {2, -1}) {
    item->set_index(outside);
    EXPECT_FALSE(item->updateItem()) << outside;
  }
}

TEST_F(Icons, AQuestBannerThatWasNeverFilledIgnoresATap) {
  const auto banner = create<QuestBanner>("Quest_Banner");
  int heard = 0;
  banner->OnOpenQuestWindowCallback += [&] { ++heard; };
  // Without quest information there is no window to open, so no listener may be told of one.
  banner->OnClick();
  EXPECT_EQ(heard, 0);
}

TEST_F(Icons, AQuestBannerReportsItsWindowOncePerTap) {
  // The banner is handed this object's address, so it has to exist for as long as the quest is in
  // use.
  QuestExecutor executor;
  const auto banner = create<QuestBanner>("Quest_Banner");
  std::string heard;
  banner->OnOpenQuestWindowCallback += [&] { heard += '('; };
  banner->OnCloseQuestWindowCallback += [&] { heard += ')'; };
  banner->SetQuestInfo({.title = "First Steps", .description = "Win a battle."}, &executor);

  player.tap("First Steps");
  player.sees("Win a battle.");
  EXPECT_EQ(heard, "(");
  executor.OnEndedQuestProcessFunc();
  // The window is already closed when the quest ends a second time, so no further ')' is added.
  executor.OnEndedQuestProcessFunc();
  EXPECT_EQ(heard, "()");

  // A listener that opens the quest again as it closes hears the second close too.
  bool is_again = true;
  // The exchange lets the first close reopen the quest and no other; without it each close would
  // open the window again. This listener was added after the one that writes ')', so the close is
  // noted before the new '('.
  banner->OnCloseQuestWindowCallback += [&] {
    if (std::exchange(is_again, false)) banner->OnClick();
  };
  // From "()", the click adds "(", the first end adds ")" and, through the new listener, "(", and
  // the second end adds the last ")". Closing must therefore be finished before the listeners run,
  // or it would undo the reopened window.
  banner->OnClick();
  executor.OnEndedQuestProcessFunc();
  executor.OnEndedQuestProcessFunc();
  EXPECT_EQ(heard, "()()()");
}

}  // namespace
