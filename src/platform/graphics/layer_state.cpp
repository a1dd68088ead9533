/*
 * Keeps one shared LayerState, from which the other accessors reach the machine, its video and the
 * active page; resetState must run before them, as the machine pointer starts null.
 */
#include "platform/graphics/layer_state.h"

#include <utility>

namespace graphics::detail {

LayerState& layer() {
  static LayerState state;
  return state;
}

machine::Machine& drawingMachine() { return *layer().machine; }

machine::Video& video() { return drawingMachine().video(); }

machine::Page& drawingPage() { return video().page(layer().settings.activePage); }

const machine::Page& readingPage() { return std::as_const(video()).page(layer().settings.activePage); }

}  // namespace graphics::detail

namespace graphics {

void resetState(machine::Machine& machine) {
  // Clears the machine pointer too, so it is set afterwards.
  detail::layer() = {};
  detail::layer().machine = &machine;
}

}  // namespace graphics
