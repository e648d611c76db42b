// The platform's ways out of the game: the share sheet, the iOS review prompt and opening a
// link; and the game's review request, which picks among them by the app market.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "services/platform.h"

struct Services;

// Where a sheet that keeps the picture put it, or why it could not.
struct KeptPicture {
    std::filesystem::path file;  // empty when it could not be kept
    std::string failure;
};

class Sharing {
public:
    virtual ~Sharing() = default;
    // Hands the picture, the text and the link (none: the sheet gets none) to the share
    // sheet; the sheet has taken the picture when this returns. A sheet that keeps a copy
    // says where, for the player to be told; the phones' sheets show themselves.
    virtual std::optional<KeptPicture> share(const std::filesystem::path& picture, const std::string& text,
                                             const std::optional<std::string>& link) = 0;
    // iOS: true when the system displayed its review prompt.
    virtual bool review_prompt() = 0;
    virtual void open_link(const std::string& address) = 0;
};

// Desktop: the sheet keeps a copy of the picture in the save folder, numbered after the
// newest one there, and only the last few copies, so that sharing never fills the folder;
// there is no review prompt, and no link is opened.
class DesktopSharing final : public Sharing {
public:
    static constexpr int copies_kept = 20;

    explicit DesktopSharing(std::filesystem::path save_dir) : dir_(std::move(save_dir)) {}
    std::optional<KeptPicture> share(const std::filesystem::path& picture, const std::string& text,
                                     const std::optional<std::string>& link) override;
    bool review_prompt() override { return false; }
    void open_link(const std::string&) override {}

private:
    std::filesystem::path dir_;
};

// Tests: a sheet that takes nothing and a review prompt that the system shows or declines as
// the test says. What the game asks of them, the services' log records.
class ScriptedSharing final : public Sharing {
public:
    std::optional<KeptPicture> share(const std::filesystem::path&, const std::string&,
                                     const std::optional<std::string>&) override {
        return std::nullopt;
    }
    bool review_prompt() override { return prompt_displayed; }
    void open_link(const std::string&) override {}

    bool prompt_displayed = true;
};

// Desktop copies of shared pictures: "vorlin-share-1.png", "vorlin-share-2.png", ...
inline constexpr const char* shared_copy_prefix = "vorlin-share-";

// The app market the game is sold in, where its share link and review page lead.
enum class Storefront { ios, android, none };

constexpr Storefront this_storefront() {
    if (is_os_ios()) return Storefront::ios;
    return is_os_mobile() ? Storefront::android : Storefront::none;
}

// One address for each market, the game's page there or a link to it.
struct StoreAddresses {
    std::string ios, android;
};

// The address of the market, none outside the phones.
std::optional<std::string> store_address(Storefront store, const StoreAddresses& addresses);

// Asks the player for a review: on iOS through the native prompt, or the review page when the
// system declines to show it; on Android the review page; anywhere else nothing.
void requestReview(Services& s, Storefront store, const StoreAddresses& review_pages);
