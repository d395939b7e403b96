#include "collection/info/card_enlarged_camera.h"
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

}  // namespace
