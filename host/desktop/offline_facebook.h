#pragma once
// The desktop's Facebook account: no network, no real session. A login ends as the settings
// say; a successful one answers my profile, then the first page of installed friends, which
// are the local cloud server's players who are my friends (the others can be invited). The
// login is kept in facebook-login.json until logoutFromFacebook, so a kept login is restored
// at the next start. Pages follow "limit" and "after" (the next offset as text); friend
// requests are answered with a new request id.
#include <functional>
#include <optional>
#include <string>

#include "host/desktop/cloud_account.h"
#include "host/desktop/desktop_host_settings.h"

namespace desktop {

class OfflineFacebook {
public:
    static constexpr const char* LOGIN_FILE = "facebook-login.json";
    // Runs a task on the main thread in a later frame.
    using Later = std::function<void(std::function<void()>)>;

    // `folder` ends with '/'.
    OfflineFacebook(std::string folder, const DesktopHostSettings& settings, CloudAccount& account,
                    Later later);

    // 105 with my profile, then 135 with the first page; or 104, or 103.
    void loginToFacebook();
    // As a successful login while one is kept; silent otherwise.
    void tryToLoginFacebookAndGetMeInfo();
    // 135 (installed) or 132 (invitable) with the page after `after`.
    void getNextFriends(bool installed, int limit, const char* after);
    // The first page again.
    void retryFriends(bool installed);
    // 21 with a new request id and the recipients, or 22 for no recipient.
    void sendRequests(const char* ids);
    void logoutFromFacebook();

private:
    void logIn(const CloudAccount::FacebookUser& me);
    void sendPage(bool installed, int start, int limit);
    std::string newRequestId() const;

    std::string _loginPath;
    DesktopHostSettings::FacebookLogin _outcome;
    CloudAccount::FacebookUser _settingsUser;
    int _pageSize;
    CloudAccount& _account;
    Later _later;
    // Replies arriving after the account has gone find this expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace desktop
