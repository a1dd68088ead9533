#pragma once
// The title: the first title picture, then the second revealed over it from the centre
// outwards, each step shown for about 10 ms: 1.6 s in all.

#include <cstdint>

namespace shell {

inline constexpr int kRevealSteps = 160;
inline constexpr std::uint16_t kRevealStepPause = 120;  // sound driver units of 100 timer clocks

void showTitle();

}  // namespace shell
