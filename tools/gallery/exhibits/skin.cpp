// Samples of the skin, as a reference for whoever writes a template.

#include "engine/core/text.h"
#include "engine/io/resources.h"
#include "gallery/gallery.h"

namespace gallery {
namespace {

// A window with buttons, a list row and inputs stands on the left; the crest, tabs, plates, gauges
// and numerals stand on the right. `Repeat` writes its content once for each word in `over`, with
// the word in place of {item}: the page dots "00 01 00 00" become Cmn_Page_00, Cmn_Page_01 and
// Cmn_Page_00 twice more.
const Exhibit kControls("skin/controls", [](Stage& stage) {
  // Braces can hold a sum: {item*100} makes the bars 100, 200 and 300 wide on a gauge of 360. They
  // hang by their left end at -177, just inside the gauge's edge at -180, so they grow only to the
  // right.
  stage.showXml(R"(
    <Object>
      <Header text="The Skin" pos="-568 286"/>
      <WindowFrame size="640 500" title="Window" pos="-230 -34">
        <Column gap="16" y="-8">
          <Heading text="Buttons" width="560"/>
          <Row gap="12">
            <Button text="Primary" style="primary" size="178 60"/>
            <Button text="Secondary" size="178 60"/>
            <Button text="Gold" style="gold" icon="Icon_Gem_00" size="178 60"/>
          </Row>
          <Row gap="12">
            <Button text="Danger" style="danger small"/>
            <Button text="Quiet" style="quiet small"/>
            <IconButton/><IconButton icon="Icon_Gear_00" sprite="Cmn_BtnRound_03"/><CloseButton/>
          </Row>
          <Sprite sprite="Cmn_Line_01"/>
          <Plate style="row" size="560 76">
            <Sprite sprite="Cmn_Slot_00" size="60" x="-238"/>
            <Sprite sprite="Icon_Potion_00" x="-238"/>
            <Label text="Emberleaf Tonic" style="heading" pos="-194 14" pivot="Left"/>
            <Label text="Restores half of your stamina." style="caption" pos="-194 -15" pivot="Left"/>
            <Badge text="12" x="240"/>
          </Plate>
          <Row gap="14">
            <InputField size="300 52" text="Your name"/>
            <Repeat over="Toggle_01 Check_01 Check_00 Radio_01"><Sprite sprite="Cmn_{item}"/></Repeat>
          </Row>
          <Row gap="4"><Repeat over="00 01 00 00"><Sprite sprite="Cmn_Page_{item}"/></Repeat></Row>
        </Column>
      </WindowFrame>
      <Column gap="16" x="330">
        <Sprite sprite="Cmn_Crest_00"/>
        <Row gap="2">
          <Repeat over="01 00 02"><Plate sprite="Cmn_Tab_{item}" size="136 48"><Label text="Tab"/></Plate></Repeat>
        </Row>
        <Plate style="parchment" size="412 80"><Label text="A note on parchment." color="sepia"/></Plate>
        <Plate style="glass" size="412 120">
          <Column gap="12">
            <Repeat over="1 2 3">
              <Object>
                <Sprite sprite="Cmn_Gauge_00" size="360 20"/>
                <Sprite sprite="Cmn_GaugeBar_0{item}" size="{item*100} 14" x="-177" pivot="Left"/>
              </Object>
            </Repeat>
          </Column>
        </Plate>
        <Plate sprite="Cmn_Belt_00" size="412 60">
          <Row gap="-4"><Repeat over="Plus 01 02 08 00"><Sprite sprite="Num_Gold_{item}"/></Repeat></Row>
        </Plate>
        <Row gap="20"><Repeat over="Arrow_01 New_00 Ribbon_00 Notice_00 Arrow_00"><Sprite sprite="Cmn_{item}"/></Repeat></Row>
      </Column>
    </Object>)");
});

// The names come from the atlas itself, so an icon added there gets its cell without a change
// here.
const Exhibit kIcons("skin/icons", [](Stage& stage) {
  std::string cells;
  for (const std::string& line : split(Resources::read("atlases/Cmn.atlas").value(), '\n')) {
    if (!line.starts_with("Icon_")) continue;
    // The name ends at the first space, or with the line if there is none. It goes into the markup
    // unescaped, so it must not hold quotes or angle brackets.
    cells += fmt::format(
        R"(<Column box="78 72"><Sprite sprite="{0}"/><Label text="{0}" fontSize="11" width="78" shrink="true"/></Column>)",
        line.substr(0, line.find(' ')));
  }
  // Fourteen cells of 78 and thirteen gaps of 2 take 1118 across; a fifteenth column would need
  // 1198.
  stage.showXml("<Object><Shade/><Grid columns='14' gap='2'>" + cells + "</Grid></Object>");
});

}  // namespace
}  // namespace gallery
