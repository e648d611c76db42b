// Requests per minute per address: a count for each address in the current minute.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
public:
    explicit RateLimit(int per_minute) : per_minute_(per_minute) {}
    // Counts the request; false once the address has used its minute's share.
    bool allow(const std::string& address);

private:
    using Clock = std::chrono::steady_clock;
    int per_minute_;
    std::mutex mutex_;
    Clock::time_point minute_start_ = Clock::now();
    std::unordered_map<std::string, int> counts_;
};
