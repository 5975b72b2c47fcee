#include "support/LoopbackHttpServer.h"

#include "support/LoopbackCertificateAuthority.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sstream>

namespace
{
// The step between looks at the stop flag; it also serves as the socket's send time-out and as the
// pause between trickled pieces.
constexpr int pollStepMs = 20;
// Limits the silence within one receive() call, not the time for a whole request: 5000 / 20 allows
// 250 empty polls.
constexpr int requestReadLimitMs = 5000;
constexpr std::size_t maxRequestBytes = 16 * 1024 * 1024;
constexpr std::size_t fillerBytes = 64 * 1024;

bool equalsIgnoringCase (const std::string& a, const std::string& b)
{
    // Sizes are compared first, so std::equal cannot run past b. The casts matter because tolower
    // is undefined for negative char values.
    return a.size() == b.size()
           && std::equal (a.begin(), a.end(), b.begin(), [] (char x, char y)
                          { return std::tolower ((unsigned char) x) == std::tolower ((unsigned char) y); });
}

std::string trim (const std::string& text)
{
    // For " a b " first is 1 and last is 3, so three characters remain. Blank text has to return
    // early, since substr would throw on npos.
    const auto first = text.find_first_not_of (" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of (" \t");
    return text.substr (first, last - first + 1);
}

const char* reasonFor (int status)
{
    switch (status)
    {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        // Keeps the status line complete for an unlisted code: 418 becomes "HTTP/1.1 418 Status".
        default:
            return "Status";
    }
}
} // namespace

// One accepted socket, with ssl left null in plain mode. It owns neither handle: run() closes fd
// and frees ssl.
struct LoopbackHttpServer::Connection
{
    int fd = -1;
    SSL* ssl = nullptr;

    // Bounded: gives up when nothing arrives for a while or the server stops.
    int receive (char* buffer, int size, const std::atomic<bool>& stopping)
    {
        for (int waited = 0; waited < requestReadLimitMs && !stopping.load(); waited += pollStepMs)
        {
            // Bytes already decrypted have left the socket, so poll would not report them; they
            // have to be taken before waiting.
            if (ssl != nullptr && SSL_pending (ssl) > 0)
                return SSL_read (ssl, buffer, size);

            pollfd p{ fd, POLLIN, 0 };
            const auto ready = ::poll (&p, 1, pollStepMs);
            if (ready < 0)
                return -1;
            if (ready == 0)
                continue;
            // A result of 0 or less means the peer closed or the read failed; readRequest() treats
            // both as the end.
            return ssl != nullptr ? SSL_read (ssl, buffer, size) : (int) ::recv (fd, buffer, (size_t) size, 0);
        }
        return -1;
    }

    // Gives up when the client has gone or the server stops; a client that stops reading only
    // delays it (the socket's send time-out lets it look at the stop flag now and then).
    bool send (const std::string& bytes, const std::atomic<bool>& stopping)
    {
        std::size_t sent = 0;
        while (sent < bytes.size())
        {
            if (stopping.load())
                return false;
            // MSG_NOSIGNAL covers the plain send. SSL_write has no such flag and relies on SIGPIPE
            // being ignored, which the constructor arranges.
            const auto n = ssl != nullptr ? SSL_write (ssl, bytes.data() + sent, (int) (bytes.size() - sent))
                                          : (int) ::send (fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0)
            {
                // A short write is normal: if 60 of 100 bytes went out, the next turn sends 40
                // from offset 60.
                sent += (std::size_t) n;
                continue;
            }
            // An expired send time-out appears as WANT_WRITE or EAGAIN. The loop then repeats the
            // same bytes at the same offset, as OpenSSL expects of a retried write.
            const auto timedOut = ssl != nullptr ? SSL_get_error (ssl, n) == SSL_ERROR_WANT_WRITE
                                                 : (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            if (!timedOut)
                return false;
        }
        return true;
    }
};

std::string LoopbackHttpServer::Request::header (const std::string& name) const
{
    // The first match wins, and a missing header looks the same as an empty one. headerValues()
    // keeps duplicates, in the order they arrived.
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase (key, name))
            return value;
    return {};
}

std::vector<std::string> LoopbackHttpServer::Request::headerValues (const std::string& name) const
{
    std::vector<std::string> values;
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase (key, name))
            values.push_back (value);
    return values;
}

LoopbackHttpServer::LoopbackHttpServer (Mode modeIn)
    : mode (modeIn)
{
    // A TLS write to a client that has gone would otherwise end the test process.
    std::signal (SIGPIPE, SIG_IGN);

    // Gives serve() something to call before a test sets its own handler.
    handler = [] (const Request&)
    {
        Response notFound;
        notFound.status = 404;
        return notFound;
    };
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The thread has to end first, because it creates its connections from tlsContext.
    stop();
    if (tlsContext != nullptr)
        SSL_CTX_free (static_cast<SSL_CTX*> (tlsContext));
}

bool LoopbackHttpServer::setUpTls()
{
    if (mode == Mode::tls)
    {
        auto* context = SSL_CTX_new (TLS_server_method());
        // The first use of the authority also publishes its trust file, so curl transfers given
        // their URL after this accept the certificate.
        if (context == nullptr || !LoopbackCertificateAuthority::instance().issueServerCertificate (context))
        {
            SSL_CTX_free (context);
            return false;
        }
        tlsContext = context;
        return true;
    }

    // The remaining TLS mode signs the certificate with its own key and names itself as issuer.
    // The authority has no part in it, so trusting the authority's file does not make a client
    // accept it.
    auto* key = EVP_EC_gen ("P-256");
    auto* certificate = X509_new();
    auto* context = SSL_CTX_new (TLS_server_method());
    auto ok = key != nullptr && certificate != nullptr && context != nullptr;

    if (ok)
    {
        X509_set_version (certificate, 2);
        ASN1_INTEGER_set (X509_get_serialNumber (certificate), 1);
        X509_gmtime_adj (X509_getm_notBefore (certificate), 0);
        X509_gmtime_adj (X509_getm_notAfter (certificate), 3600);
        X509_set_pubkey (certificate, key);
        auto* name = X509_get_subject_name (certificate);
        X509_NAME_add_entry_by_txt (name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*> ("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name (certificate, name);
        ok = X509_sign (certificate, key, EVP_sha256()) > 0
             && SSL_CTX_use_certificate (context, certificate) == 1
             && SSL_CTX_use_PrivateKey (context, key) == 1;
    }

    // The context holds its own references by now, so the local ones go in either case; null is
    // accepted.
    X509_free (certificate);
    EVP_PKEY_free (key);

    if (!ok)
    {
        SSL_CTX_free (context);
        return false;
    }

    tlsContext = context;
    return true;
}

bool LoopbackHttpServer::start()
{
    // The context survives stop(), so a restarted server presents the same certificate.
    if (mode != Mode::plain && tlsContext == nullptr && !setUpTls())
        return false;

    listenFd = ::socket (AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0)
        return false;

    const int yes = 1;
    ::setsockopt (listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;

    socklen_t length = sizeof (address);
    if (::bind (listenFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (listenFd, 16) != 0
        || ::getsockname (listenFd, reinterpret_cast<sockaddr*> (&address), &length) != 0)
    {
        ::close (listenFd);
        listenFd = -1;
        return false;
    }

    // The socket is already listening, so a client that connects right after start() waits in the
    // queue until run() accepts it.
    boundPort = ntohs (address.sin_port);
    // Cleared before the thread starts, or run() would leave at once after an earlier stop(). A
    // second start() needs a stop() in between, because a joinable std::thread cannot be assigned
    // to.
    stopping = false;
    thread = std::thread ([this]
                          { run(); });
    return true;
}

void LoopbackHttpServer::stop()
{
    // The order matters: run() still polls listenFd, so it may be closed only after the join. A
    // repeated call finds nothing left to join or close.
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (listenFd >= 0)
    {
        ::close (listenFd);
        listenFd = -1;
    }
}

std::string LoopbackHttpServer::baseUrl() const
{
    // The port is known only after start(). The result ends in a slash, so a path is appended
    // without one.
    return std::string (mode == Mode::plain ? "http" : "https") + "://127.0.0.1:" + std::to_string (boundPort) + "/";
}

void LoopbackHttpServer::setHandler (Handler newHandler)
{
    // Takes effect with the next request recorded; one already being answered keeps the copy that
    // serve() took.
    const std::lock_guard<std::mutex> guard (lock);
    handler = std::move (newHandler);
}

void LoopbackHttpServer::answerAlways (Response response)
{
    setHandler ([response] (const Request&)
                { return response; });
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return received;
}

std::size_t LoopbackHttpServer::requestCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return received.size();
}

bool LoopbackHttpServer::waitForRequests (std::size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    // Waiting releases the lock so that serve() can record. Requests recorded before the call
    // count too, so this may return at once; false means the time ran out first.
    return recorded.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&]
                              { return received.size() >= n; });
}

bool LoopbackHttpServer::sleepUnlessStopped (int ms) const
{
    for (int waited = 0; waited < ms; waited += pollStepMs)
    {
        if (stopping.load())
            return false;
        // The last step is shortened to fit: 50 ms is slept as 20, 20 and 10.
        std::this_thread::sleep_for (std::chrono::milliseconds (std::min (pollStepMs, ms - waited)));
    }
    return !stopping.load();
}

void LoopbackHttpServer::run()
{
    while (!stopping.load())
    {
        pollfd p{ listenFd, POLLIN, 0 };
        if (::poll (&p, 1, pollStepMs) <= 0)
            continue;

        const auto fd = ::accept (listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;

        // Counted on acceptance, so a client that refuses the certificate or sends no request is
        // included.
        ++connections;
        Connection connection;
        connection.fd = fd;

        // Given in microseconds: 20 ms is 20000. Without it a blocked write could keep send() from
        // seeing the stop flag.
        timeval sendTimeout{ 0, pollStepMs * 1000 };
        ::setsockopt (fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof (sendTimeout));

        if (mode != Mode::plain)
        {
            // The handshake is bounded by a receive time-out: a client that refuses the certificate
            // simply ends it.
            timeval timeout{ 2, 0 };
            ::setsockopt (fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof (timeout));
            connection.ssl = SSL_new (static_cast<SSL_CTX*> (tlsContext));
            SSL_set_fd (connection.ssl, fd);
            if (SSL_accept (connection.ssl) == 1)
                serve (connection);
            SSL_free (connection.ssl);
            // OpenSSL's error queue belongs to the thread, and leftovers from this connection
            // could distort SSL_get_error on the next one.
            ERR_clear_error();
        }
        else
        {
            serve (connection);
        }

        ::shutdown (fd, SHUT_RDWR);
        ::close (fd);
    }
}

bool LoopbackHttpServer::readRequest (Connection& connection, Request& request)
{
    std::string data;
    char buffer[8192];
    std::size_t headerEnd = std::string::npos;

    // Reads until the blank line that ends the headers. A read may carry part of the body along,
    // which is picked up from data further down.
    while ((headerEnd = data.find ("\r\n\r\n")) == std::string::npos)
    {
        const auto n = connection.receive (buffer, sizeof (buffer), stopping);
        if (n <= 0 || data.size() > maxRequestBytes)
            return false;
        data.append (buffer, (std::size_t) n);
    }

    std::istringstream head (data.substr (0, headerEnd));
    std::string line;
    std::getline (head, line);
    // getline splits at the line feed, so the carriage return is still attached.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    {
        std::istringstream requestLine (line);
        requestLine >> request.method >> request.target >> request.version;
    }

    while (std::getline (head, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto colon = line.find (':');
        if (colon == std::string::npos)
            continue;
        request.headers.emplace_back (line.substr (0, colon), trim (line.substr (colon + 1)));
    }

    // Stays 0 when the header is absent or has no leading digits, and the body then ends up empty.
    std::size_t contentLength = 0;
    if (const auto length = request.header ("Content-Length"); !length.empty())
        contentLength = (std::size_t) std::strtoull (length.c_str(), nullptr, 10);
    if (contentLength > maxRequestBytes)
        return false;

    // A client that asks for this may hold its body back until the interim answer arrives, so it
    // has to go out before the body is read.
    if (equalsIgnoringCase (request.header ("Expect"), "100-continue"))
        connection.send ("HTTP/1.1 100 Continue\r\n\r\n", stopping);

    request.body = data.substr (headerEnd + 4);
    while (request.body.size() < contentLength)
    {
        const auto n = connection.receive (buffer, sizeof (buffer), stopping);
        if (n <= 0)
            return false;
        request.body.append (buffer, (std::size_t) n);
    }
    // Drops bytes beyond the announced length: with a length of 5 and 8 bytes received, 5 remain.
    request.body.resize (std::min (request.body.size(), contentLength));
    return true;
}

void LoopbackHttpServer::serve (Connection& connection)
{
    Request request;
    // A request that breaks off early is neither recorded nor passed to the handler.
    if (!readRequest (connection, request))
        return;

    // Copied under the lock but called outside it, so a handler may itself call requests() or
    // setHandler() without deadlock.
    Handler script;
    {
        const std::lock_guard<std::mutex> guard (lock);
        received.push_back (request);
        script = handler;
    }
    // Waiting tests wake before the answer is made, so they can see a request whose client has no
    // response yet.
    recorded.notify_all();

    const auto response = script (request);

    if (response.action == Response::Action::neverAnswer)
    {
        // Holds the connection open in silence until the server stops.
        while (sleepUnlessStopped (pollStepMs))
        {
        }
        return;
    }

    // Comes before the close check, so closeWithoutAnswer honours the delay as well.
    if (response.delayMs > 0 && !sleepUnlessStopped (response.delayMs))
        return;

    if (response.action == Response::Action::closeWithoutAnswer)
        return;

    std::string bytes = "HTTP/1.1 " + std::to_string (response.status) + " " + reasonFor (response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        bytes += name + ": " + value + "\r\n";
    // Announces the full size even when truncateBodyAt cuts the body: 100 bytes cut at 40 still
    // announce 100, so the client sees a transfer that ends early.
    if (response.sendContentLength)
        bytes += "Content-Length: " + std::to_string (response.body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";

    if (!connection.send (bytes, stopping) || !sendBody (connection, response))
        return;
    // Tells the TLS client that the stream ended in order; skipped when sending failed or was
    // stopped.
    if (connection.ssl != nullptr)
        SSL_shutdown (connection.ssl);
}

bool LoopbackHttpServer::sendBody (Connection& connection, const Response& response)
{
    // A negative limit sends the whole body, 0 sends none of it, and a limit beyond the end
    // changes nothing.
    const auto body = response.truncateBodyAt >= 0 ? response.body.substr (0, (std::size_t) response.truncateBodyAt) : response.body;
    // With trickleBytes at 10, a 25-byte body goes out as 10, 10 and 5. Otherwise a piece is at
    // least as large as the body and the filler, so each takes one send. It is above zero either
    // way, which keeps the loop below moving.
    const auto piece = response.trickleBytes > 0 ? (std::size_t) response.trickleBytes : std::max (body.size(), fillerBytes);

    // Sends the bytes a piece at a time, pausing after each piece when trickling.
    const auto sendInPieces = [&] (const std::string& bytes)
    {
        for (std::size_t start = 0; start < bytes.size(); start += piece)
        {
            if (!connection.send (bytes.substr (start, piece), stopping))
                return false;
            if (response.trickleBytes > 0 && !sleepUnlessStopped (pollStepMs))
                return false;
        }
        return true;
    };

    if (!sendInPieces (body))
        return false;

    const std::string filler (fillerBytes, 'F');
    // Runs until the client goes away or the server stops, so an endless body ends in false. The
    // filler is trickled too when trickleBytes is set.
    while (response.endlessBody)
        if (!sendInPieces (filler))
            return false;
    return true;
}
