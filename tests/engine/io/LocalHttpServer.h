#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace eng::test {

struct RecordedRequest {
    std::string method;
    std::string path;  // as sent, query included
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The first header of that name, compared without case; empty when absent.
    [[nodiscard]] std::string header(std::string_view name) const;
};

// A tiny HTTP/1.1 server on 127.0.0.1 with a port of its own, running on a thread, for tests of
// code that talks HTTP. It records every request and answers each with the canned response, or in
// NeverAnswer mode reads the request and then keeps the connection open without a word.
class LocalHttpServer {
public:
    enum class Mode { Answer, NeverAnswer };

    explicit LocalHttpServer(Mode mode = Mode::Answer);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void setResponse(int status, std::string body, std::string contentType = "text/plain; charset=utf-8");
    // Without a Content-Length the body simply ends when the connection closes.
    void setAnnounceLength(bool announce);
    // While held, the server answers nothing; connections wait in line (up to 16) with their
    // requests sent, and all are answered at once when the hold ends.
    void holdAnswers(bool hold);

    [[nodiscard]] uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    [[nodiscard]] std::string url(std::string_view path) const;

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    // Waits until at least count requests have been recorded; false when the time runs out.
    bool waitForRequests(size_t count, double maxSeconds) const;

private:
    void run();
    void serve(int connection);

    Mode mode_;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::vector<int> heldConnections_;
    int status_ = 200;
    std::string body_ = "ok";
    std::string contentType_ = "text/plain; charset=utf-8";
    bool announceLength_ = true;
    bool holding_ = false;
    std::condition_variable released_;
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused at once.
// Holding it bound keeps any other program from taking it meanwhile.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    [[nodiscard]] uint16_t port() const { return port_; }

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

}  // namespace eng::test
