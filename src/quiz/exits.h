#pragma once
// Every way the test program ends: its files closed, the text mode back, then the exit code.

namespace quiz {

// The end of a run from outside the program (window closed, Ctrl+C, key script used up)
// does the same teardown.
void registerOutsideEnd();

// "Выход в DOS": exit code 0.
[[noreturn]] void exitToDos();
// "Выход в TEV", or the end of the test: exit code 10.
[[noreturn]] void exitToTev();
// A start-up check failed: the assertion message with the line of the check, exit code 1.
[[noreturn]] void failStartUpCheck(const char* condition, unsigned line);

}  // namespace quiz
