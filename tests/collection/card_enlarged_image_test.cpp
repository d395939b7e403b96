#include "collection/cardinfo/card_enlarged_image.h"

#include "assets/patch_test.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/templates/template.h"
#include "shared/masterdata/buddy_tables.h"

namespace {

using ui::cardinfo::CardEnlargedImage;

// Two buddies whose wide pictures come in bundles fetched on first use, so that each is still on
// its way for a few frames after it is asked for.
class EnlargedBuddyLoadingLate : public PatchTest {
 protected:
  static constexpr int32_t kFirst = 1;
  static constexpr int32_t kSecond = 2;

  EnlargedBuddyLoadingLate() {
    publish({{"first", {kOnDemand, {{picturePath(7), "first"}}}},
             {"second", {kOnDemand, {{picturePath(8), "second"}}}}});
    EXPECT_TRUE(update());
    // The skill block between the passive skill and the picture is left empty.
    const std::string skills(19, ',');
    BuddyDataContainer::Instance()->loadNow([&](const std::string& path) -> std::string {
      if (!path.ends_with("buddy.csv")) return "";
      return "1,1,Ash,RARE,0,1,0" + skills + "7\n2,2,Elm,RARE,0,1,0" + skills + "8\n";
    });
    Template::parse(R"(
      <Object>
        <Object name="Enlarged" component="CardEnlargedImage">
          <TextureWidget id="m_tex" size="360 640"/>
        </Object>
      </Object>)")
        ->instantiate();
    view = SceneObject::find("Enlarged")->getComponent<CardEnlargedImage>();
    step();
  }

  static std::string picturePath(int32_t pict_id) {
    return TextureMgr::getBuddyIconName(
               makePtr<BuddyCsvData>(BuddyCsvData{.pict_id = {.normal = pict_id}}), 10) +
           ".txt";
  }

  Ref<CardEnlargedImage> view;
};

// The first buddy's picture, come after the view has turned to another buddy, is dropped: the
// view waits for the picture of the buddy that it shows.
TEST_F(EnlargedBuddyLoadingLate, APictureOfABuddyNoLongerShownIsDropped) {
  view->setBuddy(kFirst);
  ASSERT_TRUE(view->open());
  ASSERT_EQ(view->state(), CardEnlargedImage::STATE::LOAD) << "the picture was to be on its way";
  view->setBuddy(kSecond);
  // Answers of one bundle come in the order asked: once this one is in, so is the view's.
  bool is_in = false;
  TextureMgr::loadAsync(picturePath(7).substr(0, picturePath(7).size() - 4),
                        [&](Ptr<Texture>) { is_in = true; });
  ASSERT_TRUE(stepUntil([&] { return is_in; }));
  step();
  EXPECT_EQ(view->state(), CardEnlargedImage::STATE::LOAD);
}

}  // namespace
