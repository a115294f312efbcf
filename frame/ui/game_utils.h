#pragma once
// The frame's static helpers shared by both games: text and number helpers, Blowfish and the
// request checksum, packed (scrambled) pictures and sheets, sound effects, node helpers, the
// toast, and the banner height of the application start (inherited from ScreenUtils).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/screen_utils.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {
class Action;
class Animation;
class DrawNode;
class FiniteTimeAction;
class Image;
class Layer;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class Texture2D;
}  // namespace engine

// Numbered sound effects (the numbers are fixed; callers may pass any int); values without
// a file play nothing.
enum SOUND_EFFECT : int {
    SOUND_EFFECT_CLICK = 1,
    SOUND_EFFECT_SELECT = 2,
    SOUND_EFFECT_BONUS = 3,
    SOUND_EFFECT_POPUP_CLOSE = 4,
    SOUND_EFFECT_POPUP_OPEN = 5,
    SOUND_EFFECT_PUSH_1 = 6,
    SOUND_EFFECT_PUSH_2 = 7,
    SOUND_EFFECT_GAME_START = 10,
    SOUND_EFFECT_MENU_CLICK = 11,
    SOUND_EFFECT_EXPLODE = 12,
    SOUND_EFFECT_GEM_SELECT = 13,
    SOUND_EFFECT_GEM_ON_GEM = 14,
    SOUND_EFFECT_BOMB_EXPLODE = 15,
    SOUND_EFFECT_ELECTRO_PATH = 16,
    SOUND_EFFECT_COMBO = 17,
    SOUND_EFFECT_HYPERGEM_CREATION = 18,
    SOUND_EFFECT_ELECTRO_START = 19,
    SOUND_EFFECT_NEW_HIGH_SCORE = 20,
    SOUND_EFFECT_NO_MORE_MOVES = 21,
    SOUND_EFFECT_LEVEL_COMPLETE = 22,
    SOUND_EFFECT_GOOD = 23,
    SOUND_EFFECT_EXCELLENT = 24,
    SOUND_EFFECT_GET_READY = 25,
    SOUND_EFFECT_GO = 26,
    SOUND_EFFECT_TIME_UP = 27,
    SOUND_EFFECT_BZ_CLICK = 30,
    SOUND_EFFECT_BLOCK_MOVE = 31,
    SOUND_EFFECT_BLOCK_JOIN = 32,
    SOUND_EFFECT_BLOCK_SELECT = 33,
    // Throttled: plays only when more than 0.3 s have passed since it last played.
    SOUND_EFFECT_BLOCK_DROP = 34,
    // One of two files, chosen at random.
    SOUND_EFFECT_HAPPY = 35,
    SOUND_EFFECT_MAGIC = 37,
    SOUND_EFFECT_EXPLODE_FLAME = 38,
    SOUND_EFFECT_EXPLODE_STAR = 39,
    SOUND_EFFECT_EXPLODE_RAINBOW = 40,
    SOUND_EFFECT_HONEY_UP = 41,
    SOUND_EFFECT_LOTUS_UP = 42,
    SOUND_EFFECT_NET_BROKEN = 43,
    SOUND_EFFECT_EGG_HATCHED = 44,
    SOUND_EFFECT_FLY_TRAP_HIT = 45,
    SOUND_EFFECT_FROG_MOVING = 46,
    SOUND_EFFECT_UNLOCK_LEVEL = 47,
    SOUND_EFFECT_STAR_LEVEL = 48,
    SOUND_EFFECT_MAGIC_2 = 49,
    SOUND_EFFECT_MAGIC_3 = 50,
    SOUND_EFFECT_LASER = 51,
    SOUND_EFFECT_CHAMELEON = 52,
    SOUND_EFFECT_MAGIC_4 = 53,
    SOUND_EFFECT_ENTER_HERO = 54,
    SOUND_EFFECT_LEVEL_COMPLETED = 55,
    SOUND_EFFECT_GET_STAR = 56,
    SOUND_EFFECT_NO_MOVE = 57,
    SOUND_EFFECT_IDLE = 58,
    SOUND_EFFECT_FILL_BOOSTER = 59,
};

class GameUtils : public ScreenUtils {
public:
    GameUtils() = delete;

    // Text and numbers.
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static bool isNullOrEmptyString(const char* text);
    // 0 unless every character is a decimal digit and the value fits in 32 bits.
    static unsigned int convertStringToUInt(const std::string& text);
    // The checked form: false (and `value` untouched) for anything but digits that fit.
    static bool tryConvertStringToUInt(const std::string& text, unsigned int& value);
    // "1,234,567"; negative numbers carry a minus sign before the grouped magnitude.
    static std::string convertNumberToString(long number);
    // low + r mod (high - low) from the gameplay random source; low when high <= low.
    static int getRandomNumber(int low, int high);
    static std::string getImageNameFromUrl(const char* url);
    static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
    static bool isNumber(char c);
    static bool isNumberString(const char* text);
    // The cloud service's base address followed by `path`, then "?k=v&..." for a non-empty map.
    static std::string getApiLink(const std::string& path, const std::map<std::string, std::string>* query);

    // Blowfish (little-endian halves, PKCS#5 padding, Base64); a null key is the built-in one.
    static std::string blowFishEncrypt(const std::string& plain, const char* key = nullptr);
    static std::string blowFishDecrypt(const std::string& base64, const char* key = nullptr);
    // MD5 of the checksum salt followed by `text`, lowercase hex.
    static std::string getCheckSum(const std::string& text);

    // Packed pictures: every byte XORed with the key, cyclically. The caller frees the buffer
    // (delete[]); null and size 0 when the file is missing or empty or the key is empty.
    static unsigned char* decryptImageFile(const char* path, const char* key, unsigned long* size);
    static engine::Image* getEncryptedImageFromFile(const char* path, const char* key);
    // "%s.png" unscrambled into the texture cache under `name`, then "%s.plist" loaded with it.
    static engine::Texture2D* loadEncryptedFrameFile(const char* name);
    static engine::Texture2D* loadEncryptedFrameFile(const char* name, const char* key);
    static engine::Sprite* getSPriteFromEncryptedFile(const char* path);
    // The classic scrambling key: ENCRYPT_KEY_1 followed by ENCRYPT_KEY_2 (settings).
    static std::string ENCRYPT_KEY_1;
    static std::string ENCRYPT_KEY_2;

    // Sound effects through the audio engine; silent while the sound switch is off.
    static void playSoundEffect(SOUND_EFFECT effect);
    static void playSoundEffect(int effect) { playSoundEffect(static_cast<SOUND_EFFECT>(effect)); }
    static void playSoundEffect(const std::string& file);

    // Node helpers.
    static bool isTouchOnMe(const engine::Vec2& point, engine::Node* node, bool mustBeVisible = true,
                            float scaleX = 1, float scaleY = 1);
    static engine::Node* getTouchNode(const std::vector<engine::Node*>& nodes, const engine::Vec2& point);
    static bool checkListIncludeItem(const std::vector<engine::Node*>& nodes, engine::Node* node);
    static void applyColorEffect(engine::Node* node, const engine::Color3B& color);
    // One sequence of the given actions, ended by a null.
    static engine::FiniteTimeAction* gSequenceAction(engine::FiniteTimeAction* first, ...);
    static engine::Vec2 getCenterOfNode(engine::Node* node);
    // Frames "%s%i.png" for i = 0 .. count - 1 that exist, `delay` seconds each.
    static engine::Animation* CreateAnimationWithFrame(const char* prefix, int count, float delay);
    static engine::DrawNode* createRoundedRectMaskNode(const engine::Size& size, float radius, float unused,
                                                       int pointsPerCorner, const engine::Color4F& color);
    // Writes up to n points of the cubic Bezier at t = 0, 1/n, ... from `start`; never past the list.
    // Menu items whose pressed image is a grey-tinted copy of the normal one; the overlay or
    // text variants centre a second picture or a "Market Felt" size-20 label on both images.
    // The SpriteFrame forms take frame names; the Menu forms wrap the item in a menu.
    using MenuCallback = std::function<void(engine::Ref*)>;
    static engine::MenuItemSprite* createMenuItemSpriteWithEffect(const char* file,
                                                                  const MenuCallback& callback = nullptr);
    static engine::MenuItemSprite* createMenuItemSpriteWithEffect(const char* file, const char* overlayFile,
                                                                  const MenuCallback& callback);
    static engine::MenuItemSprite* createMenuItemSpriteWithTextEffect(const char* file, const char* text,
                                                                      const MenuCallback& callback);
    static engine::MenuItemSprite* createMenuItemSpriteFrameWithEffect(const char* frameName,
                                                                       const MenuCallback& callback = nullptr);
    static engine::MenuItemSprite* createMenuItemSpriteFrameWithTextEffect(const char* frameName, const char* text,
                                                                           const MenuCallback& callback);
    static engine::Menu* createMenuSpriteWithEffect(const char* file, const MenuCallback& callback);
    static engine::Menu* createMenuSpriteWithTextEffect(const char* file, const char* text,
                                                        const MenuCallback& callback);
    static engine::Menu* createMenuSpriteFrameWithEffect(const char* frameName, const MenuCallback& callback);
    static void appendCubicBezier(int start, std::vector<engine::Vec2>& points, const engine::Vec2& p0,
                                  const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3, int n);

    // The toast: a label with a rounded dark background added to `layer` at z-order 6; after
    // 2 seconds `removeAction` runs on it.
    static void showToasMessage(engine::Layer* layer, engine::FiniteTimeAction* removeAction, const char* text,
                                const engine::Vec2& position);
};
