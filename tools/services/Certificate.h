#pragma once
// The local services' own TLS certificate: self-signed, for 127.0.0.1 and localhost, made on first
// start in the folder the services are given and reused after. The game trusts exactly this file.
#include <filesystem>
#include <optional>
#include <string>

namespace services {

struct CertificateFiles {
    std::filesystem::path certificate;  // PEM; also what clients name as their CA file
    std::filesystem::path privateKey;   // PEM, readable by the owner only
};

// The files in `folder`: kept when both load and the certificate has not expired, made anew
// otherwise. nullopt and the reason in `error` when they can be neither read nor made.
std::optional<CertificateFiles> EnsureCertificate(const std::filesystem::path& folder, std::string& error);

// File names inside the folder.
inline constexpr const char* kCertificateFile = "localhost.pem";
inline constexpr const char* kPrivateKeyFile = "localhost-key.pem";

}  // namespace services
