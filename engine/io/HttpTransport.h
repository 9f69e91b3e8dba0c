#pragma once
// What the web client module (libtrickdoor_web.so, libcurl inside) does for HttpClient: it moves
// the bytes of the requests; HttpClient numbers them, queues the answers and calls back. The game
// starts without libcurl and the thirty-odd libraries it brings; the module is opened on the first
// request.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Http.h"

namespace eng {

using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Host, port when given, and path of the address, for log lines (queries may carry secrets).
    virtual std::string shownUrl(const std::string& url) = 0;
    // Starts the transfer `id`: a GET when `form` is null, else a POST of the fields URL-encoded.
    // A transfer that cannot even start is finished with its error by the next collect().
    virtual void start(uint64_t id, const std::string& url, const HttpForm* form, const HttpOptions& options) = 0;
    // Drops the transfer; it never comes out of collect(). Unknown ids are ignored.
    virtual void cancel(uint64_t id) = 0;
    // Advances every transfer without waiting on the network and appends the finished ones.
    virtual void collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) = 0;
    // Transfers started and not yet handed out by collect().
    [[nodiscard]] virtual size_t running() const = 0;
    // Waits at most that long for the network to have something for a transfer.
    virtual void wait(int milliseconds) = 0;
};

}  // namespace eng
