#pragma once
// What the toolkit keeps between operations: the display type and the buffer files are
// read through. The state is the running program's, as the toolkit's data was.

#include <cstdint>
#include <span>

#include "platform/machine/video.h"

namespace pcx {

inline constexpr int kMaxDisplayType = 21;
inline constexpr unsigned kOwnWorkBufferSize = 2048;
inline constexpr unsigned kMinWorkBufferSize = 2048;
inline constexpr unsigned kWorkBufferHeldBack = 10;

bool displayTypeSelected();
bool validDisplayType(int type);
// Whether an operation on that page may go ahead: NoDisplayType, BadPage, or Ok.
int pageStatus(int page);

// The part of the work buffer that files are read through.
std::span<std::uint8_t> workBuffer();

// Every picture buffer handle free again; the buffers' memory went with its machine.
void forgetImageBuffers();

// Memory for decoding the visible part of one scan line (at most a page's width).
std::span<std::uint8_t> rowWork();

// The video memory of the machine the toolkit draws on and saves from.
machine::Video& video();

}  // namespace pcx
