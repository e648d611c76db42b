// The analytics service: it is started once with who the game is, then takes events; nothing
// comes back from it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& tracking_id, const std::string& app_name,
                       const std::string& version, const std::string& app_id) = 0;
    virtual void event(const std::string& category, const std::string& action, int value,
                       const std::string& label) = 0;
};

inline constexpr const char* analytics_log_name = "analytics.log";
// Past this the log starts again, the older lines kept in analytics.log.1.
inline constexpr std::uintmax_t analytics_log_cap = 1024 * 1024;

// Desktop: the start and each event become one JSON line of analytics.log in the save folder.
class DesktopAnalytics final : public Analytics {
public:
    explicit DesktopAnalytics(std::filesystem::path save_dir) : dir_(std::move(save_dir)) {}
    void start(const std::string& tracking_id, const std::string& app_name, const std::string& version,
               const std::string& app_id) override;
    void event(const std::string& category, const std::string& action, int value,
               const std::string& label) override;

private:
    void append(const nlohmann::json& line);
    std::filesystem::path dir_;
};
