#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/singleton.h"
#include "ui/parts/pictures/puppet_renderer.h"

namespace engine {
class Template;
}
namespace ui::cardinfo {
class CardEnlargedCamera;
}

// Composes the large picture of one card off screen: its background, and over that its puppet or
// its still figure, arranged by an image template. All card pictures of a scene share it.
class CardImageRenderer : public TComponentSingleton<CardImageRenderer, PuppetRenderer> {
 public:
  // The first two take the picture id, the last the rarity.
  static constexpr std::string_view PUPPET_PATH_FORMAT = "Puppet/Card_{0:D8}/body.model.json.bytes";
  static constexpr std::string_view UNIQUE_TEMPLATE_PATH_FORMAT =
      "03_UI_Assets/Card/CardImage/UniqueImage_{0:D8}";
  static constexpr std::string_view COMMON_TEMPLATE_PATH_FORMAT =
      "03_UI_Assets/Card/CardImage/CommonImage_{0}";

  // Makes it when the scene has none.
  static Ref<CardImageRenderer> createInstance();

  // The callback comes also when nothing could be loaded, but not once a newer set-up has begun.
  void SetupImage(int32_t pictID, RARITY rarity, Action callback);
  // That of the last set-up that was completed; 0 during one.
  int32_t pictID() const { return _pictID; }

  // No texture empties the stage, unless a puppet stands on it.
  void SetBackImage(const Ptr<Texture>& texture) { setImage(backImageNode, texture); }
  void SetCharImage(const Ptr<Texture>& texture) { setImage(charImageNode, texture); }
  // What the camera draws, or else the bare figure.
  Ptr<Texture> GetImageTexture() const;

  void SetActive(bool activate) override;
  void Reset() override;
  void SetupRenderTexture() override;

  // Hands the puppet over to a camera that draws it on the screen. Nothing without a puppet.
  Ref<ui::cardinfo::CardEnlargedCamera> beginEnlargedCard();
  void endEnlargedCard();
  Ref<ui::cardinfo::CardEnlargedCamera> enlargedCamera() const { return _enlargedCamera; }
  // In the puppet's own units; 0 without one.
  float canvasWidth() const { return canvasSize().x; }
  float canvasHeight() const { return canvasSize().y; }

  static void SetTexture(Ref<SceneObject> node, const Ptr<Texture>& texture);
  static Ptr<Texture> GetTexture(Ref<SceneObject> node);

  void onCreate() override;

 private:
  bool setUpCardPuppet(int32_t pictID, RARITY rarity, OnPuppet done);
  // The callback comes in any case.
  void LoadCardImage(int32_t pictID, RARITY rarity, const Action& callback);
  void adoptCardImage(const Ptr<Template>& image);
  void setImage(Ref<SceneObject> node, const Ptr<Texture>& texture);
  void showNodes(bool is_shown);
  Vec2 canvasSize() const;

  static inline Slots usedSlot;

  Ref<SceneObject> backBaseNode, charBaseNode;
  Ref<ui::cardinfo::CardEnlargedCamera> _enlargedCamera;
  Vec3 enlargeScale{1, 1, 1};

  int32_t _pictID = 0;
  RARITY m_rarity = RARITY::NULL_;
  Ref<SceneObject> cardImageObj;
  // The image template's, or without one the base nodes.
  Ref<SceneObject> backImageNode, charImageNode;
  Vec3 baseScale{1, 1, 1};

  COMPONENT(CardImageRenderer, PuppetRenderer,
            BIND(backBaseNode, charBaseNode, _enlargedCamera, enlargeScale));
};
