// The desktop game's local cloud server answering the game's own sender over loopback HTTP.
#include "host/desktop/local_cloud.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/network/http_client.h"
#include "engine/network/http_response.h"
#include "engine/testing/headless_driver.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/cloud_sender.h"
#include "frame/storage/json_access.h"
#include "tests/engine/network/network_test_support.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/frame/cloud/cloud_test_support.h"

namespace {

using desktop::LocalCloud;

// The -1 defaults mark a body that did not parse or lacks the field, so such a reply can't be
// mistaken for a real status 0 or reward 0.
struct Answer {
    int code = 0;
    int status = -1;
    int reward = -1;
};

class LocalCloudTest : public ::testing::Test {
protected:
    void SetUp() override { engine::HttpClient::destroyInstance(); }
    void TearDown() override { engine::HttpClient::destroyInstance(); }

    // A failed start is reported here with its error text but does not stop the test, so callers
    // still have to assert that the pointer is not null.
    std::unique_ptr<LocalCloud> start() {
        std::string error;
        // The store path is the same within one test because dir is a fixture member, which lets a
        // second start() reopen what the first one saved.
        std::unique_ptr<LocalCloud> cloud =
            LocalCloud::start(cloudtest::kSalt, dir.at(LocalCloud::DATABASE_FILE), error);
        EXPECT_NE(cloud, nullptr) << error;
        return cloud;
    }

    // Sends "/checkDailyBonus" for `deviceId` the way the game does and waits for its reply.
    std::optional<Answer> checkDailyBonus(const std::string& deviceId) {
        frame::cloud::DailyBonusDevice device;
        device.deviceId = deviceId;
        device.platform = "desktop";
        std::optional<Answer> answer;
        frame::cloud::sendCloudRequest(
            frame::cloud::checkDailyBonusRequest(device), nullptr,
            [&answer](engine::HttpClient*, engine::HttpResponse* response) {
                Answer got;
                got.code = response->getResponseCode();
                Json::Value body;
                if (frame::json::parse(response->getResponseDataString(), body)) {
                    got.status = frame::json::getInt(body, "status", -1);
                    got.reward =
                        frame::json::getInt(frame::json::getObject(body, "data"), "reward", -1);
                }
                // Assigned last because a filled answer is what ends the wait below.
                answer = got;
            });
        // Steps the driver until the callback has run. A wait that gives up becomes nullopt, so
        // the caller's ASSERT_TRUE fails instead of comparing default values.
        if (!network_test::stepUntil(
                driver, [&answer] { return answer.has_value(); }, 10))
            return std::nullopt;
        return answer;
    }

    // Declared first, so it is built before the settings and the temporary folder and destroyed
    // after them.
    engine::testing::HeadlessDriver driver;
    cloudtest::InstalledSettings settings;  // the game signs with the salt the server checks
    platform_test::TempDir dir;
};

TEST_F(LocalCloudTest, AnswersTheGamesDailyBonusRequestAndKeepsItsDayBetweenRuns) {
    {
        // The server lives for this block only; leaving it destroys the pointer and stops the
        // server before the second run.
        std::unique_ptr<LocalCloud> cloud = start();
        ASSERT_NE(cloud, nullptr);
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the port open.
        EXPECT_EQ(cloud->baseAddress().rfind("http://127.0.0.1:", 0), 0u) << cloud->baseAddress();
        EXPECT_EQ(frame::cloud::localServerAddress(), cloud->baseAddress());
        EXPECT_EQ(frame::cloud::apiLink(frame::cloud::CHECK_DAILY_BONUS),
                  cloud->baseAddress() + "/checkDailyBonus");

        std::optional<Answer> first = checkDailyBonus("desk-1");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->code, 200);
        EXPECT_EQ(first->status, 0);
        EXPECT_EQ(first->reward, 500);
    }
    // Stopped: requests go to the configured service again.
    EXPECT_EQ(frame::cloud::localServerAddress(), "");

    // The next run on the same store has paid this device today already.
    std::unique_ptr<LocalCloud> again = start();
    ASSERT_NE(again, nullptr);
    std::optional<Answer> second = checkDailyBonus("desk-1");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 0);
    // A repeated claim on the same day is still a success with status 0; only the reward drops,
    // from 500 to 0.
    EXPECT_EQ(second->reward, 0);
}

TEST_F(LocalCloudTest, RefusesToStartWithoutASaltOrAStore) {
    std::string error;
    EXPECT_EQ(LocalCloud::start("", ":memory:", error), nullptr);
    EXPECT_NE(error.find("checksum salt"), std::string::npos) << error;
    // Cleared so that the text of the first refusal can't satisfy the check on the second.
    error.clear();
    EXPECT_EQ(LocalCloud::start(cloudtest::kSalt, dir.at("missing/folder/cloud.sqlite"), error),
              nullptr);
    EXPECT_FALSE(error.empty());
    // Neither refused start may leave an address behind, or requests would go to a server that
    // does not run.
    EXPECT_EQ(frame::cloud::localServerAddress(), "");
}

}  // namespace
