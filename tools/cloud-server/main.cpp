// cloud-server: the local cloud-function server. See README.md.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/http_server.h"
#include "tools/cloud-server/server_config.h"

namespace {

const char* kUsage =
    "usage: cloud-server --settings FILE [options]\n"
    "  --settings FILE      the game's settings JSON; the checksum salt is read from it\n"
    "  --salt-member NAME   member (or dotted path) of the salt in FILE (default checkSumSalt)\n"
    "  --config FILE        server behaviour JSON: daily bonus, page size, faults per endpoint\n"
    "  --world FILE         players, friends and scores to start with\n"
    "  --database FILE      SQLite file to keep state in (default: in memory)\n"
    "  --port N             port on 127.0.0.1 (default 0: a free port)\n"
    "  --time-limit SECONDS stop by itself after this long\n"
    "The first line on stdout is \"listening on 127.0.0.1:PORT\".\n";

// Empty `config` or `world` means the option was not given, and a `timeLimit` of 0 means no limit.
// ":memory:" is SQLite's name for a database that vanishes when closed.
struct Options {
    std::string settings;
    std::string saltMember = "checkSumSalt";
    std::string config;
    std::string world;
    std::string database = ":memory:";
    int port = 0;
    double timeLimit = 0;
};

// Accepts `text` only when std::stod consumes all of it: "80x" stops after 2 of 3 characters and
// fails. The range test is negated so that NaN, which compares false with everything, is refused
// too. `out` changes only on success.
bool parseNumber(const std::string& text, double low, double high, double& out) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used != text.size() || !(value >= low && value <= high)) return false;
        out = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// 0: run; 1: stop with success (help); 2: bad command line.
int parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::cout << kUsage;
            return 1;
        }
        // Every option except help takes a value, so this test runs before the name is looked at;
        // an unknown name in last place ends here as well.
        if (i + 1 >= argc) {
            std::cerr << "cloud-server: " << name << " needs a value (or is unknown)\n" << kUsage;
            return 2;
        }
        std::string value = argv[++i];
        double number = 0;
        if (name == "--settings") {
            options.settings = value;
        } else if (name == "--salt-member") {
            options.saltMember = value;
        } else if (name == "--config") {
            options.config = value;
        } else if (name == "--world") {
            options.world = value;
        } else if (name == "--database") {
            options.database = value;
        } else if (name == "--port" && parseNumber(value, 0, 65535, number) && number == static_cast<int>(number)) {
            // Only whole numbers get here: 8080 is stored, while 80.5 fails the comparison with
            // its int cast and falls through to the bad-option branch.
            options.port = static_cast<int>(number);
        } else if (name == "--time-limit" && parseNumber(value, 0.001, 1e7, number)) {
            options.timeLimit = number;
        } else {
            // Reached by unknown names and also by known ones whose number was refused, because
            // the number checks are part of the branch conditions.
            std::cerr << "cloud-server: bad option " << name << " " << value << "\n" << kUsage;
            return 2;
        }
    }
    if (options.settings.empty()) {
        std::cerr << "cloud-server: --settings is required (the checksum salt comes from it)\n" << kUsage;
        return 2;
    }
    return 0;
}

// The salt is mandatory and comes from the settings file; the behaviour file is optional and
// leaves the ServerConfig defaults in place when absent.
bool loadConfig(const Options& options, cloud_server::ServerConfig& config, std::string& error) {
    Json::Value settings;
    if (!cloud_server::readJsonFile(options.settings, settings, error) ||
        !cloud_server::readSalt(settings, options.saltMember, config.salt, error))
        return false;
    if (options.config.empty()) return true;
    Json::Value behaviour;
    if (!cloud_server::readJsonFile(options.config, behaviour, error)) return false;
    if (!cloud_server::applyServerConfig(behaviour, config, error)) {
        // applyServerConfig() does not know the file name, so it is added here; readJsonFile()
        // already puts it in its own errors.
        error = options.config + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int parsed = parseOptions(argc, argv, options); parsed != 0) return parsed == 1 ? 0 : 2;

    std::string error;
    cloud_server::ServerConfig config;
    if (!loadConfig(options, config, error)) {
        std::cerr << "cloud-server: " << error << "\n";
        return 2;
    }
    std::unique_ptr<cloud_server::Storage> storage = cloud_server::Storage::open(options.database, error);
    if (!storage) {
        std::cerr << "cloud-server: " << error << "\n";
        return 1;
    }
    // The service is declared before the server, which keeps a reference to it, so it is destroyed
    // after the server.
    cloud_server::CloudService service(std::move(storage), std::move(config));
    // Seeding comes before the port is bound, so no request can see a half-filled world.
    if (!options.world.empty()) {
        Json::Value world;
        if (!cloud_server::readJsonFile(options.world, world, error) || !service.seedWorld(world, error)) {
            std::cerr << "cloud-server: " << options.world << ": " << error << "\n";
            return 2;
        }
    }

    // Signals are taken by the waiting loop below, never by a server thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Has to happen before any thread is started: new threads inherit this mask. A blocked SIGINT
    // or SIGTERM stays pending until sigtimedwait() collects it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    cloud_server::HttpServer server(service);
    int port = server.bind(options.port);
    if (port <= 0) {
        std::cerr << "cloud-server: cannot listen on " << cloud_server::kLoopbackHost << ":" << options.port << "\n";
        return 1;
    }
    std::atomic<bool> shutdownRequested{false};
    // The handler runs on a server thread, so it only sets a flag; the loop below notices it and
    // the main thread does the stopping and joining.
    server.setShutdownHandler([&] { shutdownRequested = true; });
    std::thread serving([&] { server.run(); });
    if (!server.waitUntilRunning(std::chrono::seconds(5))) {
        std::cerr << "cloud-server: the server did not start\n";
        // The thread must be joined even on this path, since destroying a joinable std::thread
        // terminates the process.
        server.stop();
        serving.join();
        return 1;
    }
    // Printed only once the server is running, and std::endl flushes it, so a program reading this
    // through a pipe can connect as soon as the line arrives.
    std::cout << "listening on " << cloud_server::kLoopbackHost << ":" << port << std::endl;

    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(options.timeLimit));
    // 50 ms, which bounds how long a shutdown request or an expired time limit can go unnoticed in
    // the loop.
    timespec tick{0, 50 * 1000 * 1000};
    while (!shutdownRequested && server.isRunning()) {
        // Returns the signal number when one arrives and -1 on timeout or interruption, so only a
        // real signal leaves the loop here.
        if (sigtimedwait(&signals, nullptr, &tick) > 0) break;
        if (options.timeLimit > 0 && std::chrono::steady_clock::now() >= deadline) break;
    }
    server.stop();
    serving.join();
    return 0;
}
