#pragma once

#include "engine/prelude.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/singleton/ozm_component.h"

// A row of marks, one for each evolution of a sphere or buddy, of which those reached are lit.
class OverPowerMarks : public OZMComponent {
 protected:
  void light(int32_t count, std::string_view lit_name, std::string_view dark_name);

 private:
  std::vector<Ref<Sprite>> overPowersprites;

  COMPONENT(OverPowerMarks, OZMComponent, BIND(overPowersprites));
};

namespace ui::sphrinfo {

// Shown for a chalice only. A format takes the colour, 1 to 3, and then 1 for a lit mark or 0.
class SphrInfoOverPower : public OverPowerMarks {
 public:
  void set(SPHR_TYPE type, int32_t rarity, int32_t overpower, std::string_view sprite_format);
  void set(const Ptr<const SphrCsvData>& sphr_data, std::string_view sprite_format);
  // Hidden without the record or its row.
  void set(const Ptr<proto::SphrInfo>& sphr_info, std::string_view sprite_format);

  COMPONENT(SphrInfoOverPower, OverPowerMarks);
};

}  // namespace ui::sphrinfo

namespace ui::buddyinfo {

// A missing row or record hides it; a hidden gauge ignores a bare count.
class BuddyInfoOverPower : public OverPowerMarks {
 public:
  // These formats take a 1, and then 1 for a lit mark or 0.
  void set(int32_t overpower, std::string_view sprite_format);
  void set(const Ptr<const BuddyCsvData>& data, std::string_view sprite_format);
  void set(const Ptr<proto::BuddyInfo>& buddy_info, std::string_view sprite_format);

  // These take only the latter.
  void SetLimitGauge(int32_t overpower, std::string_view sprite_format);
  void SetLimitGauge(const Ptr<const BuddyCsvData>& data, std::string_view sprite_format);

  COMPONENT(BuddyInfoOverPower, OverPowerMarks);
};

}  // namespace ui::buddyinfo
