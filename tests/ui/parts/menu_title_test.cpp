#include "ui/parts/menu/menu_title.h"

#include "assets/patch_test.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/render/image.h"
#include "engine/templates/template.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "support/ui_test.h"

namespace {

constexpr std::string_view kPlate = R"(
  <Object component="Menu_Title">
    <Object id="m_inout" component="UI_InOut" slide="Left" active="false">
      <TextureWidget id="m_texture" size="330 56"/>
      <Sprite id="questSprite" sprite="Menu_Party_00" size="40" active="false"/>
      <Label id="m_label" width="226"/>
      <Label id="questLabel" width="226"/>
    </Object>
  </Object>)";

class TitlePlate : public UiTest {
 protected:
  Ref<menu::Menu_Title> makePlate() { return show<menu::Menu_Title>(kPlate); }
  static Ref<Sprite> questMark(const Ref<menu::Menu_Title>& plate) {
    return plate->object()->getComponentInChildren<Sprite>(Search::All);
  }
};

// A screen that names itself in the quest form as it starts may do so before the plate has had
// its first frame; the form stands, and going back a title returns to it.
TEST_F(TitlePlate, AQuestTitleSetBeforeTheFirstFrameStands) {
  const Ref<menu::Menu_Title> plate = makePlate();
  plate->SetQuestTitle(menu::Title::StageSelect_Normal, false, true);
  step();
  step();
  EXPECT_EQ(plate->now_title(), menu::Title::StageSelect_Normal);
  EXPECT_TRUE(questMark(plate)->object()->activeSelf());
  EXPECT_EQ(questMark(plate)->spriteName(), "Menu_Party_01");

  plate->SetTitle(menu::Title::Deck, false);
  step();
  EXPECT_FALSE(questMark(plate)->object()->activeSelf());
  plate->SetPrevTitle();
  EXPECT_EQ(plate->now_title(), menu::Title::StageSelect_Normal);
  EXPECT_TRUE(questMark(plate)->object()->activeSelf());
}

// A title shown at once overrules one that was waiting for the plate to be out.
TEST_F(TitlePlate, ATitleShownAtOnceOverrulesOneThatWaited) {
  const Ref<menu::Menu_Title> plate = makePlate();
  plate->SetTitle(menu::Title::Profile, true);
  ASSERT_TRUE(stepUntil([&] { return !plate->is_playing(); }));
  int32_t heard = 0;
  plate->SetTitle(menu::Title::Deck, false, [&heard] { ++heard; });
  step();
  plate->SetTitle(menu::Title::Mission, true);
  for (int32_t i = 0; i < 60; ++i) step();
  EXPECT_EQ(plate->now_title(), menu::Title::Mission);
  EXPECT_TRUE(plate->is_open());
  EXPECT_EQ(heard, 1);
  plate->Close();
  ASSERT_TRUE(stepUntil([&] { return !plate->is_playing(); }));
  EXPECT_EQ(plate->now_title(), menu::Title::Mission);
  plate->SetTitle(menu::Title::Home, false);
  ASSERT_TRUE(stepUntil([&] { return plate->now_title() == menu::Title::Home; }));
  EXPECT_EQ(heard, 1);
}

// One title's picture comes in a bundle fetched on first use, so it is still on its way for a few
// frames after it is asked for; the others are built in.
class TitlePictureLoadingLate : public PatchTest {
 protected:
  TitlePictureLoadingLate() {
    const TemporaryFolder folder;
    Image::filled(4, 4, Color(1)).savePng(folder / "title.png");
    publish({{"title",
              {kOnDemand,
               {{menu::Menu_Title::picturePath(menu::Title::Profile) + ".png",
                 readFile(folder / "title.png")}}}}});
    EXPECT_TRUE(update());
    plate = Template::parse(kPlate)->instantiate()->getComponent<menu::Menu_Title>();
    step();
  }
  Ptr<Texture> shown() const {
    return plate->object()->getComponentInChildren<TextureWidget>(Search::All)->texture();
  }

  Ref<menu::Menu_Title> plate;
};

// The picture of a title that was changed again before it came is not shown over the newer one's.
TEST_F(TitlePictureLoadingLate, APictureOfAnOlderTitleIsNotShown) {
  plate->SetTitle(menu::Title::Profile, false);
  plate->SetTitle(menu::Title::Mission, false);
  const Ptr<Texture> mission =
      TextureMgr::load(menu::Menu_Title::picturePath(menu::Title::Mission));
  ASSERT_TRUE(mission);
  ASSERT_EQ(shown(), mission) << "the built-in picture was to come at once";
  ASSERT_TRUE(stepUntil([] { return !fileLoader().isLoading() && !fileLoader().isDownloading(); }));
  step();
  EXPECT_EQ(plate->now_title(), menu::Title::Mission);
  EXPECT_EQ(shown(), mission);
}

}  // namespace
