/*
 * Gathers the fixed texts that the saga reports to analytics, as compile-time constants with no
 * state and no code to run. A caller picks a constant and passes it to NativeHelper, which hands
 * the pointer to the host as a text argument. The values are what leaves the program: renaming a
 * constant changes only the source, while editing its text changes the name under which later
 * events are counted. A prefix or suffix in the text, such as Btn_, Action_ or _Dialog, tells the
 * kinds apart once they are reported.
 */
#pragma once
// The saga game's analytics texts: categories, screens, dialogs and panels, buttons, actions
// and outcomes, passed to NativeHelper::sendGoogleAnalyticsEvent and
// updateTrackingScreenViewName. The saga's constant holder Buzzaria::CommonConstant derives
// from AnalyticsConstant, so Buzzaria::CommonConstant::STR_GAI_SCENE_PLAY and the others name
// these members.

namespace Buzzaria {

class AnalyticsConstant {
public:
    // With this deleted, a derived class cannot be constructed either; deriving serves to reach
    // the constants through the other class's name.
    AnalyticsConstant() = delete;

    // Categories.
    static constexpr const char* STR_GAI_CATEGORY_ANONYMOUS = "Anonymous";
    static constexpr const char* STR_GAI_CATEGORY_FB_INTEGRATED = "FB_Integrated";

    // Screens, dialogs and panels.
    static constexpr const char* STR_GAI_SCENE_LOADING = "Loading_Scene";
    static constexpr const char* STR_GAI_SCENE_LEVEL_MAP = "LevelMap_Scene";
    static constexpr const char* STR_GAI_SCENE_PLAY = "Play_Scene";
    static constexpr const char* STR_GAI_DIALOG_ASK_FOR_ENERGY = "AskForEnergy_Dialog";
    static constexpr const char* STR_GAI_DIALOG_INBOX = "Inbox_Dialog";
    static constexpr const char* STR_GAI_DIALOG_INVITE = "Invite_Dialog";
    static constexpr const char* STR_GAI_DIALOG_LEVEL_FAIL = "LevelFail_Dialog";
    static constexpr const char* STR_GAI_DIALOG_LEVEL_INFO = "LevelInfo_Dialog";
    static constexpr const char* STR_GAI_DIALOG_LEVEL_PASS = "LevelPass_Dialog";
    static constexpr const char* STR_GAI_DIALOG_QUIT_LEVEL = "QuitLevel_Dialog";
    static constexpr const char* STR_GAI_DIALOG_REFILL_BOOSTER = "RefillBooser_Dialog";
    static constexpr const char* STR_GAI_DIALOG_REFILL_ENERGY = "RefillEnergy_Dialog";
    static constexpr const char* STR_GAI_DIALOG_SETTING = "Setting_Dialog";
    // Shopping has two texts, so visits from the menu and visits after a failure are counted
    // apart.
    static constexpr const char* STR_GAI_DIALOG_SHOPPING_FROM_MENU = "ShoppingFromMenu_Dialog";
    static constexpr const char* STR_GAI_DIALOG_SHOPPING_WHEN_FAILED = "ShoppingWhenFailed_Dialog";
    static constexpr const char* STR_GAI_PANEL_OPTION = "Option_Panel";
    static constexpr const char* STR_GAI_PANEL_USE_BOOST = "UseBoost_Panel";

    // Buttons.
    static constexpr const char* STR_GAI_BUTTON_ACCEPT_ALL = "Btn_AcceptAll";
    static constexpr const char* STR_GAI_BUTTON_ACCEPT_ENERGY = "Btn_AcceptAnEnergy";
    // The text says Give, which sets it apart from Btn_AcceptAnEnergy, although both constants are
    // named ACCEPT.
    static constexpr const char* STR_GAI_BUTTON_ACCEPT_GIVE_ENERGY = "Btn_GiveAnEnergy";
    static constexpr const char* STR_GAI_BUTTON_ADD_GOLD = "Btn_AddGold";
    static constexpr const char* STR_GAI_BUTTON_AGREE_USE_BOOSTER = "Btn_AgreeUseBooster";
    static constexpr const char* STR_GAI_BUTTON_ASK_FRIENDS = "Btn_AskFriends";
    static constexpr const char* STR_GAI_BUTTON_BUY = "Btn_Buy";
    static constexpr const char* STR_GAI_BUTTON_BUY_PACKAGE = "Btn_BuyPackage";
    // One text for each case, enough gems or not, so the report shows how often the press came
    // without enough.
    static constexpr const char* STR_GAI_BUTTON_CONSUME_GEM_WHEN_ENOUGH =
        "Btn_ConsumeGemWhenEnough";
    static constexpr const char* STR_GAI_BUTTON_CONSUME_GEM_WHEN_NOT_ENOUGH =
        "Btn_ConsumeGemWhenNotEnough";
    static constexpr const char* STR_GAI_BUTTON_FACEBOOK_LOGIN = "Btn_FacebookLogin";
    static constexpr const char* STR_GAI_BUTTON_FACEBOOK_LOGOUT = "Btn_FacebookLogOut";
    static constexpr const char* STR_GAI_BUTTON_GIVE_UP = "Btn_GiveUp";
    static constexpr const char* STR_GAI_BUTTON_INBOX = "Btn_Inbox";
    static constexpr const char* STR_GAI_BUTTON_INVITE = "Btn_Invite";
    static constexpr const char* STR_GAI_BUTTON_NEXT_LEVEL = "Btn_NextLevel";
    // Counterpart of Btn_AgreeUseBooster: yes and no are separate texts, not one text with a
    // value.
    static constexpr const char* STR_GAI_BUTTON_NOT_AGREE_USE_BOOSTER = "Btn_NotAgreeUseBooster";
    static constexpr const char* STR_GAI_BUTTON_OK = "Btn_Ok";
    static constexpr const char* STR_GAI_BUTTON_QUIT = "Btn_Quit";
    static constexpr const char* STR_GAI_BUTTON_REPLAY = "Btn_Replay";
    // Differs from Btn_AskFriends, so the sending step can be counted apart from that button.
    static constexpr const char* STR_GAI_BUTTON_SEND_ASK_FOR_ENERGY = "Btn_Send_AskForEnergy";
    static constexpr const char* STR_GAI_BUTTON_SEND_INVITE_FRIENDS = "Btn_Send_InviteFriends";
    static constexpr const char* STR_GAI_BUTTON_SKIP = "Btn_Skip";

    // Actions and outcomes.
    static constexpr const char* STR_GAI_ACTION_FACEBOOK = "Action_facebook";
    // This and the five texts after it have a twin below without the Action_ prefix, for example
    // Action_NewGame and NewGame; use the two forms as they stand, since they are different names
    // to the report.
    static constexpr const char* STR_GAI_ACTION_PLAY_NEW_GAME = "Action_NewGame";
    static constexpr const char* STR_GAI_ACTION_REPLAY_GAME = "Action_ReplayGame";
    // Replays have their own results, so a failed replay is not counted under Action_ResultFailed.
    static constexpr const char* STR_GAI_ACTION_REPLAY_RESULT_FAILED = "Action_ReplayResultFailed";
    static constexpr const char* STR_GAI_ACTION_REPLAY_RESULT_PASSED = "Action_ReplayResultPassed";
    static constexpr const char* STR_GAI_ACTION_RESULT_FAILED = "Action_ResultFailed";
    static constexpr const char* STR_GAI_ACTION_RESULT_PASSED = "Action_ResultPassed";
    static constexpr const char* STR_GAI_PLAY_NEW_GAME = "NewGame";
    static constexpr const char* STR_GAI_REPLAY_GAME = "ReplayGame";
    static constexpr const char* STR_GAI_REPLAY_RESULT_FAILED = "ReplayResultFailed";
    static constexpr const char* STR_GAI_REPLAY_RESULT_PASSED = "ReplayResultPassed";
    static constexpr const char* STR_GAI_RESULT_FAILED = "ResultFailed";
    static constexpr const char* STR_GAI_RESULT_PASSED = "ResultPassed";
    static constexpr const char* STR_GAI_FACEBOOK_INVITE_FAILED = "FBInviteFailed";
    static constexpr const char* STR_GAI_FACEBOOK_INVITE_SUCCESSED = "FBInviteSuccess";
    // Cancelling is kept apart from failing, so a player who backs out does not count as a login
    // error.
    static constexpr const char* STR_GAI_FACEBOOK_LOGIN_CANCELLED = "FBLoginCancelled";
    static constexpr const char* STR_GAI_FACEBOOK_LOGIN_FAILED = "FBLoginFailed";
    static constexpr const char* STR_GAI_FACEBOOK_LOGIN_SUCCESSED = "FBLoginSuccess";
    static constexpr const char* STR_GAI_FACEBOOK_REQUEST_ENERGY_FAILED = "FBRequestEnergyFailed";
    static constexpr const char* STR_GAI_FACEBOOK_REQUEST_ENERGY_SUCCESSED =
        "FBRequestEnergySuccess";
};

}  // namespace Buzzaria
