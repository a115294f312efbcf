#pragma once
// Static helpers of the saga game: device and template predicates, the analytics category and
// labels, the banner switch, the kept Facebook login and the chapters with their star gates.
#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace Buzzaria {

// One chapter: its levels and the stars its levels must hold to open the next chapter.
struct ChapterInfo {
    int chapter;
    int firstLevel;
    int lastLevel;
    int starsToOpenNext;
};

class BZCommonFunction {
public:
    BZCommonFunction() = delete;

    static constexpr std::array<ChapterInfo, 5> CHAPTERS = {{
        {1, 1, 22, 50},
        {2, 23, 51, 70},
        {3, 52, 80, 75},
        {4, 81, 104, 65},
        {5, 105, 127, 60},
    }};
    // Height over width below which a phone template is the shorter one.
    static constexpr float TALL_SCREEN_RATIO = 1.55f;
    static constexpr int MAX_LABEL_LENGTH = 99;

    static bool isIpad();
    static bool isIphone();
    static bool isIphone4();
    static bool isIphone5();
    static bool iIpadTemplate();
    static bool isIphoneTemplate();
    static bool isIphone5Template();
    static bool isSmallAndroidTemplate();
    static engine::Vec2 cellPoint(engine::Vec2 point) { return point; }

    // Shows or hides the banner; when one has been received, the screen is told to lay itself
    // out again (EVENT_SUCCESS_RECEIVED_ADS or EVENT_FAIL_RECEIVED_ADS with "1").
    static void setVisibilityAds(bool visible);
    // "<level>_<text>", at most 99 characters; level 0 is the current level.
    static std::string appendLevelToLabel(const std::string& text, int level);
    // "FB_Integrated" while the Facebook login is authenticated, else "Anonymous".
    static std::string getUserIntegratedCategoryName();
    // Stores a changed flag in CommonConstant::keepMeLoginFacebook and under "keepFbLogin".
    static void setIsKeepFacebookLogin(bool keep);

    // The current chapter of a player whose passed levels hold these stars (one entry per
    // level passed): the chapter of the next level, or, at a chapter's last level, that
    // chapter until its star gate opens. 1, logged, for a list that fits no chapter.
    static int getChapter(const std::vector<int>& stars);
    // The chapter holding `level`; 5 beyond the last built-in level, 1 below the first.
    static int getChapterForLevel(int level);

private:
    static float windowRatio();
};

}  // namespace Buzzaria
