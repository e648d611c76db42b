#include "board/rate_limit.h"

bool RateLimit::allow(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // A new minute forgets every address, so the table never outgrows one minute's callers.
    if (now - minute_start_ >= std::chrono::minutes(1)) {
        counts_.clear();
        minute_start_ = now;
    }
    return ++counts_[address] <= per_minute_;
}
