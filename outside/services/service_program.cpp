#include "outside/services/service_program.h"

#include <pthread.h>

#include "platform/net/ascii_text.h"

namespace services {

bool ParseNumberOption(std::string_view text, int low, int high, int& value) {
  const auto number = platform::net::ReadNumber<int>(text);
  if (!number || *number < low || *number > high)
    return false;
  value = *number;
  return true;
}

StopSignals::StopSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::Wait() const {
  int received = 0;
  sigwait(&signals_, &received);
}

}  // namespace services
