#pragma once
// The result window: questions asked, right answers and their percentage (or, when no
// question could be shown, why), over the screen until a key is pressed; what it covered is
// kept in "rezult.tmp" meanwhile.

namespace quiz {

void showTestResult();
// Right answers of those taken, in per cent; 0 while none was taken.
double percentRight();

}  // namespace quiz
