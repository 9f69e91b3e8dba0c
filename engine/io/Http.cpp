#include "engine/io/Http.h"

#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <set>

#include "engine/host/Module.h"
#include "engine/io/HttpTransport.h"
#include "engine/io/Log.h"

namespace eng {

namespace {

struct Request {
    HttpClient::Callback callback;
    std::string method;
    std::string shownUrl;  // host and path only: queries may carry secrets
};

using OpenFn = HttpTransport* (*)(std::string*);

// What a log line shows of an address when there is no web client to parse it.
std::string withoutSchemeAndQuery(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    return url.substr(from, url.find_first_of("?#", from) - from);
}

}  // namespace

struct HttpClient::Impl {
    explicit Impl(Log& l) : log(l) {}
    Log& log;  // the client's: where a missing web module is said
    uint64_t nextId = 1;
    // Opened on the first request (with the module); null after that only when it cannot be.
    Module module;
    std::unique_ptr<HttpTransport> transport;
    bool opened = false;
    std::string unavailable;  // why there is no transport
    std::map<uint64_t, Request> requests;  // started, not yet finished
    // Finished requests waiting for their turn to be delivered, oldest first.
    std::deque<std::pair<uint64_t, HttpResponse>> ready;
    // Finished requests whose callbacks poll() is running; cancelling one of them still counts.
    std::set<uint64_t> delivering;

    HttpTransport* open();
    uint64_t start(const std::string& url, const char* method, const HttpForm* form, Callback callback,
                   const HttpOptions& options);
    void collectFinished();
};

HttpClient::HttpClient(Log& log) : log_(log), impl_(std::make_unique<Impl>(log)) {}

// The transport goes before its module: its code lives there.
HttpClient::~HttpClient() { impl_->transport.reset(); }

HttpTransport* HttpClient::Impl::open() {
    if (opened) return transport.get();
    opened = true;
    module = Module::open("libtrickdoor_web.so", "TRICKDOOR_WEB_MODULE", "web client");
    if (auto openFn = reinterpret_cast<OpenFn>(module.symbol("trickdoor_web_open"))) {
        transport.reset(openFn(&unavailable));
    } else {
        unavailable = module.error();
    }
    if (!transport) log.error("http: " + unavailable + "; every request fails");
    return transport.get();
}

uint64_t HttpClient::Impl::start(const std::string& url, const char* method, const HttpForm* form, Callback callback,
                                 const HttpOptions& options) {
    const uint64_t id = nextId++;
    HttpTransport* web = open();
    Request request{std::move(callback), method, web ? web->shownUrl(url) : withoutSchemeAndQuery(url)};
    if (web == nullptr) {
        // Answered on the next poll like any transfer that could not start.
        HttpResponse response;
        response.error = unavailable;
        ready.emplace_back(id, std::move(response));
    } else {
        web->start(id, url, form, options);
    }
    requests.emplace(id, std::move(request));
    return id;
}

uint64_t HttpClient::postForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                              Callback callback, const HttpOptions& options) {
    return impl_->start(url, "POST", &fields, std::move(callback), options);
}

uint64_t HttpClient::get(const std::string& url, Callback callback, const HttpOptions& options) {
    return impl_->start(url, "GET", nullptr, std::move(callback), options);
}

void HttpClient::cancel(uint64_t id) {
    impl_->delivering.erase(id);
    for (auto it = impl_->ready.begin(); it != impl_->ready.end(); ++it) {
        if (it->first != id) continue;
        impl_->ready.erase(it);
        impl_->requests.erase(id);
        return;
    }
    if (impl_->requests.erase(id) == 0) return;
    if (impl_->transport) impl_->transport->cancel(id);
}

size_t HttpClient::pending() const {
    return (impl_->transport ? impl_->transport->running() : 0) + impl_->ready.size();
}

void HttpClient::Impl::collectFinished() {
    if (!transport || transport->running() == 0) return;
    std::vector<std::pair<uint64_t, HttpResponse>> finished;
    transport->collect(finished);
    for (auto& entry : finished) ready.push_back(std::move(entry));
}

void HttpClient::poll() {
    if (pending() == 0) return;
    impl_->collectFinished();

    // Take this poll's share first, call back after: a callback may start or cancel requests.
    std::vector<std::pair<Request, HttpResponse>> done;
    std::vector<uint64_t> ids;
    while (!impl_->ready.empty() && done.size() < kMaxDeliveriesPerPoll) {
        auto [id, response] = std::move(impl_->ready.front());
        impl_->ready.pop_front();
        auto request = impl_->requests.extract(id);
        if (!request) continue;
        done.emplace_back(std::move(request.mapped()), std::move(response));
        ids.push_back(id);
    }
    for (uint64_t id : ids) impl_->delivering.insert(id);
    for (size_t i = 0; i < done.size(); ++i) {
        auto& [request, response] = done[i];
        if (impl_->delivering.erase(ids[i]) == 0) continue;  // cancelled by an earlier callback
        if (response.error.empty()) {
            log_.info("http: " + request.method + " " + request.shownUrl + " -> " + std::to_string(response.status));
        } else {
            log_.warning("http: " + request.method + " " + request.shownUrl + " -> failed: " + response.error);
        }
        if (!request.callback) continue;
        try {
            request.callback(response);
        } catch (const std::exception& failure) {
            log_.error("http: the callback of " + request.method + " " + request.shownUrl + " threw: " + failure.what());
        }
    }
}

size_t HttpClient::collectForTest() {
    impl_->collectFinished();
    return impl_->ready.size();
}

void HttpClient::waitForTest(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
    while (pending() > 0 && Clock::now() < deadline) {
        poll();
        if (pending() == 0) break;
        if (impl_->ready.empty() && impl_->transport) impl_->transport->wait(10);
    }
}

}  // namespace eng
