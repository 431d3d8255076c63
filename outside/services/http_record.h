// What a loopback service records of a request that cpp-httplib received.
#pragma once

#include <httplib.h>

#include <string>

#include "outside/services/request_log.h"

namespace services {

// The request as it came over the wire, without the headers cpp-httplib adds itself.
RecordedRequest RecordRequest(const httplib::Request& request);

// "http://host:port/path" as a proxy receives it becomes "/path"; other paths stay.
std::string WithoutSchemeAndHost(const std::string& path);

}  // namespace services
