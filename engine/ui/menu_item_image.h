#pragma once
// A sprite menu item built from picture files or sprite-frame names.
#include <string>

#include "engine/ui/menu_item_sprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // Empty names leave a picture out. Null when the normal picture cannot be loaded; a
    // missing selected or disabled picture is left out. Each missing picture logs one line.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback = nullptr);
    // The same with names of sprite frames of loaded sheets.
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const std::string& disabledFrame = "",
                                                     Callback callback = nullptr);
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disabledImage, bool frames, Callback callback);

    // False (and the current picture kept) when the picture cannot be loaded.
    bool setNormalImageFile(const std::string& file);
    bool setSelectedImageFile(const std::string& file);
    bool setDisabledImageFile(const std::string& file);
};

}  // namespace engine
