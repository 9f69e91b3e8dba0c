// trickdoor-services: the game's web services on this machine, over HTTPS on 127.0.0.1 — the
// gift-code service and the two HYKB services (version check, gift-pack keys). See README.md.
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "tools/services/Certificate.h"
#include "tools/services/ServiceLogic.h"

namespace {

constexpr int kDefaultPort = 18443;
// Comes to 16384 bytes. The error handler builds its 413 text from this constant too, so the limit
// and the message change together.
constexpr size_t kMaxRequestBytes = 16 * 1024;  // a form of six short fields fits many times over

struct Options {
    int port = kDefaultPort;
    std::filesystem::path dir;
    std::filesystem::path config = TRICKDOOR_SERVICES_CONFIG;
    std::filesystem::path portFile;
    bool makeCertificateOnly = false;
};

// Requests are handled on the server's worker threads and the signal thread logs as well, so the
// lock keeps each line whole on stderr.
std::mutex logMutex;
void logLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << "trickdoor-services: " << line << std::endl;
}

const char* usage() {
    return "usage: trickdoor-services [options]\n"
           "  --port N         port on 127.0.0.1 (default 18443; 0 picks a free one and prints it)\n"
           "  --dir DIR        folder of the certificate (made there on first start)\n"
           "                   default: ~/.local/share/trickdoor/services, where the game looks\n"
           "  --config FILE    code tables and secrets (default: tools/services/services.json)\n"
           "  --port-file FILE write the port there once listening\n"
           "  --make-certificate  make (or check) the certificate and stop\n";
}

// The folder the game's configuration names by default (resources/Config/Services.json).
std::filesystem::path defaultDir() {
    // An empty HOME counts as unset. The fallback is relative, so the folder then depends on where
    // the program is started.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "trickdoor" / "services";
    return "trickdoor-services";
}

// Logs the reason and returns false on a bad option, after which main prints the usage and exits
// with 2. --help ends the process from in here with 0.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. It gives nullptr when the option came last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            std::fputs(usage(), stdout);
            std::exit(0);
        } else if (a == "--make-certificate") {
            o.makeCertificateOnly = true;
        } else if (a == "--port" || a == "--dir" || a == "--config" || a == "--port-file") {
            const char* v = value();
            if (!v) {
                logLine(a + " needs a value");
                return false;
            }
            if (a == "--port") {
                char* end = nullptr;
                const long p = std::strtol(v, &end, 10);
                // The empty string needs its own test: strtol reads it as 0 with *end at the
                // terminator, which would pass as "pick a free port". "80x" fails because end
                // stops at the x, and a number too big for long comes back clamped and fails the
                // range test.
                if (*v == '\0' || *end != '\0' || p < 0 || p > 65535) {
                    logLine("--port wants 0 to 65535, not \"" + std::string(v) + "\"");
                    return false;
                }
                o.port = int(p);
            } else if (a == "--dir") o.dir = v;
            else if (a == "--config") o.config = v;
            else o.portFile = v;
        } else {
            logLine("unknown option \"" + a + "\"");
            return false;
        }
    }
    // Filled in after the loop, so an empty --dir value gets the default as well.
    if (o.dir.empty()) o.dir = defaultDir();
    return true;
}

long long unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void send(httplib::Response& res, const services::Answer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, "application/json; charset=utf-8");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage(), stderr);
        return 2;
    }

    std::string error;
    // Done before the config is read, so --make-certificate works without a config file.
    const auto files = services::EnsureCertificate(options.dir, error);
    if (!files) {
        logLine("certificate: " + error);
        return 1;
    }
    logLine("certificate " + files->certificate.string());
    if (options.makeCertificateOnly) return 0;

    std::ifstream configFile(options.config, std::ios::binary);
    std::stringstream configText;
    configText << configFile.rdbuf();
    // A file that did not open leaves the stream false, so Parse is not called and sets no error;
    // the log line below then uses its own words.
    const auto config = configFile ? services::Config::Parse(configText.str(), error) : std::nullopt;
    if (!config) {
        logLine("config " + options.config.string() + ": " + (configFile ? error : "cannot be read"));
        return 1;
    }
    // Works on its own copy of the config. The request handlers keep a reference to this object,
    // so it is declared before the server and outlives it.
    services::Services logic(*config);

    // Stop cleanly on Ctrl-C or a kill: the signals are taken by one thread that ends the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread is started, because threads inherit the mask. A thread without
    // it could take SIGINT or SIGTERM with the default action and end the process before sigwait
    // sees the signal.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; now only
    // that write fails.
    signal(SIGPIPE, SIG_IGN);

    httplib::SSLServer server(files->certificate.c_str(), files->privateKey.c_str());
    if (!server.is_valid()) {
        logLine("cannot set up TLS with " + files->certificate.string());
        return 1;
    }
    server.set_payload_max_length(kMaxRequestBytes);
    // These limits, in seconds, keep a stalled or idle client from holding a worker thread for
    // long.
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    server.set_keep_alive_timeout(5);

    using Handler = services::Answer (services::Services::*)(const services::Form&, std::string_view, long long);
    auto route = [&](std::string_view path, Handler handler) {
        // The handler pointer is copied because the lambda stays in the server after route
        // returns; logic lives in main and can be held by reference.
        server.Post(std::string(path), [&logic, handler](const httplib::Request& req, httplib::Response& res) {
            const auto form = services::DecodeForm(req.body);
            services::Answer answer;
            if (!form) {
                answer = {400, services::Services::GiftCodeError("invalid_request", "请求格式错误", "the form cannot be decoded"),
                          "undecodable form"};
                // The answer starts in the gift-code shape; the two HYKB paths get their own error
                // body, with the status still 400.
                if (req.path != services::kGiftCodePath)
                    answer.body = services::Services::HykbError("110", "请求非法");
            } else {
                answer = (logic.*handler)(*form, req.get_header_value("Content-Type"), unixNow());
            }
            logLine("POST " + req.path + " -> " + std::to_string(answer.status) + " (" + answer.reason + ")");
            send(res, answer);
        });
    };
    route(services::kGiftCodePath, &services::Services::GiftCode);
    route(services::kHykbVersionPath, &services::Services::HykbVersion);
    route(services::kHykbKeyPath, &services::Services::HykbKey);

    // Whatever else arrives — another path or method, a body over the limit, a broken request —
    // gets a 4xx with a JSON reason, and a line in the log.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        // Also called for the services' own refusals, which carry their answer already.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status < 400) res.status = 400;
        std::string reason = res.status == 404   ? "no such service"
                             : res.status == 413 ? "request larger than " + std::to_string(kMaxRequestBytes) + " bytes"
                             : res.status == 405 ? "method not allowed"
                                                 : "bad request";
        // Only POST handlers are registered, so a GET of a known path arrives here as 404. It
        // leaves as 405, to tell a wrong method from a wrong address.
        if (res.status == 404 && (req.path == services::kGiftCodePath || req.path == services::kHykbVersionPath ||
                                  req.path == services::kHykbKeyPath)) {
            res.status = 405;
            reason = "only POST is served here";
        }
        logLine(req.method + " " + req.path + " -> " + std::to_string(res.status) + " (" + reason + ")");
        res.set_content(services::Services::GiftCodeError("invalid_request", "请求无效", reason),
                        "application/json; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    }));
    // The body set here is not empty, so the error handler above leaves this 500 as it is.
    server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        logLine(req.method + " " + req.path + " -> 500 (the handler failed)");
        res.status = 500;
        res.set_content(services::Services::GiftCodeError("server_error", "服务器开小差了，请重试！", "internal error"),
                        "application/json; charset=utf-8");
    });

    int port = options.port;
    // Binding is separate from serving so that the number the system picked is known in time to be
    // printed and written to the port file.
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            logLine("cannot bind 127.0.0.1");
            return 1;
        }
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        logLine("cannot bind 127.0.0.1:" + std::to_string(port) + " (taken?)");
        return 1;
    }
    std::thread stopper([&server, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        logLine(std::string("stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
        server.stop();
    });
    // Detached because the thread may wait in sigwait forever: a join could hang, and destroying a
    // joinable std::thread ends the program.
    stopper.detach();

    std::printf("https://127.0.0.1:%d\n", port);
    // Piped stdout is buffered and listen_after_bind blocks, so without the flush a reading script
    // would not see the address.
    std::fflush(stdout);
    logLine("listening on https://127.0.0.1:" + std::to_string(port) + " with " +
            std::to_string(config->giftCodes.size()) + " gift codes and " + std::to_string(config->hykbKeys.size()) +
            " HYKB keys");
    if (!options.portFile.empty()) {
        // Written beside the target and then renamed, so a script waiting for the file never reads
        // half a number. The unnamed ofstream closes at the end of its statement, before the
        // rename.
        const std::filesystem::path temp = options.portFile.string() + ".new";
        std::ofstream(temp) << port << "\n";
        std::filesystem::rename(temp, options.portFile);
    }
    // Blocks while serving and returns once the signal thread calls stop, which lets main end
    // normally with 0.
    server.listen_after_bind();
    return 0;
}
