/*
 * Builds the table that lets all APIs be handled alike, one `Method` for each row of
 * `PROTO_METHODS`. A row hides the C++ type of its records: it keeps their JSON layout, a function
 * that makes a blank one and a function that raises the hook, and records pass between these as
 * `shared_ptr<void>`. `Side::read` makes a record and fills it, and `raiseHook` casts it back.
 */
#include "net/api/methods.h"

#include "net/api/all_records.h"

namespace proto {
namespace {

// The deleter casts back to `T`, so whoever drops the last pointer destroys the right type without
// knowing it.
template <class T>
std::shared_ptr<void> makeBlank() {
  return {new T, [](void* record) { delete static_cast<T*>(record); }};
}

// The gacha replies have their own way of writing members and numbers.
constexpr JsonDialect dialectOf(PROTO_METHOD_DEF id) {
  // This compares numbers, so any id placed between these two in the enum gets the gacha dialect
  // as well.
  return id >= PROTO_METHOD_DEF::GACHASHOW && id <= PROTO_METHOD_DEF::GACHASELECTEDLISTSHOW
             ? JsonDialect::Gacha
             : JsonDialect::Common;
}

template <class T>
constexpr Method::Side sideRecord(JsonStyle style, JsonDialect dialect = JsonDialect::Common) {
  return {&kJsonType<T>, &typeid(T), style, &makeBlank<T>, dialect};
}

// Leaves `type` and `make` null, so callers must check `type` before they read such a side.
template <class>
constexpr Method::Side sideBare(JsonStyle, JsonDialect = JsonDialect::Common) {
  return {};
}

template <class>
constexpr Method::Side sideEnvelope(JsonStyle, JsonDialect = JsonDialect::Common) {
  return {};
}

template <class Data>
void raise(RecordHook<Data>& hook, const std::shared_ptr<void>& record,
           const CommonReceiveData& cmndata) {
  // The cast is unchecked: the record must come from the same row's `make`, or be null, which
  // stays null. Both calls get the same record, so `afterwards` sees what the hook changed in it.
  const Ptr<Data> data = std::static_pointer_cast<Data>(record);
  hook(data, cmndata);
  hook.afterwards(data, cmndata);
}

void raise(BareHook<void>& hook, const std::shared_ptr<void>&, const CommonReceiveData& cmndata) {
  hook(cmndata);
}

// The envelope is applied as it is read, by `ProtoGen::onCommon`.
#define PROTO_RAISE_Envelope(Name) \
  [](ProtoGen&, const std::shared_ptr<void>&, const CommonReceiveData&) {}
#define PROTO_RAISE_Bare(Name) PROTO_RAISE_HOOK(Name)
#define PROTO_RAISE_Record(Name) PROTO_RAISE_HOOK(Name)
#define PROTO_RAISE_HOOK(Name)                                  \
  [](ProtoGen& dispatcher, const std::shared_ptr<void>& record, \
     const CommonReceiveData& cmndata) { raise(dispatcher.on##Name, record, cmndata); }

#define PROTO_ROW(id, CONSTANT, Name, Reply, RequestKeys, ReplyKeys)                            \
  {PROTO_METHOD_DEF::CONSTANT, #Name, sideRecord<Name##SendData>(JsonStyle::RequestKeys),       \
   side##Reply<Name##ReceiveData>(JsonStyle::ReplyKeys, dialectOf(PROTO_METHOD_DEF::CONSTANT)), \
   PROTO_RAISE_##Reply(Name)},

constexpr Method kMethods[] = {PROTO_METHODS(PROTO_ROW)};

}  // namespace

std::span<const Method> methods() { return kMethods; }

const Method& methodOf(PROTO_METHOD_DEF id) {
  // Ids have gaps, such as from 7 to 41, so an id is no index into the table and has to be
  // searched for.
  const auto found = std::ranges::find(methods(), id, &Method::id);
  if (found == methods().end()) fail("No API has the method id {}", toInt(id));
  return *found;
}

std::shared_ptr<void> Method::Side::read(std::string_view text) const {
  std::shared_ptr<void> record = make();
  if (!text.empty()) readJson(text, *type, record.get(), style, dialect);
  return record;
}

std::shared_ptr<void> Method::Side::readExactly(std::string_view text) const {
  std::shared_ptr<void> record = make();
  if (!text.empty()) readJsonExactly(text, *type, record.get(), style);
  return record;
}

}  // namespace proto
