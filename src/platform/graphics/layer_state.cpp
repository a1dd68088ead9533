#include "platform/graphics/layer_state.h"

#include "platform/machine/machine.h"

namespace graphics::detail {

LayerState& layer() {
  static LayerState state;
  return state;
}

machine::Page& drawingPage() { return machine::active().video().page(layer().settings.activePage); }

}  // namespace graphics::detail
