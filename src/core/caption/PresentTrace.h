// The caption's last presents, kept so that the pre-show check can measure
// the steps the audience saw: a fixed ring, written once per present.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

// One present: the refresh it was made for and the position it drew (not
// wrapped, so that steps read as the distance moved).
struct PresentSample {
    double refreshMs = 0;
    double position = 0;
};

class PresentTrace {
public:
    void Add(double refreshMs, double position) {
        samples_[next_] = {refreshMs, position};
        next_ = (next_ + 1) % samples_.size();
        if (count_ < samples_.size()) ++count_;
    }
    // The presents made for refreshes at or after `fromMs`, oldest first.
    std::vector<PresentSample> Since(double fromMs) const {
        std::vector<PresentSample> out;
        for (size_t i = 0; i < count_; ++i) {
            const PresentSample& s = samples_[(next_ + samples_.size() - count_ + i) % samples_.size()];
            if (s.refreshMs >= fromMs) out.push_back(s);
        }
        return out;
    }

private:
    std::array<PresentSample, 1024> samples_{};  // two seconds even at 240 Hz, with room
    size_t next_ = 0;
    size_t count_ = 0;
};
