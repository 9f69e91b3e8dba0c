/*
 * Gets a key and certificate pair ready on disk and returns its paths. EnsureCertificate first
 * makes the folder, then asks usable() about the pair already there; only a refusal leads to
 * make(), which builds a new pair in memory, writes both to temporary names and renames them into
 * place. No state is kept between calls, so the files alone decide whether the next start reuses
 * or replaces them.
 */
#include "tools/services/Certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace services {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

bool usable(const CertificateFiles& files) {
    File certFile(std::fopen(files.certificate.c_str(), "rb"));
    File keyFile(std::fopen(files.privateKey.c_str(), "rb"));
    if (!certFile || !keyFile) return false;
    Cert cert(PEM_read_X509(certFile.get(), nullptr, nullptr, nullptr), X509_free);
    Key key(PEM_read_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!cert || !key) return false;
    // Good for at least another day, and made for this key.
    std::time_t tomorrow = std::time(nullptr) + 24 * 3600;
    // X509_cmp_time gives 1 for a later end date and 0 for one it cannot read, so > 0 refuses
    // both. A certificate with 20 hours left is replaced now, not in the middle of a run.
    return X509_cmp_time(X509_get0_notAfter(cert.get()), &tomorrow) > 0 &&
           X509_check_private_key(cert.get(), key.get()) == 1;
}

bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Subject and issuer are the same certificate because it signs itself. The "hash" key
    // identifier is computed from its public key, so X509_set_pubkey must come before any call
    // here.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    // X509_add_ext stores a copy, so ext is freed whether or not it succeeds; -1 appends it.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool make(const CertificateFiles& files, std::string& error) {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) {
        error = "cannot make a key";
        return false;
    }
    Cert cert(X509_new(), X509_free);
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;  // a positive number
    // The bytes are read big-endian, so serial[0] holds the top bit cleared above.
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour back tolerates a client clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Trick Door local services"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509_set_pubkey(cert.get(), key.get());
    // Its own root: clients name this file as the one certificate they trust.
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !addExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !addExtension(cert.get(), NID_subject_key_identifier, "hash")) {
        error = "cannot describe the certificate";
        return false;
    }
    // Signing comes last because the signature covers every field set above; a later change would
    // invalidate it.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        error = "cannot sign the certificate";
        return false;
    }
    // The key first, private from its first byte on; the certificate names it.
    const std::filesystem::path keyTemp = files.privateKey.string() + ".new";
    const std::filesystem::path certTemp = files.certificate.string() + ".new";
    // Masks group and other permissions, so a newly created key file gets 0600. The mask belongs
    // to the whole process, hence the restore right after the open.
    const mode_t old = ::umask(077);
    File keyFile(std::fopen(keyTemp.c_str(), "wb"));
    ::umask(old);
    if (!keyFile || PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        error = "cannot write " + keyTemp.string();
        return false;
    }
    // Closing flushes the buffered PEM text, which must be on file before the rename.
    keyFile.reset();
    File certFile(std::fopen(certTemp.c_str(), "wb"));
    if (!certFile || PEM_write_X509(certFile.get(), cert.get()) != 1) {
        error = "cannot write " + certTemp.string();
        return false;
    }
    certFile.reset();
    std::error_code ec;
    std::filesystem::rename(keyTemp, files.privateKey, ec);
    // If this second rename fails, a new key sits beside an old certificate; usable() finds that
    // they do not match and the next start makes both again.
    if (!ec) std::filesystem::rename(certTemp, files.certificate, ec);
    if (ec) {
        error = "cannot put the certificate in place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::optional<CertificateFiles> EnsureCertificate(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    CertificateFiles files{folder / kCertificateFile, folder / kPrivateKeyFile};
    if (usable(files)) return files;
    if (!make(files, error)) return std::nullopt;
    return files;
}

}  // namespace services
