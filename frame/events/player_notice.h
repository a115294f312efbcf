#pragma once
// Messages for the player raised where no screen can keep them in view (a loading step): the
// next scene layer to finish entering shows them in one message box.
#include <string>
#include <vector>

namespace frame {

// A text already localized. The same text given twice is shown once.
void tellPlayerOnNextScreen(const std::string& text);
// The texts waiting, in the order given; the list is emptied.
std::vector<std::string> takePlayerNotices();

}  // namespace frame
