// The imagery-service program running in a process of its own for the length of a test.
#pragma once

#include <cstdio>
#include <string>

namespace net_test {

class ServiceProcess {
 public:
  // Starts build/bin/imagery-service on a free port with the extra arguments.
  explicit ServiceProcess(const std::string& arguments = "");
  ~ServiceProcess();  // stops it
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  // The port it serves on; 0 when it did not start.
  int port() const { return port_; }
  // Terminates it and waits: true when it then exited with status 0.
  bool Stop();

 private:
  std::FILE* pipe_ = nullptr;
  int pid_ = 0;
  int port_ = 0;
};

}  // namespace net_test
