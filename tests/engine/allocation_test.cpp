// The address sanitizer brings an `operator new` of its own, and needs it for its checks.
#ifndef __SANITIZE_ADDRESS__

#include "engine/io/asset_store.h"
#include "engine/render/graphics.h"
#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx_binary.h"
#include "fx/runtime/zob_fx_manager.h"
#include "support/effect_bytes.h"
#include "support/ui_test.h"

namespace {

// Kept per thread, so that what other threads allocate does not enter the differences the tests
// take.
thread_local int64_t allocations = 0;

}  // namespace

// A size of 0 asks for one byte, since malloc(0) may return null and would then be taken for a
// failure.
[[gnu::noinline]] void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
  throw std::bad_alloc();
}
// Both forms of delete must hand the memory to free, because the operator new above takes it from
// malloc.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace {

// Keeps one routine suspended and one timed call pending through the measured frames, so that
// waiting too is shown to cost no allocation.
class Waiter : public Component {
 public:
  void onFirstFrame() override {
    startRoutine(waitForEver());
    callAfter(1000, [] {});
  }

 private:
  Routine waitForEver() {
    while (true) co_await nextFrame();
  }
};

using Allocations = UiTest;

TEST_F(Allocations, NoneInAFrameInWhichNothingChanges) {
  const int64_t at_start = allocations;
  show(R"(<Object>
    <MainCamera/>
    <Backdrop/>
    <Window title="A title that is too long for a short string">
      <Sprite sprite="Cmn_Sigil_00" clips="Cmn_SpinLoop_00" autoplay="true"/>
      <List count="100"><ListItem><Label text="Some [ff0000]coloured[-] words" width="120"/></ListItem></List>
      <Button text="Ready"/>
      <InputField text="Name"/>
      <Fader/>
    </Window>
  </Object>)")
      ->addComponent<Waiter>();
  const auto runFrames = [] {
    for (int32_t frame = 0; frame < 3; ++frame) {
      World::step(kFrameSeconds);
      Graphics::drawOffscreen();
    }
  };
  runFrames();
  const int64_t when_warm = allocations;
  // Proves that the counting operator new is the one in use. Without this, the zero below would
  // also hold if nothing were counted.
  ASSERT_GT(when_warm, at_start);

  // The first three frames may fill caches and grow buffers; these three must find everything in
  // place.
  runFrames();
  EXPECT_EQ(allocations - when_warm, 0);
}

TEST_F(Allocations, NoneWhileAWarmFountainStepsAndDraws) {
  using namespace effect_bytes;
  const Emitter fountain = effect_bytes::fountain(10, 50, 2'000);
  zorbe::zobFXManager::get().GetTextureDelegate = [] { return Texture::white(); };
  const Ref<SceneObject> camera = SceneObject::create("Camera");
  camera->addComponent<Camera>();
  const auto fx = SceneObject::create("Fountain", camera)->addComponent<zorbe::zobFXBinary>();
  fx->BinaryData = makePtr<TextAsset>(
      File{.frames = 1'000'000, .plugs = {Plug{.contents = holding(12200, fountain)}}});
  const auto runFrames = [](int32_t count) {
    for (int32_t frame = 0; frame < count; ++frame) {
      World::step(kFrameSeconds);
      Graphics::drawOffscreen();
    }
  };
  runFrames(40);
  // Makes sure that hundreds of quads are alive before measuring, as an empty fountain would pass
  // without any work.
  ASSERT_GT(fx->GetPlugs()[0]->content().objects[0]->quads().size(), 450u);

  const int64_t when_warm = allocations;
  runFrames(3);
  EXPECT_EQ(allocations - when_warm, 0);
}

}  // namespace

#endif
