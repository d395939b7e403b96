/*
 * Sets up a card picture in stages: the stage is cleared, a puppet is tried for the one rarity
 * that has them, then an image template is loaded and its nodes take over from the base nodes.
 * Steps that finish later are wrapped in untilReset, so a Reset in between drops them. Textures
 * sit on the current background and figure nodes, and showNodes decides which of these are
 * visible. While a card is enlarged, another camera draws the puppet, until endEnlargedCard
 * restores scale and camera.
 */
#include "cards/face/card_image_renderer.h"

#include "assets/file_loader.h"
#include "collection/info/card_enlarged_camera.h"
#include "engine/core/text.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/templates/template.h"
#include "models/puppet/lapp_model.h"
#include "ui/factory/scene_object_mgr.h"

namespace {

// Moves the picture over to `to`, which takes the node's place.
void handOver(Ref<SceneObject>& node, Ref<SceneObject> to) {
  // A template without this node leaves the old one in use, with its picture.
  if (!to) return;
  CardImageRenderer::SetTexture(to, CardImageRenderer::GetTexture(node));
  // The new node is not switched on here; that is left to showNodes.
  std::exchange(node, to)->setActive(false);
}

}  // namespace

REGISTER_COMPONENT(CardImageRenderer);

Ref<CardImageRenderer> CardImageRenderer::createInstance() {
  if (!getInstance()) SceneObjectMgr::CreateFX("03_UI_Assets/Card/CardImageRenderer");
  return getInstance();
}

void CardImageRenderer::SetupImage(int32_t pictID, RARITY rarity, Action callback) {
  // Must come before the callbacks below are wrapped, or it would drop them along with those of
  // the earlier set-up.
  Reset();
  // While this is 0, SetActive starts no puppet of its own beside the one being set up.
  _pictID = 0;
  m_rarity = RARITY::NULL_;

  const Action complete = untilReset([=, this] {
    // With neither template nor puppet there is nothing to compose, so no render texture is set
    // up.
    if (cardImageObj || puppetModel->isInitialized()) SetupRenderTexture();
    _pictID = pictID;
    m_rarity = rarity;
    callback();
  });
  // A puppet shows as soon as it stands; its background comes from the image template too.
  const OnPuppet after_puppet = untilReset([=, this](bool is_loaded) {
    is_loaded ? SetupRenderTexture() : releasePuppet();
    LoadCardImage(pictID, rarity, complete);
  });
  // False means that no puppet is coming and after_puppet will not be called, so it is called here
  // to go on to the template.
  if (!setUpCardPuppet(pictID, rarity, after_puppet)) after_puppet(false);
}

Ptr<Texture> CardImageRenderer::GetImageTexture() const {
  return renderCamera->targetTexture ? Ptr<Texture>(renderTexture) : GetTexture(charImageNode);
}

void CardImageRenderer::SetActive(bool activate) {
  bool is_puppet_coming = false;
  if (_pictID != 0 && activate) {
    // Brings back the puppet that an earlier SetActive(false) released. The callback does not look
    // at the outcome: SetupRenderTexture calls showNodes, which shows the still figure again if no
    // puppet stands.
    is_puppet_coming =
        setUpCardPuppet(_pictID, m_rarity, untilReset([this] { SetupRenderTexture(); }));
  } else if (_pictID != 0) {
    releasePuppet();
  }
  showNodes(activate);
  // The puppet is not initialized yet, so showNodes may just have shown the still figure, which
  // would flash up before it.
  if (is_puppet_coming) charImageNode->setActive(false);
  showCamera(activate);
}

void CardImageRenderer::Reset() {
  // Comes first, while the puppet is still there to get its scale back.
  endEnlargedCard();
  // Both nodes must leave the template's objects before these are destroyed below.
  backImageNode = backBaseNode;
  charImageNode = charBaseNode;
  SetTexture(backImageNode, nullptr);
  SetTexture(charImageNode, nullptr);
  showNodes(false);
  if (cardImageObj) cardImageObj->setActive(false);
  destroy(std::exchange(cardImageObj, nullptr));
  PuppetRenderer::Reset();
}

void CardImageRenderer::SetupRenderTexture() {
  PuppetRenderer::SetupRenderTexture();
  showNodes(true);
}

Ref<ui::cardinfo::CardEnlargedCamera> CardImageRenderer::beginEnlargedCard() {
  const Ref<SceneObject> puppet = puppetModel->object();
  if (!puppet->activeSelf()) return nullptr;
  // Ends a running enlargement before the scale is read. Otherwise, with scales 1 and 2, baseScale
  // would become 2 and the puppet would stay enlarged.
  endEnlargedCard();
  baseScale = puppet->localScale();
  puppet->set_localScale(enlargeScale);
  showCamera(false);
  _enlargedCamera->object()->setActive(true);
  return _enlargedCamera;
}

void CardImageRenderer::endEnlargedCard() {
  // The camera's active state is the only mark of a running enlargement, so calling this without
  // one does nothing.
  if (!_enlargedCamera->object()->activeSelf()) return;
  puppetModel->object()->set_localScale(baseScale);
  _enlargedCamera->object()->setActive(false);
  showCamera(true);
}

void CardImageRenderer::SetTexture(Ref<SceneObject> node, const Ptr<Texture>& texture) {
  const Ref<Renderer> renderer = node ? node->getComponent<Renderer>() : nullptr;
  if (renderer) renderer->material()->set_mainTexture(texture);
}

Ptr<Texture> CardImageRenderer::GetTexture(Ref<SceneObject> node) {
  const Ref<Renderer> renderer = node ? node->getComponent<Renderer>() : nullptr;
  return renderer ? renderer->sharedMaterial()->mainTexture() : nullptr;
}

void CardImageRenderer::onCreate() {
  TComponentSingleton::onCreate();
  const int32_t slot = takeSlot(usedSlot);
  // Integer division puts slots 0, 1, 2, 3 and 4 at 0, 1, 1, 2 and 2.
  standAt(slot, static_cast<float>((slot + 1) / 2));
  // Also gives the image nodes their first value, the base nodes.
  Reset();
}

bool CardImageRenderer::setUpCardPuppet(int32_t pictID, RARITY rarity, OnPuppet done) {
  return rarity == RARITY::EXRARE &&
         SetupPuppet(formatText(PUPPET_PATH_FORMAT, pictID), std::move(done));
}

void CardImageRenderer::LoadCardImage(int32_t pictID, RARITY rarity, const Action& callback) {
  std::string name = formatText(UNIQUE_TEMPLATE_PATH_FORMAT, pictID);
  // A template made for the picture goes before the common one of its rarity. Picture 1234 looks
  // for UniqueImage_00001234 first.
  if (!fileLoader().isExistFile(name))
    name = formatText(COMMON_TEMPLATE_PATH_FORMAT, toInt(rarity));
  // With neither file the callback runs at once, before this method returns.
  if (!fileLoader().isExistFile(name)) return callback();

  fileLoader().loadAsync<Template>(name, untilReset([this, callback](const Ptr<Template>& image) {
                                     if (image) adoptCardImage(image);
                                     callback();
                                   }));
}

void CardImageRenderer::adoptCardImage(const Ptr<Template>& image) {
  cardImageObj = image->instantiate(renderCamera->object());
  // Pictures set while the template was loading are on the base nodes, and are carried over here.
  handOver(backImageNode, cardImageObj->tryFindDescendant("BGImage"));
  handOver(charImageNode, cardImageObj->tryFindDescendant("ChrImage"));
}

void CardImageRenderer::setImage(Ref<SceneObject> node, const Ptr<Texture>& texture) {
  if (!texture) {
    if (!puppetModel->isInitialized() || !puppetModel->is_complete()) Reset();
    return;
  }
  SetTexture(node, texture);
  // Before drawing has begun the nodes stay hidden; SetupRenderTexture shows them later.
  showNodes(isDrawing());
}

// The still figure never covers a puppet.
void CardImageRenderer::showNodes(bool is_shown) {
  backImageNode->setActive(is_shown && GetTexture(backImageNode));
  // Without a template the figure stays hidden even when it has a texture, which GetImageTexture
  // can still return bare.
  charImageNode->setActive(is_shown && GetTexture(charImageNode) && cardImageObj &&
                           !puppetModel->isInitialized());
}

Vec2 CardImageRenderer::canvasSize() const {
  const Ptr<PuppetModel>& model = puppetModel->getPuppetModel();
  return model ? model->canvasSize() : Vec2();
}
