#pragma once
// A host bridge that shows every call to an observer (a bot), then hands it to the real host.
#include <functional>
#include <memory>
#include <span>

#include "frame/platform/host_bridge.h"

namespace desktop {

class ObservedHost : public HostBridge {
public:
    using Observer = std::function<void(const char* method, std::span<const HostArg> args)>;

    ObservedHost(std::unique_ptr<HostBridge> host, Observer observer);
    void callStatic(const char* method, const char* signature,
                    std::span<const HostArg> args) override;

private:
    std::unique_ptr<HostBridge> _host;
    Observer _observer;
};

}  // namespace desktop
