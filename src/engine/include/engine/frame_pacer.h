// Paces a loop to a fixed frame rate without spinning. Frames start on a steady grid of
// deadlines; after each one the pacer says how long to sleep until the next deadline. A frame
// that ran late is made up by not sleeping, and after a stall (a dragged window, a debugger)
// the grid starts again from now rather than racing through the missed frames.
//
//   FramePacer pacer(60, seconds_now());
//   for (;;) { tick(); sleep(pacer.after_frame(seconds_now())); }
//
// With vertical sync the present call already waits for the display; whatever of the frame
// that leaves, the pacer sleeps, so the rate holds with or without it.
#pragma once

namespace eng {

class FramePacer {
public:
    FramePacer(double frames_per_second, double now_seconds)
        : period_(1 / frames_per_second), next_(now_seconds) {}

    // Seconds to sleep before the next frame; 0 when it is due already.
    double after_frame(double now_seconds) {
        next_ += period_;
        if (next_ > now_seconds) return next_ - now_seconds;
        if (now_seconds - next_ > stall_seconds) next_ = now_seconds;
        return 0;
    }

private:
    static constexpr double stall_seconds = 0.25;
    double period_, next_;
};

}  // namespace eng
