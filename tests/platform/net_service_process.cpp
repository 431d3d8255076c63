#include "tests/platform/net_service_process.h"

#include <signal.h>
#include <sys/wait.h>

#include "tests/support/test_support.h"

namespace net_test {

ServiceProcess::ServiceProcess(const std::string& arguments) {
  // The shell prints its process number, then becomes the service, which prints its port.
  const std::string command =
      "echo $$; exec '" + test_support::BuildProgram("imagery-service") + "' --port 0 " + arguments;
  pipe_ = popen(command.c_str(), "r");
  if (pipe_ != nullptr && std::fscanf(pipe_, "%d listening on 127.0.0.1:%d", &pid_, &port_) != 2)
    port_ = 0;
}

ServiceProcess::~ServiceProcess() {
  Stop();
}

bool ServiceProcess::Stop() {
  if (pipe_ == nullptr)
    return false;
  if (pid_ > 0)
    kill(pid_, SIGTERM);
  const int status = pclose(pipe_);
  pipe_ = nullptr;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace net_test
