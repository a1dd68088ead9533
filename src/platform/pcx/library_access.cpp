/*
 * Opens an image library, has imagelib look up the named picture through the open handle, and
 * turns the outcome into a toolkit result.
 */
#include "platform/pcx/library_access.h"

#include "platform/imagelib/library.h"
#include "platform/pcx/toolkit.h"

namespace pcx {

namespace {

int resultOf(imagelib::Lookup lookup) {
  switch (lookup) {
    case imagelib::Lookup::Found:
      return result::Ok;
    case imagelib::Lookup::NotLibrary:
      return result::NotLibrary;
    case imagelib::Lookup::BadEntry:
      return result::BadLibraryEntry;
    case imagelib::Lookup::NotFound:
      return result::NotInLibrary;
    case imagelib::Lookup::ReadError:
      break;
  }
  return result::ReadError;
}

}  // namespace

int openLibraryImage(const char* library, const char* image, dos::Handle& file) {
  if (library == nullptr || image == nullptr) return result::CannotOpen;
  file = dos::open(library);
  if (file < 0) return result::CannotOpen;
  const int status = resultOf(imagelib::findImage(file, image));
  // Each result but Ok is negative, so any failed lookup closes the file here, and the caller owns
  // it only on success.
  if (status < 0) dos::close(file);
  return status;
}

}  // namespace pcx
