#pragma once
// Where the game's web services are and how it talks to them, read from the resource
// "Config/Services" (resources/Config/Services.json). The shipped values point at the local
// services (tools/services) so a development build works on one machine.
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Http.h"

namespace eng {
class EngineContext;
}

namespace game {

struct ServiceConfig {
    std::string giftCodeUrl = "https://127.0.0.1:18443/api/v1.0/cdk/game/submit-simple";
    std::string hykbActivityKeyUrl = "https://127.0.0.1:18443/hykb/admincdkey/codesapi.php";
    std::string hykbCheckUpdateUrl = "https://127.0.0.1:18443/hykb/gave/api/ApiGameActionV2.php";
    // The certificate to trust for these services instead of the system's; empty: the system's.
    // A leading "~/" is the home folder.
    std::string caFile = "~/.local/share/trickdoor/services/localhost.pem";
    double requestTimeoutSeconds = 10;
    std::string nonce = "Tr1kD";                     // the gift-code requests' nonce_str
    std::string hykbVersionSecret;                   // signs the version check's token
    // The simulated identity services (HYKB union, Tap anti-addiction): "ask" shows the real-name
    // screen; "success" or a result code answers at once without it.
    std::string fcmAnswer = "ask";
    std::string fcmUserId = "kb20240001";           // the user id a simulated success reports

    // Unknown fields are ignored; a field of the wrong kind fails the record.
    static std::optional<ServiceConfig> Parse(std::string_view text, std::string& error);

    // The resource's record, read on the first request of each engine context (built-in values
    // and an error line when it is missing or broken); ask it on the context's own thread.
    // Reload() forgets it (tests).
    static const ServiceConfig& Get(eng::EngineContext& ctx);
    static void Reload(eng::EngineContext& ctx);
    // Changes the context's record until the next Reload() (tests).
    static ServiceConfig& Mutable(eng::EngineContext& ctx);

    // The options of one request to these services.
    eng::HttpOptions HttpOptions() const;
    // caFile with "~/" resolved.
    std::string CaFilePath() const;
};

}  // namespace game
