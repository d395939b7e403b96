/*
 * Hands out indexes into `callbacks` as sync ids; slots are emptied but not erased, so old ids
 * stay valid.
 */
#include "platform/browser/fs.h"

namespace {

constexpr int32_t kSuccess = 1;
constexpr size_t kProgressWidth = 4;

}  // namespace

int32_t FS::Syncfs(Callback<void(bool)> cb) {
  const auto id = static_cast<int32_t>(callbacks.size());
  callbacks.emplace_back(std::move(cb));
  SyncFinish(kSuccess, id);
  return id;
}

void FS::SyncFinish(int32_t success, int32_t id) {
  // A second finish is ignored; an unknown id throws `std::out_of_range`.
  if (IsComplete(id)) return;
  callbacks[id]->take()(success == kSuccess);
  // Indexed afresh, because the callback may start another sync and reallocate the vector.
  callbacks[id].reset();
}

bool FS::IsAllComplete() {
  return std::ranges::none_of(callbacks, [](const auto& slot) { return slot.has_value(); });
}

std::string FS::GetProcessText(std::string_view prefix) {
  // At 7 seconds, 7 % 4 gives three dots and one space of padding.
  const std::string dots(static_cast<size_t>(Time::realNow()) % kProgressWidth, '.');
  return fmt::format("{}{:{}}", prefix, dots, kProgressWidth);
}
