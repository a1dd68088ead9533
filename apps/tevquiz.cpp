// The knowledge test program; for now it only starts and ends.
#include "platform/host/session.h"

int main() {
  host::Session session;
  return 0;
}
