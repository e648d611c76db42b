/*
 * Stores shared pictures as numbered copies in one folder and decides how a review is asked for.
 * No counter is kept: each share lists the copies there, so the numbering carries on after a
 * restart. The review request goes through Services instead of straight to the backend, so the
 * prompt and the opened link are logged too.
 */
#include "services/sharing.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/whole_file.h"
#include "services/services.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* copy_extension = ".png";
// Far beyond any number the game gives a copy: a name with a larger one is not the game's.
constexpr int highest_number = 1'000'000'000;

// The number of a copy's name ("vorlin-share-12.png": 12), or 0 for any other name.
int copy_number(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string_view prefix = shared_copy_prefix;
    if (file.extension() != copy_extension || name.rfind(prefix, 0) != 0) return 0;
    const char* first = name.data() + prefix.size();
    // The prefix has no dot, so it cannot overlap the extension and first never passes last.
    const char* last = name.data() + name.size() - std::string_view(copy_extension).size();
    int n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    // The digits must fill the whole gap: "vorlin-share-12a.png" stops at the "a" and gives 0, as
    // does a number too big for an int. The upper limit also leaves room for adding one to the
    // newest number.
    if (error != std::errc() || end != last || n < 1 || n > highest_number) return 0;
    return n;
}

std::vector<int> copies_in(const fs::path& dir) {
    std::vector<int> numbers;
    std::error_code ec;
    // The error-code forms keep a folder that cannot be listed from throwing; it gives no numbers.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (const int n = copy_number(it->path())) numbers.push_back(n);
    return numbers;
}

fs::path copy_path(const fs::path& dir, int n) {
    return dir / (shared_copy_prefix + std::to_string(n) + copy_extension);
}

}  // namespace

std::optional<KeptPicture> DesktopSharing::share(const fs::path& picture, const std::string&,
                                                 const std::optional<std::string>&) {
    std::ifstream in(picture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The stream's state tells of a failed open; the second test catches a file that gave no
    // bytes.
    if (!in || bytes.empty()) return KeptPicture{{}, "cannot read " + picture.string()};
    const std::vector<int> earlier = copies_in(dir_);
    // The highest number counts, not how many there are: with 3 and 7 present the next copy is 8,
    // and an empty folder starts at 1.
    int newest = 0;
    for (const int n : earlier) newest = std::max(newest, n);
    const fs::path copy = copy_path(dir_, newest + 1);
    // Written before any old copy is removed, so a failed write costs none of them.
    if (std::string why = eng::write_file_whole(copy, bytes); !why.empty()) return KeptPicture{{}, why};
    // Only the newest copies stay; the one just written is among them.
    for (const int n : earlier)
        if (n <= newest + 1 - copies_kept) {
            // When copy 25 is written the limit is 5, so 1 to 5 go and 6 to 25 stay. A copy that
            // cannot be removed is tried again at the next share.
            std::error_code ignored;
            fs::remove(copy_path(dir_, n), ignored);
        }
    return KeptPicture{copy, ""};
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
    // Only iOS reaches the prompt; Android goes straight to its page. With no store the request is
    // logged and nothing opens.
    if (store == Storefront::ios && s.review_prompt()) return;
    if (const auto page = store_address(store, review_pages)) s.open_link(*page);
}
