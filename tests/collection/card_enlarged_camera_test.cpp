#include "collection/info/card_enlarged_camera.h"
#include "engine/templates/template_builder.h"
#include "support/world_test.h"

namespace {

using ui::cardinfo::CardEnlargedCamera;

class CardEnlargedCameraTest : public WorldTest {};

// A camera object that lost its camera neither zooms nor moves, and reads as unzoomed.
TEST_F(CardEnlargedCameraTest, WithoutItsCameraItZoomsAndMovesNothing) {
  const Ref<SceneObject> object = SceneObject::create("EnlargedCamera");
  const Ref<CardEnlargedCamera> camera = object->addComponent<CardEnlargedCamera>();
  ASSERT_FALSE(camera->isValid());
  const Vec3 place = object->localPosition();
  EXPECT_NO_THROW(camera->setScale(2));
  EXPECT_NO_THROW(camera->move({40, -20, 0}));
  EXPECT_FLOAT_EQ(camera->getScale(), 1);
  EXPECT_EQ(object->localPosition(), place);
}

// A view one unit across has no room to zoom in: it reads as unzoomed, and stays as it is.
TEST_F(CardEnlargedCameraTest, AViewThatCannotZoomReadsAsUnzoomed) {
  const auto no_assets = [](std::string_view) { return Ptr<Asset>(); };
  const Ref<SceneObject> stage = engine::buildTemplate(R"(<Object name="Stage">
                                 <Object id="puppetModel" component="LAppModel" active="false"/>
                                 <Camera name="Enlarged" component="CardEnlargedCamera"
                                         puppetModel="puppetModel" defaultOrthographicSize="1"
                                         orthographic="true" orthographicSize="1"/>
                               </Object>)",
                                                       "ui/Stage.xml", {}, no_assets)
                                     ->instantiate();
  const auto camera = stage->getComponentInChildren<CardEnlargedCamera>(Search::All);
  ASSERT_TRUE(camera && camera->isValid());
  ASSERT_TRUE(camera->SetActive(true));
  EXPECT_FLOAT_EQ(camera->getScale(), 1);
  camera->setScale(3);
  EXPECT_FLOAT_EQ(camera->camera()->orthographicSize, 1);
  EXPECT_FLOAT_EQ(camera->getScale(), 1);
}

}  // namespace
