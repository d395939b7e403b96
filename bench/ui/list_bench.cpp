/*
 * Times one frame of a scrolling list: a world step, then drawing its widgets into a batch and
 * sorting that. The list is parsed from an inline template whose rows are BenchRow components, and
 * the timed loop sends it back and forth so that it keeps moving.
 */
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/widgets/label.h"
#include "ui/lists/dynamic_list.h"

namespace {

using namespace ui::common;

class BenchRow : public DynamicListItem {
  bool updateItem() override {
    // The picture number cycles from 1 to 9: index 8 gives Icon_Attr_09 and index 9 gives
    // Icon_Attr_01 again.
    m_picture->set_spriteName(fmt::format("Icon_Attr_{:02}", m_index % 9 + 1));
    for (const Ref<Label>& label : m_labels) label->set_text(fmt::format("Relic no. {}", m_index));
    return true;
  }

  // Bound by name to the template's ids; the repeated m_labels id fills the vector.
  Ref<Sprite> m_picture;
  std::vector<Ref<Label>> m_labels;
  COMPONENT(BenchRow, DynamicListItem, BIND(m_picture, m_labels));
};
REGISTER_COMPONENT(BenchRow);

// One frame of a list that glides from end to end at the speed of a flick: update and batching.
void scrollList(benchmark::State& state) {
  const Ref<SceneObject> root = Template::parse(R"(
      <UiRoot>
        <List size="800 560">
          <Set field="m_speed_limit" value="60"/>
          <ListItem type="BenchRow" size="800 72">
            <Sprite sprite="Cmn_Row_00" size="800 72"/>
            <Sprite id="m_picture" size="56" x="-350"/>
            <Repeat count="3"><Label id="m_labels" style="outlined" x="{i*240-200}"/></Repeat>
          </ListItem>
        </List>
      </UiRoot>)")
                                    ->instantiate();
  const auto list = root->getComponentInChildren<DynamicList>();
  list->setItemCount(static_cast<int32_t>(state.range(0)));
  const auto camera = root->getComponentInChildren<Camera>();
  // Gathered once, after the item count is set, so the search through the tree is not timed.
  const std::vector<Ref<Widget>> widgets = root->getComponentsInChildren<Widget>();

  DrawList batch;
  for (auto _ : state) {
    // A list at rest at its end goes back to index 0, and one at rest elsewhere heads for the end.
    if (list->isScrollStop())
      list->setItemIndex(list->isScrollEnd() ? 0 : list->item_count(), true);
    World::step(1.0 / 30);
    batch.begin(camera.get());
    for (const Ref<Widget>& widget : widgets) widget->draw(batch);
    batch.sort();
  }
  state.counters["rows"] = list->items().size();
  World::reset();
}
// Two lengths, 100 and 10'000 items, show whether a frame's cost grows with the list.
BENCHMARK(scrollList)->Name("List/Scroll")->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
