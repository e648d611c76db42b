// The review request on each app market, with the platform's prompt scripted, and the
// settings that give the services their identifiers and addresses.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/settings.h"
#include "services/services.h"
#include "services/sharing.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;

// The two pages differ, so a logged open_link shows which market's page was opened and not merely
// that one was.
const StoreAddresses pages{"ios-review-page", "android-review-page"};

TEST(RequestReview, UsesThePromptOnIOSTheReviewPageWhereThereIsNoneAndNothingOffThePhones) {
    struct Case {
        Storefront store;
        bool prompt_displayed;
        json asked;  // of the platform, after the request itself
    };
    // The prompt flag changes the outcome on iOS alone: with it false, the attempt is still
    // logged, and the page is opened after it. Android and none have the flag true and yet expect
    // no review_prompt, which shows that a working prompt is not tried there.
    const Case cases[] = {
        {Storefront::ios, true, json::array({{{"op", "review_prompt"}, {"displayed", true}}})},
        {Storefront::ios, false,
         json::array({{{"op", "review_prompt"}, {"displayed", false}},
                      {{"op", "open_link"}, {"address", "ios-review-page"}}})},
        {Storefront::android, true, json::array({{{"op", "open_link"}, {"address", "android-review-page"}}})},
        {Storefront::none, true, json::array()},
    };
    for (const Case& c : cases) {
        Services s;
        // The flag is set before the move, because the local pointer is null once s.sharing owns
        // the object.
        auto sharing = std::make_unique<ScriptedSharing>();
        sharing->prompt_displayed = c.prompt_displayed;
        s.sharing = std::move(sharing);
        requestReview(s, c.store, pages);
        // The request itself is logged first even off the phones. For iOS with no prompt the whole
        // log is therefore three entries in this order: request_review, review_prompt with
        // displayed false, open_link. Comparing whole arrays also catches an extra or misplaced
        // call.
        json expected = json::array({{{"op", "request_review"}}});
        for (const json& call : c.asked) expected.push_back(call);
        EXPECT_EQ(s.sharing_requests, expected) << static_cast<int>(c.store) << " " << c.prompt_displayed;
    }
}

TEST(StoreAddress, IsTheMarketsOwnAndNoneOffThePhones) {
    const StoreAddresses links{"ios-link", "android-link"};
    EXPECT_EQ(store_address(Storefront::ios, links), "ios-link");
    EXPECT_EQ(store_address(Storefront::android, links), "android-link");
    EXPECT_EQ(store_address(Storefront::none, links), std::nullopt);
    EXPECT_EQ(this_storefront(), Storefront::none) << "a desktop build";
}

class ServiceSettings : public TempFolderTest {};

TEST_F(ServiceSettings, ComeFromTheirSectionsOfTheSettingsFileOrAreBuiltIn) {
    const GameSettings built_in;
    // Compares the seven identifiers and addresses field by field. A field added to GameSettings
    // is not covered until it is added here too.
    const auto same = [](const GameSettings& a, const GameSettings& b) {
        return a.advert_publisher_id == b.advert_publisher_id &&
               a.analytics_tracking_id == b.analytics_tracking_id && a.application_id == b.application_id &&
               a.share_link_ios == b.share_link_ios && a.share_link_android == b.share_link_android &&
               a.review_page_ios == b.review_page_ios && a.review_page_android == b.review_page_android;
    };
    EXPECT_TRUE(same(load_settings(VORLIN_TEST_ASSET_DIR), built_in)) << "what ships is what is built in";

    // The key tracking_id stands under both analytics and credits. Reading UA-1-2 below proves
    // that the section counts as well as the key, since a lookup by key alone that let the last
    // one win would give "elsewhere".
    write_file(dir / settings_file_name,
               "[adverts]\npublisher_id = 0123456789abcdef0123456789abcdef\n"
               "[analytics]\ntracking_id = UA-1-2\napplication_id =\n"
               "[sharing]\nshare_link_ios = a\nshare_link_android = b\nreview_page_ios = c\n"
               "review_page_android = d\n[credits]\ntracking_id = elsewhere\n");
    const GameSettings read = load_settings(dir);
    EXPECT_EQ(read.advert_publisher_id, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(read.analytics_tracking_id, "UA-1-2");
    EXPECT_EQ(read.application_id, built_in.application_id) << "an empty value keeps the built-in one";
    EXPECT_EQ(read.share_link_ios, "a");
    EXPECT_EQ(read.share_link_android, "b");
    EXPECT_EQ(read.review_page_ios, "c");
    EXPECT_EQ(read.review_page_android, "d");
}

}  // namespace
