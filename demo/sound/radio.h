#pragma once
// A voice as the cockpit hears it over the radio.

#include <span>
#include <vector>

namespace demo {

// Band-limited to about 350 to 2700 Hz and driven hard, with the click of the key and a
// faint hiss while it speaks, and after it the squelch's rush before it closes; peaks at 1.
std::vector<float> overRadio(std::span<const float> voice);

}  // namespace demo
