/*
 * Drives the CSV row walkers and line edits over one input and reads the fields as several types,
 * so that a crash or a field that spans lines shows up.
 */
#include "fuzz_target.h"
#include "shared/csv/csv.h"

namespace {

void readEveryWay(CSV& row) {
  for (row.resetParamPos(); !row.isParamEnd(); row.nextParam()) {
    row.getInt();
    row.getUInt();
    row.getLong();
    row.getFloat();
    row.getDouble();
    row.getEnum<Global::ANCHOR>();
    require(row.getParam().find('\n') == std::string_view::npos, "a field lies within one line");
  }
  row.resetParamPos();
  row.popColor();
  row.skip(row.popInt());
  row.popString();
}

}  // namespace

void fuzz(std::string_view input) {
  CSV::forEachRow(input, &readEveryWay);
  CSV::parserFast(input, &readEveryWay, ' ');
  CSV::parserBisect(input, &readEveryWay, ',');

  CSV spliced;
  // The positions and counts come from the input through popInt, so nothing here keeps them within
  // the data.
  spliced.setData(input, ',');
  spliced.insertData(spliced.popInt(), input, ',', 1);
  spliced.deleteLine(spliced.popInt());
  for (spliced.setPos(spliced.popInt(), 0); !spliced.isLineEnd(); spliced.nextLine())
    readEveryWay(spliced);
  SimpleCsvParser().CsvParse(input);
}
