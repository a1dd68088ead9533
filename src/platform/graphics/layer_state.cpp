#include "platform/graphics/layer_state.h"

#include <utility>

#include "platform/machine/machine.h"

namespace graphics::detail {

LayerState& layer() {
  static LayerState state;
  return state;
}

machine::Video& video() { return machine::active().video(); }

machine::Page& drawingPage() { return video().page(layer().settings.activePage); }

const machine::Page& readingPage() { return std::as_const(video()).page(layer().settings.activePage); }

}  // namespace graphics::detail

namespace graphics {

void resetState() { detail::layer() = {}; }

}  // namespace graphics
