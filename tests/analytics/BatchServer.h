#pragma once
// BatchServer: a small HTTP server on 127.0.0.1 (a free port) for the delivery tests. It answers
// each POST with the next scripted reply (200 once the script is used up), or holds the request
// without an answer until it is destroyed; it records every request: its events' uuids, whether the
// body was gzipped, the key, the User-Agent and Authorization headers, and which uuids a 2xx
// acknowledged.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

struct BatchReply {
    int status = 200;
    std::string headers;  // extra header lines, each ending with "\r\n"
    bool hold = false;    // never answer
    std::string body = "{}";
};

inline BatchReply Answer(int status, std::string headers = {}) { return {status, std::move(headers), false}; }
inline BatchReply AnswerWithBody(int status, std::string body) { return {status, {}, false, std::move(body)}; }
inline BatchReply NoAnswer() { return {0, {}, true}; }

struct BatchRequest {
    std::string path;
    bool gzipped = false;
    std::string userAgent;  // the header's value, empty without one
    std::string authorization;
    nlohmann::json body;             // the decoded JSON body
    std::vector<std::string> uuids;  // of the batch's events, in order
    int status = 0;                  // what was answered (0: held)
};

class BatchServer {
public:
    // Without `keepBodies` only the uuids of each request are kept (load runs).
    explicit BatchServer(bool keepBodies = true) : keepBodies_(keepBodies) {

        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }

    ~BatchServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        acceptor_.join();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return connections_ == 0; });
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void Script(std::vector<BatchReply> replies) {
        std::lock_guard lock(mutex_);
        script_.assign(replies.begin(), replies.end());
    }

    std::vector<BatchRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // How often a 2xx acknowledged each uuid.
    std::map<std::string, int> Acknowledged() const {
        std::lock_guard lock(mutex_);
        std::map<std::string, int> counts;
        for (const auto& request : requests_)
            if (request.status >= 200 && request.status < 300)
                for (const auto& uuid : request.uuids) ++counts[uuid];
        return counts;
    }

    // Waits (at most 30 s, a guard against a hung test) until `count` requests have come in.
    bool WaitForRequests(std::size_t count) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return requests_.size() >= count; });
    }

private:
    void Accept() {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(client);
                return;
            }
            ++connections_;
            std::thread([this, client] {
                Serve(client);
                std::lock_guard done(mutex_);
                --connections_;
                changed_.notify_all();
            }).detach();
        }
    }

    // One request per connection (the reply closes it).
    void Serve(int client) {
        std::string data;
        char chunk[65536];
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        for (;;) {
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                contentLength = HeaderNumber(data.substr(0, headerEnd), "content-length");
                headerEnd += 4;
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + contentLength) break;
            const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(client);
                return;
            }
            data.append(chunk, static_cast<std::size_t>(n));
        }
        const std::string head = Lower(data.substr(0, headerEnd));
        BatchRequest request;
        request.path = data.substr(data.find(' ') + 1, data.find(' ', data.find(' ') + 1) - data.find(' ') - 1);
        request.gzipped = head.find("content-encoding: gzip") != std::string::npos;
        request.userAgent = HeaderValue(data.substr(0, headerEnd), "user-agent");
        request.authorization = HeaderValue(data.substr(0, headerEnd), "authorization");
        std::string body = data.substr(headerEnd, contentLength);
        if (request.gzipped) body = Gunzip(body);
        request.body = nlohmann::json::parse(body, nullptr, false);
        if (request.body.is_object() && request.body.contains("batch"))
            for (const auto& event : request.body["batch"]) request.uuids.push_back(event.value("uuid", ""));
        if (!keepBodies_) request.body = nullptr;

        std::unique_lock lock(mutex_);
        BatchReply reply;
        if (!script_.empty()) {
            reply = script_.front();
            script_.pop_front();
        }
        request.status = reply.hold ? 0 : reply.status;
        requests_.push_back(request);
        changed_.notify_all();
        if (reply.hold) {
            changed_.wait(lock, [this] { return stopping_; });
        } else {
            lock.unlock();
            const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\n" + reply.headers +
                                       "Content-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + reply.body;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // The value of a header line, as sent (its name matched in any case).
    static std::string HeaderValue(const std::string& head, const std::string& name) {
        const auto at = Lower(head).find("\r\n" + name + ":");
        if (at == std::string::npos) return {};
        const auto start = head.find_first_not_of(' ', at + name.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }

    static std::size_t HeaderNumber(const std::string& head, const std::string& name) {
        const std::string lower = Lower(head);
        const auto at = lower.find(name + ":");
        return at == std::string::npos ? 0 : std::stoul(lower.substr(at + name.size() + 1));
    }

    static std::string Gunzip(const std::string& bytes) {
        z_stream stream{};
        inflateInit2(&stream, 15 + 16);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        std::string out;
        char chunk[65536];
        int result = Z_OK;
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            out.append(chunk, sizeof chunk - stream.avail_out);
        }
        inflateEnd(&stream);
        return result == Z_STREAM_END ? out : std::string();
    }

    int listener_ = -1;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<BatchReply> script_;
    std::vector<BatchRequest> requests_;
    int connections_ = 0;  // being served
    bool keepBodies_;
    bool stopping_ = false;
    std::thread acceptor_;
};
