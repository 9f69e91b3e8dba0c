/*
 * Serves canned HTTP answers to tests over real loopback sockets. One thread runs the accept loop
 * and handles connections one after another: it reads a request, records it, waits out any hold,
 * then answers and closes. The test's thread changes the response and reads the recorded requests
 * meanwhile, so that state is guarded by one mutex. A pipe wakes the loop for shutdown, since it
 * otherwise sleeps in poll without a time limit. The refusing port shares the socket setup but
 * skips listening.
 */
#include "tests/engine/io/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <stdexcept>

namespace eng::test {

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter too: tolower is undefined for a negative char, which a byte above 127 can be.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a descriptor the caller must close and sets port to the number the system chose, which
// is known only after bind and so is asked back with getsockname.
int boundLoopbackSocket(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("LocalHttpServer: socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("LocalHttpServer: bind() failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Reads more bytes into buffer; false on end, error or two seconds of silence.
bool readMore(int connection, std::string& buffer) {
    pollfd waiting{connection, POLLIN, 0};
    if (::poll(&waiting, 1, 2000) <= 0) return false;
    char chunk[4096];
    // A result of 0 means the client has finished sending, so it ends the reading just as an error
    // does.
    ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

void sendAll(int connection, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, so the loop drops what went out and goes on with
        // the rest. With MSG_NOSIGNAL a client that has hung up yields an error here; otherwise
        // SIGPIPE would end the whole test program.
        ssize_t n = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        data.remove_prefix(static_cast<size_t>(n));
    }
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name)) return value;
    return {};
}

// The thread starts last because run() uses the listener and the pipe at once. A constructor that
// throws gets no destructor call, so each failing step closes what was opened before it.
LocalHttpServer::LocalHttpServer(Mode mode) : mode_(mode) {
    listener_ = boundLoopbackSocket(port_);
    if (::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("LocalHttpServer: listen() failed");
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        ::close(listener_);
        throw std::runtime_error("LocalHttpServer: pipe() failed");
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    thread_ = std::thread([this] { run(); });
}

// The order matters. The hold ends first, as serve() may be waiting on it and join() would then
// not return. The byte in the pipe makes run() leave its loop. The descriptors are closed after
// the join, when the thread can no longer use them or add held connections.
LocalHttpServer::~LocalHttpServer() {
    holdAnswers(false);
    char stop = 1;
    (void)::write(wakeWrite_, &stop, 1);
    thread_.join();
    for (int connection : heldConnections_) ::close(connection);
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void LocalHttpServer::setResponse(int status, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    contentType_ = std::move(contentType);
}

void LocalHttpServer::holdAnswers(bool hold) {
    {
        std::lock_guard lock(mutex_);
        holding_ = hold;
    }
    // Notified after the lock is released, so the woken thread can take the mutex straight away.
    released_.notify_all();
}

void LocalHttpServer::setAnnounceLength(bool announce) {
    std::lock_guard lock(mutex_);
    announceLength_ = announce;
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LocalHttpServer::waitForRequests(size_t count, double maxSeconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // Locked only for the check, not during the sleep, so that serve() can record requests
            // in between.
            std::lock_guard lock(mutex_);
            if (requests_.size() >= count) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void LocalHttpServer::run() {
    for (;;) {
        pollfd waiting[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0) continue;
        // The pipe is looked at before the listener, so a stop request wins over clients still
        // waiting in line.
        if (waiting[1].revents != 0) return;
        if (waiting[0].revents & POLLIN) {
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) serve(connection);
        }
    }
}

// One request per connection: the client is told the connection closes after the answer.
void LocalHttpServer::serve(int connection) {
    std::string buffer;
    size_t headerEnd;
    // Header data may arrive in pieces, so reading goes on until the blank line that ends it. The
    // last piece may already hold the start of the body.
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore(connection, buffer)) {
            ::close(connection);
            return;
        }
    }
    RecordedRequest request;
    // head and the views cut from it point into buffer, which therefore must stay unchanged until
    // the headers are copied out.
    std::string_view head(buffer.data(), headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    size_t firstSpace = requestLine.find(' ');
    size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = std::string(requestLine.substr(0, firstSpace));
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so 10 - 3 - 1 = 6 characters from
    // position 4 give "/a?b=1".
    request.path = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    size_t contentLength = 0;
    // lineEnd is the break before the header to be read. The last header has no break after it
    // within head, so find gives npos, the line runs to the end and the loop stops.
    while (lineEnd != std::string_view::npos && lineEnd < head.size()) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        if (equalsIgnoringCase(request.headers.back().first, "Content-Length"))
            contentLength = std::stoul(request.headers.back().second);
    }
    // A client that sent this header may hold its body back until it gets the interim answer, so
    // it must go out before the body is read.
    if (equalsIgnoringCase(request.header("Expect"), "100-continue")) sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    std::string body = buffer.substr(headerEnd + 4);
    while (body.size() < contentLength && readMore(connection, body)) {
    }
    request.body = std::move(body);

    std::string answer;
    {
        std::unique_lock lock(mutex_);
        // Recorded before the hold, so waitForRequests() can see a request that is not answered
        // yet.
        requests_.push_back(std::move(request));
        if (mode_ == Mode::NeverAnswer) {
            heldConnections_.push_back(connection);
            return;
        }
        // The wait gives up the mutex, so the test can still call requests(), setResponse() and
        // holdAnswers(). The answer is built afterwards, and so uses the response set last during
        // the hold.
        released_.wait(lock, [this] { return !holding_; });
        answer = "HTTP/1.1 " + std::to_string(status_) + " " + reasonPhrase(status_) + "\r\nContent-Type: " +
                 contentType_ + (announceLength_ ? "\r\nContent-Length: " + std::to_string(body_.size()) : "") +
                 "\r\nConnection: close\r\n\r\n" + body_;
    }
    // Sent without the lock, so a slow client does not block the test's calls.
    sendAll(connection, answer);
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}

RefusingPort::RefusingPort() { socket_ = boundLoopbackSocket(port_); }

RefusingPort::~RefusingPort() { ::close(socket_); }

}  // namespace eng::test
