#pragma once
// What start-up has set up so far, which tells every way out what to undo.

namespace shell {

struct RunState {
  bool soundDriverInstalled = false;
  bool graphicsOn = false;
  bool glyphTablesInstalled = false;
};

extern RunState run;

}  // namespace shell
