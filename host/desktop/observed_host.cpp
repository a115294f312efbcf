/*
 * Each bridge call goes first to the observer, if one is set, and then with the same arguments to
 * the wrapped host.
 */
#include "host/desktop/observed_host.h"

#include <utility>

namespace desktop {

ObservedHost::ObservedHost(std::unique_ptr<HostBridge> host, Observer observer)
    : _host(std::move(host)), _observer(std::move(observer)) {}

void ObservedHost::callStatic(const char* method, const char* signature,
                              std::span<const HostArg> args) {
    if (_observer) _observer(method, args);
    _host->callStatic(method, signature, args);
}

}  // namespace desktop
