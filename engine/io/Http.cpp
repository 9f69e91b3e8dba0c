#include "engine/io/Http.h"

#include "engine/host/EngineContext.h"
#include <mutex>

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <set>

#include "engine/io/Log.h"

namespace eng {

namespace {

struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    HttpClient::Callback callback;
    std::string method;
    std::string shownUrl;    // host and path only: queries may carry secrets
    std::string requestBody; // must outlive the transfer: curl reads it in place
    std::string responseBody;
    size_t maxBodyBytes = HttpOptions::kDefaultMaxBodyBytes;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // Set when the transfer could not even be started; delivered on the next poll().
    std::string setupError;
};

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const size_t n = size * count;
    if (n > transfer->maxBodyBytes - transfer->responseBody.size()) {
        // Anything but n ends the transfer with a write error; the reason is ours.
        transfer->bodyTooLarge = true;
        return 0;
    }
    transfer->responseBody.append(data, n);
    return n;
}

std::string hostAndPath(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string shown = "(invalid address)";
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        char* port = nullptr;
        char* path = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            shown = host;
            if (curl_url_get(parsed, CURLUPART_PORT, &port, 0) == CURLUE_OK) shown += std::string(":") + port;
            if (curl_url_get(parsed, CURLUPART_PATH, &path, 0) == CURLUE_OK) shown += path;
        }
        curl_free(host);
        curl_free(port);
        curl_free(path);
    }
    curl_url_cleanup(parsed);
    return shown;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    // Finished transfers waiting for their turn to be delivered, oldest first.
    std::deque<std::pair<std::unique_ptr<Transfer>, HttpResponse>> ready;
    // Finished transfers whose callbacks poll() is running; cancelling one of them still counts.
    std::set<uint64_t> delivering;

    uint64_t start(const std::string& url, std::string method, std::string body, bool isPost, HttpClient::Callback callback,
                   const HttpOptions& options);
    void collectFinished();
    void finish(Transfer& transfer, HttpResponse& response);
    void release(Transfer& transfer);
};


HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    static std::once_flag curlReady;  // curl's own setup is once per process and not thread-safe
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, transfer] : impl_->transfers) impl_->release(*transfer);
    impl_->transfers.clear();
    impl_->ready.clear();
    curl_multi_cleanup(impl_->multi);
    curl_global_cleanup();
}

void HttpClient::Impl::release(Transfer& transfer) {
    if (transfer.easy != nullptr) {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    curl_slist_free_all(transfer.headers);
    transfer.headers = nullptr;
}

uint64_t HttpClient::Impl::start(const std::string& url, std::string method, std::string body, bool isPost,
                                 HttpClient::Callback callback, const HttpOptions& options) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->callback = std::move(callback);
    transfer->method = std::move(method);
    transfer->shownUrl = hostAndPath(url);
    transfer->requestBody = std::move(body);
    transfer->maxBodyBytes = options.maxBodyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
        transfer->setupError = "cannot create a transfer";
    } else {
        const long timeoutMs = static_cast<long>(std::ceil(std::max(options.timeoutSeconds, 0.001) * 1000));
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        // An announced length over the limit is refused before any of the body is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (isPost) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->requestBody.size()));
            // Small forms need no 100-continue round trip.
            transfer->headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        }
        if (CURLMcode added = curl_multi_add_handle(multi, easy); added != CURLM_OK)
            transfer->setupError = curl_multi_strerror(added);
    }
    const uint64_t id = transfer->id;
    transfers.emplace(id, std::move(transfer));
    return id;
}

uint64_t HttpClient::postForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                              Callback callback, const HttpOptions& options) {
    std::string body;
    CURL* escaper = curl_easy_init();
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        char* escapedName = curl_easy_escape(escaper, name.data(), static_cast<int>(name.size()));
        char* escapedValue = curl_easy_escape(escaper, value.data(), static_cast<int>(value.size()));
        if (escapedName != nullptr) body += escapedName;
        body += '=';
        if (escapedValue != nullptr) body += escapedValue;
        curl_free(escapedName);
        curl_free(escapedValue);
    }
    curl_easy_cleanup(escaper);
    return impl_->start(url, "POST", std::move(body), true, std::move(callback), options);
}

uint64_t HttpClient::get(const std::string& url, Callback callback, const HttpOptions& options) {
    return impl_->start(url, "GET", {}, false, std::move(callback), options);
}

std::string HttpClient::bodyTooLargeError(size_t maxBodyBytes) {
    return "the answer is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

void HttpClient::cancel(uint64_t id) {
    impl_->delivering.erase(id);
    for (auto it = impl_->ready.begin(); it != impl_->ready.end(); ++it) {
        if (it->first->id != id) continue;
        impl_->ready.erase(it);
        return;
    }
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    impl_->release(*it->second);
    impl_->transfers.erase(it);
}

size_t HttpClient::pending() const { return impl_->transfers.size() + impl_->ready.size(); }

void HttpClient::Impl::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        HttpResponse response;
        const CURLcode result = message->data.result;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(transfer->responseBody);
        } else if (transfer->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            // Nothing of a cut-off answer is handed on: half a body is no body.
            response.error = HttpClient::bodyTooLargeError(transfer->maxBodyBytes);
        } else {
            response.error = transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(result);
        }
        auto it = transfers.find(transfer->id);
        release(*it->second);
        ready.emplace_back(std::move(it->second), std::move(response));
        transfers.erase(it);
    }
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (it->second->setupError.empty()) {
            ++it;
            continue;
        }
        HttpResponse response;
        response.error = it->second->setupError;
        release(*it->second);
        ready.emplace_back(std::move(it->second), std::move(response));
        it = transfers.erase(it);
    }
}

void HttpClient::poll() {
    if (impl_->transfers.empty() && impl_->ready.empty()) return;
    if (!impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        impl_->collectFinished();
    }

    // Take this poll's share first, call back after: a callback may start or cancel requests.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> done;
    while (!impl_->ready.empty() && done.size() < kMaxDeliveriesPerPoll) {
        done.push_back(std::move(impl_->ready.front()));
        impl_->ready.pop_front();
    }
    for (auto& entry : done) impl_->delivering.insert(entry.first->id);
    for (auto& [transfer, response] : done) {
        if (impl_->delivering.erase(transfer->id) == 0) continue;  // cancelled by an earlier callback
        if (response.error.empty()) {
            log::info("http: " + transfer->method + " " + transfer->shownUrl + " -> " + std::to_string(response.status));
        } else {
            log::warning("http: " + transfer->method + " " + transfer->shownUrl + " -> failed: " + response.error);
        }
        if (!transfer->callback) continue;
        try {
            transfer->callback(response);
        } catch (const std::exception& failure) {
            log::error("http: the callback of " + transfer->method + " " + transfer->shownUrl + " threw: " + failure.what());
        }
    }
}

size_t HttpClient::collectForTest() {
    if (!impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        impl_->collectFinished();
    }
    return impl_->ready.size();
}

void HttpClient::waitForTest(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
    while (pending() > 0 && Clock::now() < deadline) {
        poll();
        if (pending() == 0) break;
        if (impl_->ready.empty()) curl_multi_poll(impl_->multi, nullptr, 0, 10, nullptr);
    }
}

}  // namespace eng
