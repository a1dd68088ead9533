#pragma once
// Asking one question of a kind 1..4 in the question area, taking its answers in the
// answer field, writing the right answers into the answer column and counting them.

namespace quiz {

// Asks run.question; the row offset at which the next question begins.
int askQuestion(int kind);

}  // namespace quiz
