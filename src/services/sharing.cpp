#include "services/sharing.h"

#include <iostream>
#include <string>
#include <system_error>

#include "services/services.h"

namespace {
// Past this many copies the desktop sheet keeps no more, rather than search on and on.
constexpr int most_copies = 9999;
}  // namespace

void DesktopSharing::share(const std::filesystem::path& picture, const std::string&,
                           const std::optional<std::string>&) {
    // The name is the game's own, never the picture's, so that it stays in the folder; a
    // copy is made only where no file is, so an earlier one is never written over.
    for (int n = 1; n <= most_copies; ++n) {
        const std::filesystem::path copy = dir_ / (shared_copy_prefix + std::to_string(n) + ".png");
        std::error_code ec;
        if (std::filesystem::copy_file(picture, copy, std::filesystem::copy_options::none, ec)) return;
        if (ec != std::errc::file_exists) {
            std::cerr << "vorlin: could not keep the shared picture in " << dir_.string() << ": "
                      << ec.message() << "\n";
            return;
        }
    }
    std::cerr << "vorlin: " << dir_.string() << " holds " << most_copies
              << " shared pictures already; this one is not kept\n";
}

std::optional<std::string> store_address(Storefront store, const StoreAddresses& addresses) {
    switch (store) {
        case Storefront::ios: return addresses.ios;
        case Storefront::android: return addresses.android;
        case Storefront::none: break;
    }
    return std::nullopt;
}

void requestReview(Services& s, Storefront store, const StoreAddresses& review_pages) {
    log_call(s.sharing_requests, {{"op", "request_review"}});
    if (store == Storefront::ios && s.review_prompt()) return;
    if (const auto page = store_address(store, review_pages)) s.open_link(*page);
}
