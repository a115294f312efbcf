#pragma once
// A menu item cycling through sub-items, showing one at a time: activation moves to the next
// one (wrapping) before the callback runs, so the callback sees the new index.
#include <initializer_list>

#include "engine/base/ref_vector.h"
#include "engine/ui/menu_item.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    // Null items are skipped.
    static MenuItemToggle* createWithCallback(Callback callback,
                                              std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithCallback(Callback callback, const RefVector<MenuItem>& items);
    bool init(Callback callback, const RefVector<MenuItem>& items);

    void addSubItem(MenuItem* item);
    const RefVector<MenuItem>& getSubItems() const { return _subItems; }
    // Shows that sub-item (an index out of range is ignored); no callback.
    void setSelectedIndex(unsigned int index);
    // 0 without sub-items.
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    // Null without sub-items.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    // Enables or disables every sub-item with the toggle.
    void setEnabled(bool enabled) override;

private:
    RefVector<MenuItem> _subItems;
    unsigned int _selectedIndex = 0;
    MenuItem* _shown = nullptr;  // child: the selected sub-item
};

}  // namespace engine
