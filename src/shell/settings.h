#pragma once
// The settings of the replay: the drop-down box under "Настройка" with direction, step
// mode, tempo and sound, and the small dialog that chooses the sound output device.

#include <cstdint>

namespace shell {

// The box until Esc; the area under it is put back after.
void settingsDialog();
// "Динамик" or "Колонка": Enter keeps the choice, Esc discards it. The device now in force.
std::uint8_t outputDeviceDialog();

}  // namespace shell
