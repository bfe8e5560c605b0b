/*
 * Refill calls the snapshot function when one is set; otherwise it fills a scratch copy of
 * `current` and compares the result with `current` and with the last snapshot it kept.
 */
#include "conversions/locale_source.h"

#include <memory>
#include <utility>

namespace orbenta {

LocaleSource LocaleSource::FromSnapshots(Snapshots snapshots) {
  LocaleSource source;
  source.snapshots_ = std::move(snapshots);
  return source;
}

LocaleSource LocaleSource::Fixed(SettingsSnapshot settings) {
  return FromSnapshots([settings = std::move(settings)] { return settings; });
}

SettingsSnapshot LocaleSource::Refill(const SettingsSnapshot& current) {
  if (snapshots_) return snapshots_();
  // Assigned over the record of the last refill: its strings have room.
  scratch_ = *current;
  fill_(scratch_);
  if (scratch_ == *current) return current;
  // A new snapshot is allocated only when the filled result differs from the one kept.
  if (last_ == nullptr || !(scratch_ == *last_)) {
    last_ = std::make_shared<const TFormatSettings>(scratch_);
  }
  return last_;
}

}  // namespace orbenta
