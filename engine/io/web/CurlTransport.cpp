// The web client module: HttpTransport over libcurl's multi interface. Built as
// libtrickdoor_web.so and opened by HttpClient on its first request; only this file includes curl.
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/io/HttpTransport.h"

namespace eng {

namespace {

// curl's process-wide set-up, done once when the module is opened (the loader runs this under its
// own lock). It is never undone: the module stays mapped until the process ends.
__attribute__((constructor)) void setUpCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }

struct Transfer {
    CURL* easy = nullptr;
    std::string requestBody;  // must outlive the transfer: curl reads it in place
    std::string responseBody;
    size_t maxBodyBytes = HttpOptions::kDefaultMaxBodyBytes;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // Set when the transfer could not even be started; handed out by the next collect().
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

std::string formBody(const HttpForm& fields) {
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
    return body;
}

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(CURLM* multi) : multi_(multi) {}
    ~CurlTransport() override {
        for (auto& [id, transfer] : transfers_) release(*transfer);
        curl_multi_cleanup(multi_);
    }

    std::string shownUrl(const std::string& url) override {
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

    void start(uint64_t id, const std::string& url, const HttpForm* form, const HttpOptions& options) override {
        auto transfer = std::make_unique<Transfer>();
        if (form != nullptr) transfer->requestBody = formBody(*form);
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
            curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
            if (form != nullptr) {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->requestBody.size()));
                // Small forms need no 100-continue round trip.
                transfer->headers = curl_slist_append(nullptr, "Expect:");
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            }
            if (CURLMcode added = curl_multi_add_handle(multi_, easy); added != CURLM_OK)
                transfer->setupError = curl_multi_strerror(added);
        }
        transfers_[id] = std::move(transfer);
    }

    void cancel(uint64_t id) override {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        release(*it->second);
        transfers_.erase(it);
    }

    void collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override {
        if (transfers_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* privateData = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(privateData));
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            Transfer& transfer = *it->second;
            HttpResponse response;
            const CURLcode result = message->data.result;
            if (result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                response.status = static_cast<int>(status);
                response.body = std::move(transfer.responseBody);
            } else if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                // Nothing of a cut-off answer is handed on: half a body is no body.
                response.error = HttpClient::bodyTooLargeError(transfer.maxBodyBytes);
            } else {
                response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
            }
            release(transfer);
            transfers_.erase(it);
            finished.emplace_back(id, std::move(response));
        }
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            if (it->second->setupError.empty()) {
                ++it;
                continue;
            }
            HttpResponse response;
            response.error = it->second->setupError;
            release(*it->second);
            finished.emplace_back(it->first, std::move(response));
            it = transfers_.erase(it);
        }
    }

    size_t running() const override { return transfers_.size(); }

    void wait(int milliseconds) override { curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr); }

private:
    void release(Transfer& transfer) {
        if (transfer.easy != nullptr) {
            curl_multi_remove_handle(multi_, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            transfer.easy = nullptr;
        }
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }

    CURLM* multi_;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

}  // namespace eng

// The module's entry point, found by name by engine/io/Http.cpp. Null, with the reason, when curl
// cannot make its multi handle.
extern "C" __attribute__((visibility("default"))) eng::HttpTransport* trickdoor_web_open(std::string* error) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        if (error) *error = "libcurl cannot make a multi handle";
        return nullptr;
    }
    return new eng::CurlTransport(multi);
}
