/*
 * Checks the large pictures of commanders, cards and enemies by putting the real icons on screen
 * and comparing what they show with what their renderers compose. A flat picture is drawn
 * directly, while a puppet needs a model that loads over several frames, so most steps are a
 * request, a wait and then a look. The card tests reach one shared CardImageRenderer through
 * renderer(); the enemy tests look up an EnemyImageRenderer per icon in the scene. Much of the
 * checking concerns requests that overlap: a later one must win, and a dropped renderer must leave
 * nothing behind.
 */
#include "cards/face/card_image_renderer.h"
#include "cards/face/card_magnify_view.h"
#include "collection/info/card_enlarged_camera.h"
#include "models/motion/motion_controls.h"
#include "models/puppet/lapp_model.h"
#include "rules/tables/enemy_tables.h"
#include "shared/masterdata/costume_table.h"
#include "support/icon_test.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/parts/pictures/enemy_image.h"

using namespace ui::common;

namespace {

// A picture whose set-up brings in a puppet in place of the flat figure; the puppet tests depend
// on that.
constexpr int32_t kPuppetPicture = 10045001;

class LargePictures : public IconTest {
 protected:
  // Called afresh for each check, so the tests rely on createInstance() handing back the renderer
  // that is already there.
  Ref<CardImageRenderer> renderer() { return CardImageRenderer::createInstance(); }
  // The ordinary card of these tests: its figure is flat, which is why ChrImage is expected to
  // show for it and the enlarged camera is refused.
  CardRow card =
      cardWhere([](const CardCsvData& data) { return data.rarity == toInt(RARITY::RARE); });
};

// Pose 77 and costume 999 lead to no picture, so the thief's last good one has to stay instead of
// turning blank. A card's picture then takes over: the commander's own name becomes empty and the
// summons widget is switched on.
TEST_F(LargePictures, ACommanderKeepsTheLastPictureThatExists) {
  const auto image = show<DravelImage>("<DravelPicture/>");
  EXPECT_EQ(pictureOf(image), "");
  image->setType(toInt(DRAVEL_TYPE::THIEF));
  EXPECT_EQ(pictureOf(image), "chr80_30003000");
  image->setPose(77);
  image->setCostume(999);
  EXPECT_EQ(pictureOf(image), "chr80_30003000");
  image->setCardIconImage(card->pict_id.normal);
  EXPECT_EQ(pictureOf(image), "");
  EXPECT_TRUE(
      image->object()->findChild("m_summons_img")->getComponent<TextureWidget>()->enabled());
}

// A summons that takes a costume off gives the commander back in the commander's own group.
TEST_F(LargePictures, ACommanderOutOfCostumeReturnsToItsOwnPictures) {
  const auto image = show<DravelImage>("<DravelPicture/>");
  const auto& costumes = CostumeContainer::Instance()->datacontainer();
  ASSERT_FALSE(costumes.empty());
  image->setType(toInt(DRAVEL_TYPE::THIEF));
  image->setCostume(costumes.front()->id);
  // The costume is set by the row's id, but costume_id() answers with the row's pict_id; the two
  // must not be mixed up.
  EXPECT_EQ(image->costume_id(), costumes.front()->pict_id);
  image->setCardIconImage(card->pict_id.normal);
  EXPECT_EQ(image->costume_id(), 0);
  // Zero takes the summons away again. The costume was already reset to 0 by the card, so the
  // thief's plain picture returns.
  image->setCardIconImage(0);
  EXPECT_EQ(pictureOf(image), "chr80_30003000");
}

TEST_F(LargePictures, ALargeCardShowsWhatTheRendererComposes) {
  const auto icon = create<CardIcon10_00>("Card/Card10_00");
  icon->CreateRenderer();
  icon->setDataFromID(card->id);
  // The texture is composed over several frames, so the widget is read after the icon reports its
  // load as ended.
  player.waitFor([&] { return icon->is_load_end(); });

  const Ptr<Texture> shown =
      icon->object()->findDescendant("m_img")->getComponent<TextureWidget>()->texture();
  // A render texture proves that the icon shows the renderer's output and not a picture file of
  // its own.
  EXPECT_TRUE(shown.as<RenderTexture>());
  EXPECT_EQ(renderer()->pictID(), card->pict_id.normal);
  EXPECT_TRUE(shows(renderer(), "BGImage"));
  EXPECT_TRUE(shows(renderer(), "ChrImage"));
  // Without a puppet there is nothing to enlarge, and the caller gets an empty reference.
  EXPECT_FALSE(renderer()->beginEnlargedCard());

  renderer()->SetActive(false);
  EXPECT_FALSE(shows(renderer(), "renderCamera"));
  renderer()->SetActive(true);
  EXPECT_TRUE(shows(renderer(), "ChrImage"));

  // Unbound, it shows nothing: what the shared renderer composes belongs to some other card.
  icon->setData(nullptr);
  const auto picture = icon->object()->findDescendant("m_img")->getComponent<TextureWidget>();
  EXPECT_FALSE(picture->enabled());
}

// Two set-ups in a row, with no frame between them. The first one's callback must not run at all,
// or its owner would take the second card's picture for its own.
TEST_F(LargePictures, AnOvertakenSetUpIsDropped) {
  std::string completed;
  renderer()->SetupImage(kPuppetPicture, RARITY::EXRARE, [&] { completed += "first"; });
  renderer()->SetupImage(card->pict_id.normal, RARITY(card->rarity),
                         [&] { completed += "second"; });
  player.wait(1);
  EXPECT_EQ(completed, "second");
  EXPECT_EQ(renderer()->pictID(), card->pict_id.normal);
  EXPECT_FALSE(shows(renderer(), "puppetModel"));
}

TEST_F(LargePictures, APuppetReplacesTheFigureAndCanBeHandedToTheEnlargedCamera) {
  const auto puppet = renderer()->getComponentInChildren<LAppModel>(Search::All);
  renderer()->SetupImage(kPuppetPicture, RARITY::EXRARE, {});
  // Both conditions are needed before the renderer is touched: the model has to be initialized and
  // its loading complete.
  player.waitFor([&] { return puppet->isInitialized() && puppet->is_complete(); });
  renderer()->SetBackImage(nullptr);
  // A figure handed in while the puppet is up must stay hidden, or both would be drawn on top of
  // each other.
  renderer()->SetCharImage(Texture::white());
  EXPECT_FALSE(shows(renderer(), "ChrImage"));

  renderer()->SetActive(false);
  // Switching off lets the puppet go, as the canvas width of 0 shows. Switching on loads it again,
  // hence the second wait.
  EXPECT_EQ(renderer()->canvasWidth(), 0);
  renderer()->SetActive(true);
  player.waitFor([&] { return puppet->isInitialized() && puppet->is_complete(); });
  EXPECT_GT(renderer()->canvasWidth(), 0);

  // While the enlarged camera has the puppet, the renderer's own camera is off; endEnlargedCard()
  // swaps them back.
  const auto camera = renderer()->beginEnlargedCard();
  EXPECT_FALSE(shows(renderer(), "renderCamera"));
  camera->SetActive(true);
  camera->setScale(2);
  // A move far beyond the range is held at the limit, which is 2.5 at scale 2. The sign turns
  // because the camera goes the opposite way to the picture.
  camera->move({0, 1e6, 0});
  EXPECT_FLOAT_EQ(camera->getScale(), 2);
  EXPECT_FLOAT_EQ(camera->object()->localPosition().y, -2.5f);

  renderer()->endEnlargedCard();
  EXPECT_TRUE(shows(renderer(), "renderCamera"));
  EXPECT_FALSE(shows(renderer(), "_enlargedCamera"));
}

TEST_F(LargePictures, EnemyRenderersStandApartAndReuseFreedSlots) {
  // Makes an icon with its renderer and returns both the icon and the renderer's place. It takes
  // the last renderer found as the newest one.
  const auto placeOfNew = [&] {
    const auto icon = create<EnemyImage>("Enemy/Enemy50_00");
    bool is_made = false;
    icon->CreateRenderer([&] { is_made = true; });
    // A second request while the template is on its way makes no second renderer.
    icon->CreateRenderer();
    player.waitFor([&] { return is_made; }, "the renderer");
    return std::pair(
        icon, SceneObject::findComponents<EnemyImageRenderer>().back()->object()->position());
  };
  const auto [first, place] = placeOfNew();
  // Each renderer gets a spot of its own so that its camera does not catch a neighbour's puppet:
  // the first stands at x 25, the second at -50.
  EXPECT_EQ(place, Vec3(25, 1000, 0));
  EXPECT_EQ(placeOfNew().second, Vec3(-50, 1000, 0));

  first->setPuppet("nobody", "S");
  EXPECT_FALSE(first->img()->enabled());

  // A still enemy needs none.
  ASSERT_TRUE(first->setDataFromID(101));
  player.waitFor([&] { return first->img()->enabled(); });
  EXPECT_TRUE(first->getComponent<AnimationController>()->isIdlePlay);
  // An unknown id is refused and leaves the enemy already shown in place.
  EXPECT_FALSE(first->setDataFromID(999));
  EXPECT_TRUE(first->img()->enabled());
  // The still enemy gave up the first renderer. This frame lets it go, and the next icon then gets
  // the freed place at x 25 instead of a third one.
  step();
  EXPECT_EQ(placeOfNew().second, Vec3(25, 1000, 0));
}

TEST_F(LargePictures, AnEnemyWithAPuppetShowsWhatItsRendererDraws) {
  const auto icon = create<EnemyImage>("Enemy/Enemy50_00");
  ASSERT_TRUE(icon->setDataFromID(112));
  player.waitFor([&] { return icon->img()->enabled(); });
  const auto drawer = SceneObject::findComponent<EnemyImageRenderer>();
  EXPECT_TRUE(drawer->GetImageTexture());
  EXPECT_FALSE(icon->getComponent<AnimationController>()->isIdlePlay);
  drawer->SetActive(false);
  EXPECT_FALSE(shows(drawer, "renderCamera"));
  drawer->SetActive(true);
  EXPECT_TRUE(shows(drawer, "renderCamera"));

  // A still enemy bound while the renderer's template is on its way gets no renderer.
  const auto other = create<EnemyImage>("Enemy/Enemy50_00");
  ASSERT_TRUE(other->setDataFromID(112));
  ASSERT_TRUE(other->setDataFromID(101));
  player.waitFor([&] { return other->img()->enabled(); });
  step(2);
  // The one renderer left is that of the first icon. The other asked for one with enemy 112 but
  // was given 101 before the template came.
  EXPECT_EQ(SceneObject::findComponents<EnemyImageRenderer>().size(), 1);
  EXPECT_TRUE(other->getComponent<AnimationController>()->isIdlePlay);
}

// An icon whose renderer is kept draws the puppet of the enemy it is given next.
TEST_F(LargePictures, AKeptEnemyRendererTakesTheNextPuppet) {
  const auto icon = create<EnemyImage>("Enemy/Enemy50_00");
  ASSERT_TRUE(icon->setDataFromID(112));
  player.waitFor([&] { return icon->img()->enabled(); });
  // A copy, so that the changed id and puppet name do not spoil the table's own row for enemy 112,
  // which is bound again below.
  auto stranger = makePtr<EnemyCsvData>(*icon->data());
  stranger->id = 9112;
  stranger->puppet_fname = "nobody";
  icon->setData(stranger);
  step(3);
  EXPECT_FALSE(icon->img()->enabled()) << "a puppet that is not there draws nothing";
  ASSERT_TRUE(icon->setDataFromID(112));
  player.waitFor([&] { return icon->img()->enabled(); });
  EXPECT_EQ(SceneObject::findComponents<EnemyImageRenderer>().size(), 1);
}

// An icon draws only what it was given: no blank square before its first enemy, and nothing from a
// renderer that it has dropped, even one that finishes its set-up before it is gone.
TEST_F(LargePictures, AnEnemyIconDrawsNothingItWasNotGiven) {
  const auto icon = create<EnemyImage>("Enemy/Enemy50_00");
  step();
  EXPECT_FALSE(icon->img()->enabled()) << "an icon given no enemy shows a blank square";
  ASSERT_TRUE(icon->setDataFromID(112));
  player.waitFor([&] { return icon->img()->enabled(); });

  const auto setUpAgain = [&] {
    icon->setPuppet(icon->data()->puppet_fname, std::string(enumName(icon->data()->size)));
  };
  setUpAgain();
  // Counts the steps a set-up takes. If the picture comes on the third step, frames ends at 3, and
  // step(frames - 1) below stops after two, one frame before the set-up is done.
  int32_t frames = 1;
  for (step(); !icon->img()->enabled() && frames < 100; step()) ++frames;
  ASSERT_LT(frames, 100);
  setUpAgain();
  step(frames - 1);
  ASSERT_FALSE(icon->img()->enabled());
  const auto drawer = SceneObject::findComponent<EnemyImageRenderer>();
  // Dropped on the last frame before completion, so the step that follows is the one in which the
  // set-up would have finished and switched the image on.
  icon->DestroyRenderer();
  step();
  EXPECT_FALSE(drawer);
  EXPECT_FALSE(icon->img()->enabled()) << "the icon shows the texture of a renderer it dropped";
}

TEST_F(LargePictures, AMagnifiedViewThatIsGivenNoCardShowsItsSample) {
  center->addComponent<CardMagnifyView>();
  player.sees("Ilvane");
}

TEST_F(LargePictures, AMagnifiedCardMovesOnlyWithinItsOverhang) {
  const auto view = center->addComponent<CardMagnifyView>();
  view->CreateCard(copyOf(card), Global::ANCHOR::C);
  const Ref<SceneObject> face = view->card_object()->object()->parent();
  // At its first scale the card has no overhang, so a drag leaves it where it is.
  player.drag(face, {0, 100});
  EXPECT_EQ(Vec2(face->localPosition()), Vec2());

  view->set_card_scale(5);
  // Small drags are gathered before they count: two of 1 unit move nothing, and the third brings
  // the whole 3.
  for (const float expected_y : {0, 0, 3}) {
    view->DragCallback({0, 1});
    step();
    EXPECT_FLOAT_EQ(face->localPosition().y, expected_y);
  }
  player.drag(face, {300, 0});
  view->DragCallback({0, 5000});
  step();
  // The limit is half of what sticks out of the view: (1280 - 1136) / 2 = 72 across and (1280 -
  // 640) / 2 = 320 up, however far the drag goes.
  EXPECT_NEAR(face->localPosition().x, (1280 - 1136) / 2, 0.01);
  EXPECT_NEAR(face->localPosition().y, (1280 - 640) / 2, 0.01);
}

}  // namespace
