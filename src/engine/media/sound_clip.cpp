#include "engine/media/sound_clip.h"

#include "engine/io/asset_store.h"

namespace engine {
namespace {

const AssetDecoder kWaves(SoundClip::kExtension, [](AssetFile& file) -> Ptr<Asset> {
  return makePtr<SoundClip>(std::move(file.bytes));
});

}  // namespace
}  // namespace engine
