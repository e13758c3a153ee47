// When the caption presents, and what instant its picture shows. Each frame
// is made for one refresh of the target screen and shows the motion at that
// refresh's instant, so that two presents one refresh apart always lie
// speed × interval apart, whichever tick of the clock happened to make them.
// A refresh gets at most one frame; a frame that misses its refresh shows the
// next one's position.
#pragma once

// The refresh interval for a screen's reported rate; 0 and 1 (rates a driver
// reports when it does not know) count as 60 Hz.
double RefreshIntervalMs(unsigned hertz);

// A screen's refreshes on the frame clock: one refresh instant and the
// interval between them, in milliseconds.
struct RefreshGrid {
    double vblankMs = 0.0;
    double periodMs = 1000.0 / 60.0;
};

// Where the grid comes from. The compositor's clock (its timing info, the
// composition device's statistics) follows the primary screen: on a 144 Hz
// laptop with a 60 Hz projector it would pace the projector's frames at the
// laptop's rate, so it is used only when it runs at the target's own rate.
enum class RefreshSource {
    TargetScreen,  // the target screen's own vertical blanks
    Compositor,    // the compositor's clock, at the target's rate
    TargetRate,    // nothing measured: a grid of the target's reported rate
};
struct RefreshChoice {
    RefreshGrid grid;
    RefreshSource source = RefreshSource::TargetRate;
};
// `target` and `compositor` are what could be read (null when nothing);
// `targetIntervalMs` is the target screen's reported refresh interval.
struct RefreshReading {
    bool hasTarget = false;
    RefreshGrid target;
    bool hasCompositor = false;
    RefreshGrid compositor;
    double targetIntervalMs = 1000.0 / 60.0;
};
RefreshChoice ChooseRefreshGrid(const RefreshReading& reading);

// A period that can be a screen's: between 4 ms (250 Hz) and 50 ms (20 Hz).
bool PlausibleRefreshPeriod(double periodMs);

// How long before a refresh a frame must be handed over to be shown at it.
constexpr double kPresentLeadMs = 2.0;

// The refresh a frame handed over at `nowMs` is shown at: the first on the
// grid at least the lead after now.
double RefreshInstantMs(const RefreshGrid& grid, double nowMs);

// The clock's tick for a refresh interval: 8 ms, or shorter on a screen that
// refreshes faster than that, so that every refresh has a tick to make its
// frame even with a millisecond of timer jitter.
unsigned FrameTickMs(double refreshIntervalMs);

// What a frame would show: the scroll position as drawn (whole pixels for a
// renderer that draws whole pixels), where the window is, and whether its
// content changed since the last present.
struct FramePicture {
    double position = 0.0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contentChanged = false;
};

class FramePacer {
public:
    // True when no frame was made yet for the refresh at `refreshMs`, or for a later one.
    bool NewRefresh(double refreshMs) const;
    // The refresh at `refreshMs` has its frame, presented or not.
    void RefreshDone(double refreshMs);
    // True when `picture` differs from the last one presented (always after Invalidate).
    bool ShouldPresent(const FramePicture& picture) const;
    void Presented(const FramePicture& picture);
    // The next frame presents whatever it shows (after a show or a repaint).
    void Invalidate() { presented_ = false; }
    double lastRefreshMs() const { return lastRefresh_; }

private:
    bool presented_ = false;
    bool anyRefresh_ = false;
    double lastRefresh_ = 0.0;
    FramePicture last_;
};
