#pragma once

// A certificate authority that exists only inside one test process, so the loopback server's TLS
// mode can be verified exactly as a real service is: it signs the server's certificates, and every
// transfer the network library starts in this process trusts it as well (the library's own
// trust settings are not reachable through the framework, so its option call is wrapped here and
// adds this authority's file to each transfer). Nothing outside the process ever trusts it, and
// a self-signed certificate is still refused. Any thread.

#include <string>

class LoopbackCertificateAuthority
{
public:
    /** Made on first use: a new key, a certificate valid for a day, written to a private file that
        goes when the process ends. */
    static LoopbackCertificateAuthority& instance();

    /** Gives an SSL_CTX (passed as void*, as the server keeps it) a fresh key and a certificate for
        127.0.0.1 and localhost signed by this authority. */
    bool issueServerCertificate (void* sslContext);

    /** The authority's certificate file, or nullptr before instance() made it. */
    static const char* trustedFile() noexcept;

    ~LoopbackCertificateAuthority();

private:
    LoopbackCertificateAuthority();

    void* key = nullptr;         // EVP_PKEY*
    void* certificate = nullptr; // X509*
    std::string file;
    long nextSerial = 2;
};
