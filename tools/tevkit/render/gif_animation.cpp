/*
 * Encodes screens into a looping GIF with giflib, always one screen behind: a GIF image carries
 * its own delay, which is known only when the next screen comes. add() therefore keeps the new
 * screen in pending_ and first writes the one waiting there, and finish() writes the last. shown_
 * holds the screen last written, against which the changed rectangle is found. The bytes go
 * through writeOut() into output_, which is committed only after the GIF has been closed without a
 * failure.
 */
#include "render/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/machine/timer.h"

namespace tevkit::render {
namespace {

constexpr int kShortestDelay = 2;  // hundredths of a second

std::uint64_t hundredthsOf(std::uint64_t clock) { return clock * 100 / machine::kPitClockHz; }

struct Rectangle {
  int left, top, right, bottom;  // inclusive
};

// Where two screens differ; the whole screen for the first, a single pixel when alike.
Rectangle changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  using Animation = GifAnimation;
  if (before.empty()) return {0, 0, Animation::kWidth - 1, Animation::kHeight - 1};
  // Starts inside out, so that the first differing row sets all four sides; a right side still at
  // -1 means that no row differed.
  Rectangle r{Animation::kWidth, Animation::kHeight, -1, -1};
  for (int y = 0; y < Animation::kHeight; ++y) {
    const std::uint8_t* a = &before[static_cast<std::size_t>(y) * Animation::kWidth];
    const std::uint8_t* b = &after[static_cast<std::size_t>(y) * Animation::kWidth];
    if (std::equal(a, a + Animation::kWidth, b)) continue;
    // The two scans need no bounds check, because the row is known to differ somewhere.
    // Differences at columns 100 and 200 give x1 = 100 and x2 = 200.
    int x1 = 0, x2 = Animation::kWidth - 1;
    while (a[x1] == b[x1]) ++x1;
    while (a[x2] == b[x2]) --x2;
    r = {std::min(r.left, x1), std::min(r.top, y), std::max(r.right, x2), y};
  }
  // Screens that are alike still need an image to carry their delay, hence one pixel and not an
  // empty rectangle.
  if (r.right < 0) return {0, 0, 0, 0};
  return r;
}

std::string gifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "cannot write";
}

}  // namespace

// giflib takes a count other than the one it asked for as a failed write, so 0 reports the
// failure.
int GifAnimation::writeOut(GifFileType* file, const GifByteType* bytes, int count) {
  auto* output = static_cast<host::OutputFile*>(file->UserData);
  return output->write({bytes, static_cast<std::size_t>(count)}) ? count : 0;
}

// The system's word where the file failed, else the library's.
std::string GifAnimation::failure(int code) const {
  return output_ && output_->error() != 0 ? std::strerror(output_->error()) : gifError(code);
}

// finish() sets file_ to null, so this closes only a file that was never finished, and does not
// commit it. output_ is still alive here, as closing writes through it.
GifAnimation::~GifAnimation() {
  if (file_) EGifCloseFile(file_, nullptr);
}

bool GifAnimation::open(const std::filesystem::path& path, std::string* error) {
  output_ = std::make_unique<host::OutputFile>(path);
  if (!output_->open()) {
    *error = std::strerror(output_->error());
    return false;
  }
  int code = 0;
  file_ = EGifOpen(output_.get(), &writeOut, &code);
  if (!file_) {
    *error = gifError(code);
    return false;
  }
  // Has to come before the screen description, which writes the file's header with the version in
  // it. The extensions below belong to GIF89a.
  EGifSetGifVersion(file_, true);
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {machine::kEgaPalette[i].r, machine::kEgaPalette[i].g, machine::kEgaPalette[i].b};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  const bool ok = map && EGifPutScreenDesc(file_, kWidth, kHeight, 4, 0, map) == GIF_OK &&
                  // Played round and round, as slides show it.
                  EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                  EGifPutExtensionBlock(file_, 11, "NETSCAPE2.0") == GIF_OK &&
                  EGifPutExtensionBlock(file_, 3, "\x01\x00\x00") == GIF_OK && EGifPutExtensionTrailer(file_) == GIF_OK;
  // giflib keeps a copy of its own in file_, so the map is freed on success and failure alike.
  GifFreeMapObject(map);
  if (!ok) *error = failure(file_->Error);
  return ok;
}

bool GifAnimation::add(const machine::Page& page, std::uint64_t clock) {
  const std::uint64_t now = hundredthsOf(clock);
  if (havePending_) {
    // The min keeps the unsigned difference from wrapping when the clock is earlier than the
    // pending screen's start; the time shown is then 0.
    const std::uint64_t shown = now - std::min(now, pendingSince_);
    // Too short to be seen: the new screen takes the older one's place and time.
    if (shown >= kShortestDelay) {
      // A GIF delay has 16 bits, so a screen shows for 655.35 s at most and any time beyond that
      // is lost.
      if (!writePending(static_cast<int>(std::min<std::uint64_t>(shown, 65535)))) return false;
      pendingSince_ = now;
    }
  } else {
    pendingSince_ = now;
  }
  pending_.resize(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Repeats rows to fill the height: with 350 rows, y = 0 to 5 take rows 0, 0, 1, 2, 2, 3, and y
    // = 479 takes row 349.
    const int row = y * machine::kScreenHeight / kHeight;
    std::transform(page[row], page[row] + kWidth, &pending_[static_cast<std::size_t>(y) * kWidth],
                   [](std::uint8_t colour) { return static_cast<std::uint8_t>(colour & 0x0F); });
  }
  havePending_ = true;
  return true;
}

bool GifAnimation::writePending(int delay) {
  const Rectangle r = changed(shown_, pending_);
  const int width = r.right - r.left + 1;
  // The older picture stays in place under the new one, which is what lets a changed rectangle
  // stand for the whole screen. The control block applies to the image after it and so must be
  // written first.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const auto size = static_cast<int>(EGifGCBToExtension(&control, extension));
  if (EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, size, extension) != GIF_OK ||
      EGifPutImageDesc(file_, r.left, r.top, width, r.bottom - r.top + 1, false, nullptr) != GIF_OK)
    return !(failed_ = true);
  for (int y = r.top; y <= r.bottom; ++y)
    if (EGifPutLine(file_, &pending_[static_cast<std::size_t>(y) * kWidth + r.left], width) != GIF_OK)
      return !(failed_ = true);
  // Only once all lines are out, as the next rectangle is measured against what the file really
  // shows.
  shown_ = pending_;
  return true;
}

bool GifAnimation::finish(std::uint64_t clock, std::string* error) {
  if (havePending_ && !failed_) {
    const std::uint64_t shown = hundredthsOf(clock) - std::min(hundredthsOf(clock), pendingSince_);
    // The last screen gets at least the shortest delay, even when it ends as it starts. The result
    // is not looked at because a failure is kept in failed_, tested below.
    writePending(static_cast<int>(std::clamp<std::uint64_t>(shown, kShortestDelay, 65535)));
  }
  // Read before the close, which releases the structure that holds it.
  int code = failed_ ? file_->Error : 0;
  const bool closed = EGifCloseFile(file_, &code) == GIF_OK && !failed_;
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  if (!closed || !output_->commit()) {
    *error = failure(code);
    return false;
  }
  return true;
}

}  // namespace tevkit::render
