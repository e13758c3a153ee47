#include "core/caption/DeviceRecovery.h"

#include <cstddef>

void DeviceRecovery::Failed(double nowMs, bool atStart) {
    // The oldest of the last three failures decides whether they fell within a minute.
    for (size_t i = failures_.size() - 1; i > 0; --i) failures_[i] = failures_[i - 1];
    failures_[0] = nowMs;
    if (count_ < kFailuresAllowed) ++count_;
    if (count_ == kFailuresAllowed && nowMs - failures_.back() <= kWindowMs) givenUp_ = true;
    waiting_ = true;
    // A lost device is made again at the next frame; a device that could not
    // be made yet (a driver still installing) is given a few seconds.
    retryAt_ = atStart ? nowMs + kRetryAfterFailedStartMs : nowMs;
}

bool DeviceRecovery::RetryDue(double nowMs) const { return waiting() && nowMs >= retryAt_; }
