// The editing commands an editor takes while it runs: undo and redo, or find. They
// end an accept only there, so the menu and the other editors go on ignoring them.
#pragma once

#include <utility>
#include <vector>

#include "platform/screen/screen_service.h"

namespace kord {

class EditingKeys {
 public:
  EditingKeys(ScreenService& screen, std::vector<int> keys) : screen_(screen), keys_(std::move(keys)) {
    for (const int k : keys_) {
      screen_.enable_function_keys(k, 1);
    }
  }
  // Also when the editor leaves by return_to_menu or end_run.
  ~EditingKeys() {
    for (const int k : keys_) {
      screen_.disable_function_keys(k, 1);
    }
  }
  EditingKeys(const EditingKeys&) = delete;
  EditingKeys& operator=(const EditingKeys&) = delete;

 private:
  ScreenService& screen_;
  std::vector<int> keys_;
};

}  // namespace kord
