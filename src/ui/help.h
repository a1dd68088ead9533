#pragma once
// The help screen with the hot keys, over the middle of the screen until a key is pressed.
// What it covers is kept meanwhile in the snapshot file "temp1tmp3.t12", deleted after.

namespace ui {

void showHelp();

}  // namespace ui
