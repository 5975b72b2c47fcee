/*
 * Creates a P-256 key and a root certificate, writes the certificate (not the key) to a temporary
 * PEM file, and signs server certificates with that key on request. The constructor publishes the
 * file's path through an atomic pointer once every step has succeeded, and the curl_easy_setopt
 * wrapper at the end reads that pointer when a transfer receives its URL. So instance() has to run
 * before the URL is set, or that transfer keeps curl's default trust. If construction fails, the
 * members stay null and issueServerCertificate() returns false.
 */
#include "support/LoopbackCertificateAuthority.h"

// The option calls are wrapped below: the type-checking macros of the header would rename them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace
{
constexpr long validSeconds = 24 * 3600;

// Points into the authority's file string, so it may be used only while that object lives and the
// string stays unchanged; null means there is nothing to trust.
std::atomic<const char*> trustedPath{ nullptr };

EVP_PKEY* asKey (void* p) { return static_cast<EVP_PKEY*> (p); }
X509* asCertificate (void* p) { return static_cast<X509*> (p); }

bool addExtension (X509* certificate, X509* issuer, int nid, const char* value)
{
    // The context hands OpenSSL both certificates, from which it computes "hash" (the subject's
    // key) and "keyid" (the issuer's key identifier). The public key must therefore be set before
    // this call. X509_add_ext stores a copy, so the extension is freed on success and failure
    // alike.
    X509V3_CTX context;
    X509V3_set_ctx_nodb (&context);
    X509V3_set_ctx (&context, issuer, certificate, nullptr, nullptr, 0);
    auto* extension = X509V3_EXT_conf_nid (nullptr, &context, nid, value);
    const auto ok = extension != nullptr && X509_add_ext (certificate, extension, -1) == 1;
    X509_EXTENSION_free (extension);
    return ok;
}

/** A certificate for the key, named by common name, valid from a minute ago for a day. */
X509* makeCertificate (EVP_PKEY* key, const char* commonName, long serial)
{
    auto* certificate = X509_new();
    if (certificate == nullptr)
        return nullptr;
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version (certificate, 2);
    ASN1_INTEGER_set (X509_get_serialNumber (certificate), serial);
    // Both offsets are seconds from now, -60 and 86400, so the certificate covers 86460 seconds in
    // total.
    X509_gmtime_adj (X509_getm_notBefore (certificate), -60);
    X509_gmtime_adj (X509_getm_notAfter (certificate), validSeconds);
    X509_set_pubkey (certificate, key);
    X509_NAME_add_entry_by_txt (X509_get_subject_name (certificate), "CN", MBSTRING_ASC,
                                reinterpret_cast<const unsigned char*> (commonName), -1, -1, 0);
    // Issuer, extensions and signature are still absent. The caller adds them, with the signature
    // last because it covers everything else, and owns the result.
    return certificate;
}
} // namespace

LoopbackCertificateAuthority& LoopbackCertificateAuthority::instance()
{
    // Built once even if several threads arrive together, and destroyed at normal process exit,
    // which removes the file.
    static LoopbackCertificateAuthority authority;
    return authority;
}

const char* LoopbackCertificateAuthority::trustedFile() noexcept
{
    return trustedPath.load();
}

LoopbackCertificateAuthority::LoopbackCertificateAuthority()
{
    auto* caKey = EVP_EC_gen ("P-256");
    auto* caCertificate = caKey != nullptr ? makeCertificate (caKey, "Loopback test authority", 1) : nullptr;
    if (caCertificate == nullptr)
    {
        EVP_PKEY_free (caKey);
        return;
    }

    // Issuer equal to subject makes this a root. Its subject key identifier, added below, is what
    // "keyid" refers to in each server certificate.
    X509_set_issuer_name (caCertificate, X509_get_subject_name (caCertificate));
    const auto signedOk = addExtension (caCertificate, caCertificate, NID_basic_constraints, "critical,CA:TRUE")
                          && addExtension (caCertificate, caCertificate, NID_key_usage, "critical,keyCertSign,cRLSign")
                          && addExtension (caCertificate, caCertificate, NID_subject_key_identifier, "hash")
                          && X509_sign (caCertificate, caKey, EVP_sha256()) > 0;

    const char* folder = std::getenv ("TMPDIR");
    std::string path = std::string (folder != nullptr && *folder != 0 ? folder : "/tmp") + "/loopback-authority-XXXXXX";
    // mkstemp fills in the X's in place, so path holds the real name afterwards. After a failed
    // signature fd is -1, which leads to written being false.
    const auto fd = signedOk ? ::mkstemp (path.data()) : -1;
    auto* out = fd >= 0 ? ::fdopen (fd, "w") : nullptr;
    const auto written = out != nullptr && PEM_write_X509 (out, caCertificate) == 1;
    // fclose closes the descriptor too, so close is needed only when fdopen gave no stream.
    if (out != nullptr)
        std::fclose (out);
    else if (fd >= 0)
        ::close (fd);

    if (!written)
    {
        if (fd >= 0)
            ::unlink (path.c_str());
        X509_free (caCertificate);
        EVP_PKEY_free (caKey);
        return;
    }

    // The members take ownership here. The path is published last, when the file is complete and
    // the string has its final contents.
    key = caKey;
    certificate = caCertificate;
    file = path;
    trustedPath.store (file.c_str());
}

LoopbackCertificateAuthority::~LoopbackCertificateAuthority()
{
    // Withdrawn first, so a transfer set up from here on does not pick up a path that is about to
    // vanish.
    trustedPath.store (nullptr);
    if (!file.empty())
        ::unlink (file.c_str());
    X509_free (asCertificate (certificate));
    EVP_PKEY_free (asKey (key));
}

bool LoopbackCertificateAuthority::issueServerCertificate (void* sslContext)
{
    if (certificate == nullptr || sslContext == nullptr)
        return false;

    // One lock for all callers, because nextSerial++ is not atomic. Serials run 2, 3, 4 and so on;
    // 1 is the authority's own.
    static std::mutex signing;
    const std::lock_guard<std::mutex> guard (signing);

    auto* serverKey = EVP_EC_gen ("P-256");
    auto* serverCertificate = serverKey != nullptr ? makeCertificate (serverKey, "127.0.0.1", nextSerial++) : nullptr;
    auto ok = serverCertificate != nullptr;
    if (ok)
    {
        auto* issuer = asCertificate (certificate);
        X509_set_issuer_name (serverCertificate, X509_get_subject_name (issuer));
        ok = addExtension (serverCertificate, issuer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
             && addExtension (serverCertificate, issuer, NID_ext_key_usage, "serverAuth")
             && addExtension (serverCertificate, issuer, NID_authority_key_identifier, "keyid")
             && X509_sign (serverCertificate, asKey (key), EVP_sha256()) > 0;
    }

    // The context takes its own references to certificate and key, so the local ones are released
    // below in either case; the free functions accept null.
    auto* context = static_cast<SSL_CTX*> (sslContext);
    ok = ok && SSL_CTX_use_certificate (context, serverCertificate) == 1 && SSL_CTX_use_PrivateKey (context, serverKey) == 1;
    X509_free (serverCertificate);
    EVP_PKEY_free (serverKey);
    return ok;
}

//==============================================================================
// Every option call of the network library passes through here on its way to the library; when a
// transfer is given its address and the authority exists, the transfer is also told to trust the
// authority's file (in place of the system's list, which no loopback test needs).
extern "C" CURLcode curl_easy_setopt (CURL* handle, CURLoption option, ...)
{
    using SetOption = CURLcode (*) (CURL*, CURLoption, ...);
    // RTLD_NEXT looks past this definition to the library's own; calling the plain name would
    // re-enter this wrapper.
    static const auto library = reinterpret_cast<SetOption> (::dlsym (RTLD_NEXT, "curl_easy_setopt"));
    if (library == nullptr)
        return CURLE_FAILED_INIT;

    // The argument's type follows from the option's number, as in the library itself.
    va_list arguments;
    // For example, CURLOPT_URL is 10002, which lies between the object and curl_off_t ranges, so
    // its argument is read as a pointer.
    va_start (arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = library (handle, option, va_arg (arguments, long));
    else if (option < CURLOPTTYPE_OFF_T)
        result = library (handle, option, va_arg (arguments, void*));
    else if (option < CURLOPTTYPE_BLOB)
        result = library (handle, option, va_arg (arguments, curl_off_t));
    else
        result = library (handle, option, va_arg (arguments, void*));
    va_end (arguments);

    // Calls the library directly, so the wrapper is not entered again. If the trust file is
    // refused, the caller sees that error as the result of setting the URL.
    if (result == CURLE_OK && option == CURLOPT_URL)
        if (const auto* trusted = LoopbackCertificateAuthority::trustedFile())
            result = library (handle, CURLOPT_CAINFO, trusted);

    return result;
}
