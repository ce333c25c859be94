/*
 * Local servers that record upload requests and fail in chosen ways. HttpCollector answers from a
 * script through cpp-httplib, while DroppingCollector works on raw sockets, where it can close a
 * connection in the middle of a request. Both write to a CollectedLog, which the test thread reads
 * and waits on, and they do so before they answer, so a logged request may still be unanswered. An
 * HttpCollector has its port from construction but needs listen() before it answers; a
 * DroppingCollector starts by itself.
 */
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// What a test collector received: one upload request.
struct CollectedRequest {
    nlohmann::json body;  // null when the body was not read
    bool accepted = false;
    std::chrono::steady_clock::time_point at;

    // Gives an empty list for a null or unparsable body, as neither is an array. An event without
    // an id adds an empty string and still counts.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        if (body.is_array())
            for (const auto& e : body) out.push_back(e.value("id", ""));
        return out;
    }
};

// The requests a collector saw, safe to read from the test thread.
class CollectedLog {
public:
    // Called on a server thread. The lock is let go before notifying, so a woken waiter doesn't
    // run straight into it.
    void add(CollectedRequest r) {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(r));
        }
        changed_.notify_all();
    }
    // Returns a copy, so a test can keep references into it while more requests arrive.
    std::vector<CollectedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `n` requests arrived; false after `timeout`.
    bool waitFor(std::size_t n, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const {
        // Failed and stalled requests count too, and so do those that came before the call.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
    }
    // Waits until the accepted requests carried `n` events in all.
    bool waitForAccepted(std::size_t n, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const {
        std::unique_lock lock(mutex_);
        // The predicate runs with mutex_ held, so it must use acceptedLocked(); acceptedIds()
        // would lock the same mutex again and deadlock.
        return changed_.wait_for(lock, timeout, [&] { return acceptedLocked().size() >= n; });
    }
    std::vector<std::string> acceptedIds() const {
        std::lock_guard lock(mutex_);
        return acceptedLocked();
    }

private:
    // The caller must hold mutex_. Ids come in order of arrival and are not made unique: a batch
    // of 5 accepted twice gives 10, which lets a test notice a double upload.
    std::vector<std::string> acceptedLocked() const {
        std::vector<std::string> out;
        for (const auto& r : requests_)
            if (r.accepted)
                for (auto& id : r.ids()) out.push_back(id);
        return out;
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<CollectedRequest> requests_;
};

// An HTTP collector on 127.0.0.1 (cpp-httplib). Its first answers follow a
// script; every later request is accepted with 200.
class HttpCollector {
public:
    enum class Reply {
        Accept,       // 200
        Fail500,      // 500
        BreakAnswer,  // 200 header, then the connection closes before the promised body
        Stall,        // no answer until release() (or the collector stops)
    };

    // Takes the port at once, so url() can be handed out before listen(). An empty script accepts
    // every request.
    explicit HttpCollector(std::vector<Reply> script = {}) : script_(std::move(script)) {
        server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("test collector could not bind 127.0.0.1");
    }
    ~HttpCollector() {
        // Comes before the join, which would otherwise wait up to 10 s for a stalled handler.
        release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    // Starts answering (a bound collector queues connections until then).
    void listen() {
        // listen_after_bind() blocks until the server stops, so it gets a thread of its own. Call
        // this at most once: assigning to a std::thread that is still joinable ends the program.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    const CollectedLog& log() const { return log_; }

    // Stays in force: a Stall reply after this call gets its 503 without waiting.
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedCv_.notify_all();
    }

private:
    void handle(const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            // Handlers may run at the same time, so a request takes its place in the script under
            // the lock. With {Accept, Stall}, request 0 is accepted, request 1 stalls, and request
            // 2 and later ones are accepted.
            std::lock_guard lock(mutex_);
            reply = next_ < script_.size() ? script_[next_] : Reply::Accept;
            ++next_;
        }
        CollectedRequest r;
        r.at = std::chrono::steady_clock::now();
        r.body = nlohmann::json::parse(req.body, nullptr, false);
        // BreakAnswer counts as not accepted in spite of its status 200, since the sender doesn't
        // get a whole answer.
        r.accepted = reply == Reply::Accept;
        log_.add(r);
        switch (reply) {
            case Reply::Accept: res.status = 200; break;
            case Reply::Fail500: res.status = 500; break;
            case Reply::BreakAnswer:
                res.status = 200;
                // The header promises 64 bytes, but the provider returns false without writing
                // one, which makes httplib drop the connection.
                res.set_content_provider(64, "application/json",
                                         [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                break;
            case Reply::Stall: {
                std::unique_lock lock(mutex_);
                // wait_for() gives up mutex_ while it waits, so other requests still get their
                // replies.
                releasedCv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
                res.status = 503;
                break;
            }
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    CollectedLog log_;
    std::mutex mutex_;
    std::condition_variable releasedCv_;
    bool released_ = false;
    std::vector<Reply> script_;
    std::size_t next_ = 0;
};

// A bare TCP collector on 127.0.0.1 that drops its first `drops` connections in
// the middle of the request (after the first bytes arrived, before the body is
// read) and then answers every request with 200.
class DroppingCollector {
public:
    explicit DroppingCollector(int drops) : drops_(drops) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() then tells which one it was.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("test collector could not listen on 127.0.0.1");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~DroppingCollector() {
        // The thread sees this within about 100 ms. The socket is closed after the join, so the
        // thread can't poll a descriptor number that has been given to something else.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    const CollectedLog& log() const { return log_; }

private:
    // Waits for data up to 100 ms at a time; false once stopping or after 3 s.
    bool readable(int fd) {
        // A closed connection also counts as readable; recv() then returns 0 and the caller gives
        // up.
        for (int i = 0; i < 30 && !stop_; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) return true;
        }
        return false;
    }

    void run() {
        while (!stop_) {
            if (!readable(fd_)) continue;
            int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            serve(client);
            ::close(client);
        }
    }

    void serve(int client) {
        CollectedRequest r;
        r.at = std::chrono::steady_clock::now();
        std::string data;
        char buf[4096];
        // One thread serves one connection at a time, so drops_ needs no lock. Waiting for the
        // first bytes means the client is already sending when the connection closes.
        if (drops_ > 0) {
            --drops_;
            if (readable(client)) (void)::recv(client, buf, sizeof buf, 0);
            log_.add(r);  // the body was never read
            return;       // closing now drops the request mid-way
        }
        std::size_t headerEnd = std::string::npos;
        std::size_t need = 0;
        while (!stop_) {
            // The 4 is the length of the blank line that ends the header. If that starts at byte
            // 150 and Content-Length is 300, 454 bytes are needed.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) break;
            if (!readable(client)) return;
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
            // Searches everything received so far, since one read may end in the middle of the
            // blank line.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headerEnd);
                for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                auto at = head.find("content-length:");
                // 15 is the length of the text searched for, and std::stoul skips the space after
                // it. Without this header, need stays 0.
                if (at != std::string::npos) need = std::stoul(head.substr(at + 15));
            }
        }
        r.body = nlohmann::json::parse(data.substr(headerEnd + 4, need), nullptr, false);
        r.accepted = true;
        log_.add(r);
        // sizeof counts the closing zero byte, hence the 1 taken off below. MSG_NOSIGNAL keeps a
        // client that has gone away from ending the test program with SIGPIPE.
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)::send(client, answer, sizeof answer - 1, MSG_NOSIGNAL);
    }

    int fd_ = -1;
    int port_ = 0;
    int drops_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    CollectedLog log_;
};
