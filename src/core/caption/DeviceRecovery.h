// When the composition renderer is made again after its graphics device was
// lost (a driver update, a GPU reset, a remote session): at once after a
// first loss, and again some seconds after a failed attempt, until it has
// failed three times within a minute; then the layered renderer keeps the
// caption for good. Meanwhile the layered renderer shows every frame.
#pragma once

#include <array>

class DeviceRecovery {
public:
    static constexpr int kFailuresAllowed = 3;
    static constexpr double kWindowMs = 60000.0;
    static constexpr double kRetryAfterFailedStartMs = 5000.0;

    // The device was lost, or making the renderer again failed, at `nowMs`.
    void Failed(double nowMs, bool atStart);
    // True when the renderer may be made again at `nowMs`.
    bool RetryDue(double nowMs) const;
    // Three failures within a minute: the layered renderer stays.
    bool givenUp() const { return givenUp_; }
    bool waiting() const { return waiting_ && !givenUp_; }
    // The renderer works again.
    void Recovered() { waiting_ = false; }
    // A failure that is not a lost device: the layered renderer stays.
    void GiveUp() { givenUp_ = true; }

private:
    std::array<double, kFailuresAllowed> failures_{};
    int count_ = 0;  // failures recorded, at most kFailuresAllowed kept
    bool waiting_ = false;
    bool givenUp_ = false;
    double retryAt_ = 0.0;
};
