#pragma once
// Every way the replay program ends, each with its own teardown and exit code.

namespace shell {

// Teardown for a run ended from outside the program (window closed, Ctrl+C, key script
// exhausted): what start-up has set up is undone as on the user's own exit.
void registerOutsideEnd();

// "Выход" confirmed: exit code 0.
[[noreturn]] void exitByUser();
// Esc in the incident list, confirmed: exit code 0.
[[noreturn]] void exitFromIncidentList();
// The chosen incident file cannot be opened: "Ошибка открытия файла", exit code 0.
[[noreturn]] void exitIncidentNotOpened();
// The test program cannot be started: exit code 11, the graphics mode left on.
[[noreturn]] void exitTestNotStarted();
// A start-up check failed: the assertion message with the program's source name and the
// line of the check, exit code 3.
[[noreturn]] void failStartUpCheck(const char* expression, int line);

}  // namespace shell
