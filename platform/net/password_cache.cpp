/*
 * Keeps logins for the life of the process in one map, keyed by the proxy flag, the lowered host
 * and the port, and guarded by a mutex. KeepLogin writes the map, KeptLogin reads it, and
 * AddKeptLogins uses it to fill requests.
 */
#include "platform/net/password_cache.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/net/ascii_text.h"

namespace platform::net {
namespace {

using Key = std::tuple<bool, std::string, int>;

struct Cache {
  std::mutex mutex;
  std::map<Key, Login> logins;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

Key KeyOf(bool proxy, const Endpoint& where) {
  // Lowering the host makes "Example.com" and "example.com" one key; the proxy flag keeps a server
  // and a proxy at the same host and port apart.
  return {proxy, AsciiLowered(where.host), where.port};
}

}  // namespace

std::optional<Login> KeptLogin(bool proxy, const Endpoint& where) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  const auto found = cache.logins.find(KeyOf(proxy, where));
  if (found == cache.logins.end())
    return std::nullopt;
  return found->second;
}

void KeepLogin(bool proxy, const Endpoint& where, Login login) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.logins[KeyOf(proxy, where)] = std::move(login);
}

void AddKeptLogins(RequestOptions& options, const Endpoint& target,
                   const std::optional<Endpoint>& proxy) {
  // Both fields must be unset: a request with only a user name gets no kept password, so a pair is
  // never mixed from two sources. The proxy pair follows the same rule, and only when a proxy is
  // given.
  if (!options.user_name && !options.password) {
    if (auto login = KeptLogin(false, target)) {
      options.user_name = std::move(login->user_name);
      options.password = std::move(login->password);
    }
  }
  if (proxy && !options.proxy_user_name && !options.proxy_password) {
    if (auto login = KeptLogin(true, *proxy)) {
      options.proxy_user_name = std::move(login->user_name);
      options.proxy_password = std::move(login->password);
    }
  }
}

}  // namespace platform::net
