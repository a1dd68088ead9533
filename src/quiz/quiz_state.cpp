#include "quiz/quiz_state.h"

namespace quiz {

QuizRun run;

}  // namespace quiz
