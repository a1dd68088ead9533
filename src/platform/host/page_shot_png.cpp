// On the desktop a shot is a PNG file.
#include "platform/host/page_shot.h"
#include "platform/host/png_writer.h"

namespace host {

std::string takePageShot(const machine::Page& page, const std::string& name) { return writePagePng(page, name); }

}  // namespace host
