#pragma once

// A scripted HTTP/1.1 server on 127.0.0.1 for tests of the online services: it binds port 0, serves
// one connection at a time on its own accept thread (Connection: close), records every request as it
// arrived (method, target with query, headers in order with repeats, raw body bytes) and answers from
// the test's script. stop() (and the destructor) ends and joins the thread; every wait is bounded.
//
// By default it speaks TLS with a certificate for 127.0.0.1 that this test process trusts
// (LoopbackCertificateAuthority), since the services only ever make https requests; the plain mode
// plays a listener they must never reach, and the untrusted mode presents a self-signed certificate
// to show that clients refuse a server they cannot verify.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer
{
public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    struct Request
    {
        std::string method, target, version;
        HeaderList headers;
        std::string body;

        /** The first header of that name (case-insensitive), or "". */
        std::string header (const std::string& name) const;
        /** Every header of that name, in order. */
        std::vector<std::string> headerValues (const std::string& name) const;
    };

    struct Response
    {
        enum class Action
        {
            answer,             // send the status line, headers and body
            closeWithoutAnswer, // read the request, then close the connection
            neverAnswer         // read the request, then say nothing until the server stops
        };

        int status = 200;
        HeaderList headers; // sent as given, repeats kept
        std::string body;
        bool sendContentLength = true; // false: the body ends when the connection closes
        int delayMs = 0;               // before answering (interrupted by stop())
        Action action = Action::answer;
        /** Cut the body short: send only this many body bytes, then close (-1: all). */
        int truncateBodyAt = -1;
        /** After the body, keep sending filler until the client goes away or the server stops. */
        bool endlessBody = false;
        /** Send the body (and filler) this many bytes at a time, pausing between pieces: a peer
            that trickles (0: at once). */
        int trickleBytes = 0;
    };

    using Handler = std::function<Response (const Request&)>;

    enum class Mode
    {
        tls,         // a certificate signed by the authority this process trusts
        plain,       // http in the clear
        untrustedTls // a self-signed certificate nobody trusts
    };

    explicit LoopbackHttpServer (Mode mode = Mode::tls);
    ~LoopbackHttpServer();

    /** Binds 127.0.0.1:0 and starts the accept thread. False when that failed. */
    bool start();
    void stop();

    int port() const noexcept { return boundPort; }
    /** "https://127.0.0.1:<port>/" ("http" in plain mode). */
    std::string baseUrl() const;

    /** The script: called on the server thread for every request. Default: 404, empty body. */
    void setHandler (Handler handler);
    /** Shortcut: the same answer to every request. */
    void answerAlways (Response response);

    std::vector<Request> requests() const;
    std::size_t requestCount() const;
    /** Waits (bounded) until at least n requests were recorded. */
    bool waitForRequests (std::size_t n, int timeoutMs) const;
    /** Connections accepted so far (also those that sent nothing or failed the TLS handshake). */
    int connectionCount() const noexcept { return connections.load(); }

private:
    struct Connection;
    void run();
    void serve (Connection& connection);
    bool readRequest (Connection& connection, Request& request);
    bool sleepUnlessStopped (int ms) const;
    bool sendBody (Connection& connection, const Response& response);
    bool setUpTls();

    Mode mode;
    int listenFd = -1;
    int boundPort = 0;
    std::atomic<bool> stopping{ false };
    std::atomic<int> connections{ 0 };
    std::thread thread;

    mutable std::mutex lock;
    mutable std::condition_variable recorded;
    std::vector<Request> received;
    Handler handler;

    void* tlsContext = nullptr; // SSL_CTX*
};
