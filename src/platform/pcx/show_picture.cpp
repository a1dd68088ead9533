// Pictures drawn on a page: from a file, from an image library, from memory.
#include <span>

#include "platform/machine/video.h"
#include "platform/pcx/file_source.h"
#include "platform/pcx/library_access.h"
#include "platform/pcx/memory_source.h"
#include "platform/pcx/place_picture.h"
#include "platform/pcx/screen.h"
#include "platform/pcx/toolkit.h"
#include "platform/pcx/toolkit_state.h"

namespace pcx {

namespace {

template <class Source>
int drawPicture(Source& source, int x, int y, int page) {
  return placePicture(
      source, x, y, machine::kScreenWidth, machine::kScreenHeight,
      [page](int left, int row, const std::uint8_t* indices, int count) { drawRun(page, left, row, indices, count); });
}

// Takes over the open handle and closes it whether or not the picture could be drawn.
int drawFrom(dos::Handle file, bool wholeFile, int x, int y, int page) {
  FileSource source(file, wholeFile);
  const int status = drawPicture(source, x, y, page);
  dos::close(file);
  return status;
}

}  // namespace

int showImageFile(const char* file, int x, int y, int page) {
  if (const int status = pageStatus(page); status != result::Ok) return status;
  // A snapshot of the program's own holds the part of its rectangle that was on the page.
  if (const SavedSnapshot* snapshot = file ? savedSnapshot(file) : nullptr) {
    // Nothing of the rectangle was on the page when it was saved and no file was kept, so there is
    // nothing to put back and that counts as success.
    if (snapshot->offPage) return result::Ok;
    // The saved part starts dx, dy inside the rectangle: one saved from left edge -10 has dx = 10,
    // so showing it at x = -10 draws at column 0.
    x += snapshot->dx;
    y += snapshot->dy;
    // The picture is held in memory only when its file could not be written. Otherwise the moved x
    // and y carry on to the file opened below.
    if (!snapshot->picture.empty()) {
      MemorySource source(snapshot->picture);
      return drawPicture(source, x, y, page);
    }
  }
  // A null name takes the same path as a file that cannot be opened.
  const dos::Handle handle = file ? dos::open(file) : -1;
  if (handle < 0) return result::CannotOpen;
  return drawFrom(handle, true, x, y, page);
}

int showLibraryImage(const char* library, const char* image, int x, int y, int page) {
  if (const int status = pageStatus(page); status != result::Ok) return status;
  dos::Handle handle = -1;
  if (const int status = openLibraryImage(library, image, handle); status < 0) return status;
  // On success the handle stands at the picture's first byte, and drawFrom now has to close it.
  return drawFrom(handle, false, x, y, page);
}

int showImageData(const void* data, unsigned length, int x, int y, int page) {
  if (const int status = pageStatus(page); status != result::Ok) return status;
  if (data == nullptr) return result::ReadError;
  // The source only refers to the caller's bytes, which must stay valid until the drawing returns.
  MemorySource source(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), length));
  return drawPicture(source, x, y, page);
}

}  // namespace pcx
