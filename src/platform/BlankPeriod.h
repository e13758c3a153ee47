// A screen's refresh period from the gaps between its vertical blanks as a
// thread waiting for each one sees them: a missed blank doubles a gap, so the
// first gaps give the shortest as the period, later gaps near it refine it,
// and longer ones are left out.
#pragma once

class BlankPeriod {
public:
    static constexpr int kGapsBeforeUse = 8;

    // False when the gap was left out (a missed blank).
    bool Add(double gapMs) {
        ++gaps_;
        if (periodMs_ == 0.0 || gaps_ <= kGapsBeforeUse) {
            periodMs_ = periodMs_ == 0.0 || gapMs < periodMs_ ? gapMs : periodMs_;
            return true;
        }
        if (gapMs >= 1.5 * periodMs_) return false;
        periodMs_ += 0.1 * (gapMs - periodMs_);
        return true;
    }
    bool Known() const { return gaps_ >= kGapsBeforeUse; }
    double PeriodMs() const { return periodMs_; }

private:
    double periodMs_ = 0.0;
    int gaps_ = 0;
};
