#pragma once
// "Контроль": the knowledge test on the loaded incident, run by the test program as a
// child on the same screen and keyboard; both pages are put back after it.

namespace shell {

// Returns at once when the incident has no question list. Ends the program with exit
// code 11 when the test program cannot be started.
void runKnowledgeTest();

}  // namespace shell
