#include "shell/run_state.h"

namespace shell {

RunState run;

}  // namespace shell
