#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Log;

struct HttpResponse {
    int status = 0;      // the HTTP status; 0 when no answer came
    std::string body;
    std::string error;   // the transfer's error text; empty when an answer came
    [[nodiscard]] bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// What one request may take.
struct HttpOptions {
    static constexpr size_t kDefaultMaxBodyBytes = size_t(1) << 20;  // 1 MiB

    double timeoutSeconds = 10;
    // A longer answer ends the request with an error instead of growing without limit.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // PEM file of the certificates to trust instead of the system's (a service of our own with a
    // self-made certificate). Verification itself is never switched off.
    std::string caFile;
};

// Asynchronous HTTP over libcurl, driven by poll() from the main loop. libcurl sits in a module of
// its own (libtrickdoor_web.so, TRICKDOOR_WEB_MODULE names another file), opened on the first
// request; without it every request is answered with the reason as its error. Callbacks run only inside
// poll(), on the thread that calls it; one poll delivers at most kMaxDeliveriesPerPoll answers, so
// a burst of answers is spread over frames. TLS certificates are verified. Main thread only.
class HttpClient {
public:
    static constexpr size_t kMaxDeliveriesPerPoll = 4;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    using Callback = std::function<void(const HttpResponse&)>;

    // Sends the fields URL-encoded as application/x-www-form-urlencoded. Returns the request's id
    // (never 0); the callback runs exactly once unless the request is cancelled first.
    uint64_t postForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                      Callback callback, const HttpOptions& options);
    uint64_t postForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                      Callback callback, double timeoutSeconds = 10) {
        return postForm(url, fields, std::move(callback), HttpOptions{.timeoutSeconds = timeoutSeconds});
    }
    uint64_t get(const std::string& url, Callback callback, const HttpOptions& options);
    uint64_t get(const std::string& url, Callback callback, double timeoutSeconds = 10) {
        return get(url, std::move(callback), HttpOptions{.timeoutSeconds = timeoutSeconds});
    }

    // The error text of an answer cut off at its limit.
    static std::string bodyTooLargeError(size_t maxBodyBytes) {
        return "the answer is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
    }

    // Drops the request; its callback never runs. Unknown or finished ids are ignored.
    void cancel(uint64_t id);

    // Advances every transfer without waiting on the network and runs the callbacks of those done.
    void poll();
    [[nodiscard]] size_t pending() const;

    // Polls until nothing is pending or the time is up.
    void waitForTest(double maxSeconds);
    // Tests only: moves what has finished to the answer queue without handing anything out, and
    // says how many answers wait there.
    size_t collectForTest();

private:
    friend class EngineContext;
    explicit HttpClient(Log& log);
    struct Impl;
    Log& log_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
