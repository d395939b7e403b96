#include "../tests/support/effect_bytes.h"
#include "engine/core/world.h"
#include "engine/io/asset_store.h"
#include "fuzz_target.h"
#include "fx/runtime/zob_fx_binary.h"
#include "fx/runtime/zob_fx_manager.h"

namespace {

// Random bytes are hardly ever an effect. So unless the input starts like a file, it is a list of
// changes to a good one: two bytes for where, and one for what.
std::string fileFrom(std::string_view input) {
  if (input.starts_with("VoG")) return std::string(input);
  std::string file = effect_bytes::everything();
  for (zorbe::zobMemReader changes(input); !changes.IsEnd();) {
    const size_t at = changes.popUShort() % file.size();
    file[at] = static_cast<char>(changes.popByte());
  }
  return file;
}

}  // namespace

void fuzz(std::string_view input) {
  World::reset();
  setLogSink([](LogLevel, std::string_view) {});
  zorbe::zobFXManager& manager = zorbe::zobFXManager::get();
  manager.GetTextureDelegate = [] { return Texture::white(); };
  manager.PlaySoundDelegate = [] {};

  const Ref<SceneObject> camera = SceneObject::create("Camera");
  camera->addComponent<Camera>();
  const auto fx = SceneObject::create("Effect", camera)->addComponent<zorbe::zobFXBinary>();
  fx->BinaryData = makePtr<TextAsset>(fileFrom(input));
  for (int frame = 0; frame < 10; ++frame) {
    fx->LoopEnd = frame > 6;
    fx->UpdateFx(1.0f / 30);
  }
  require(!fx->IsLoadFailed() || fx->IsEnd(), "an effect that fails to load ends");
}
