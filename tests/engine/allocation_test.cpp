// The address sanitizer brings an `operator new` of its own, and needs it for its checks.
#ifndef __SANITIZE_ADDRESS__

#include "engine/render/graphics.h"
#include "support/ui_test.h"

namespace {

thread_local int64_t allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace {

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
  ASSERT_GT(when_warm, at_start);

  runFrames();
  EXPECT_EQ(allocations - when_warm, 0);
}

}  // namespace

#endif
