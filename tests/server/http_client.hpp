#pragma once
// A small blocking HTTP/1.1 client over one keep-alive loopback connection,
// enough to speak to the game server the way the game does.

#include <asio.hpp>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sortie::test {

// A header that did not come leaves its string empty. The body is kept as sent, still compressed
// if it came so, and read_response leaves sent_bytes at 0.
struct HttpResponse {
    int status = 0;
    std::string content_type;
    std::string body;
    std::string retry_after;
    std::string content_encoding;
    std::string vary;
    std::size_t sent_bytes = 0;  // the body's length as it came, before any inflating
};

// A whole gzip stream inflated; its check value and length are verified by
// zlib, and anything after the stream's end is a fault too.
inline std::string gunzip(const std::string& packed) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib accept only a gzip wrapper; 15 is the largest
    // window, so it fits whatever window the sender used.
    if (inflateInit2(&z, 16 + 15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        // Each pass drains at most one chunk: 40000 bytes come out as 16384, 16384 and 7232. Empty
        // or cut input ends in Z_BUF_ERROR, since inflate can make no progress, and is refused
        // below.
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) throw std::runtime_error("not one whole gzip stream (zlib " + std::to_string(rc) + ")");
    return out;
}

class HttpClient {
public:
    explicit HttpClient(std::uint16_t port) : port_(port), socket_(io_) {}

    HttpResponse get(const std::string& target) { return send("GET", target, "", ""); }
    // With header lines of the caller's own ("Name: value\r\n" each).
    HttpResponse get(const std::string& target, const std::string& headers) { return send("GET", target, "", "", headers); }
    HttpResponse post(const std::string& target, const std::string& body,
                      const std::string& content_type = "application/json") {
        return send("POST", target, body, content_type);
    }

private:
    HttpResponse send(const std::string& method, const std::string& target, const std::string& body,
                      const std::string& content_type, const std::string& headers = "") {
        for (int attempt = 0;; ++attempt) {
            try {
                if (!socket_.is_open()) socket_.connect({asio::ip::make_address("127.0.0.1"), port_});
                std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
                if (!content_type.empty()) req += "Content-Type: " + content_type + "\r\n";
                // Each of the caller's lines must bring its own line break, or Content-Length
                // would run into the last one.
                req += headers;
                req += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
                asio::write(socket_, asio::buffer(req));
                return read_response();
            } catch (const std::system_error&) {
                // The server may have closed an idle keep-alive connection.
                std::error_code ignored;
                socket_.close(ignored);
                // Bytes left from a half-read answer would otherwise be parsed as the start of the
                // next one.
                buffer_.consume(buffer_.size());
                // The first failure loops round to a new connection; the second reaches the
                // caller.
                if (attempt == 1) throw;
            }
        }
    }

    HttpResponse read_response() {
        asio::read_until(socket_, buffer_, "\r\n\r\n");
        std::string all(asio::buffers_begin(buffer_.data()), asio::buffers_end(buffer_.data()));
        const std::size_t head_end = all.find("\r\n\r\n");
        const std::string head = all.substr(0, head_end);
        buffer_.consume(head_end + 4);

        HttpResponse r;
        // In "HTTP/1.1 200 OK" the first space is at 8, so the three characters from 9 give 200.
        r.status = std::stoi(head.substr(head.find(' ') + 1, 3));
        std::size_t length = 0;
        bool close = false;
        // pos stands on the line break before each header line. The last line has none after it,
        // so next becomes npos and ends the loop.
        std::size_t pos = head.find("\r\n");
        while (pos != std::string::npos && pos < head.size()) {
            const std::size_t next = head.find("\r\n", pos + 2);
            const std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                if (name == "content-length") length = std::stoul(value);
                if (name == "content-type") r.content_type = value;
                if (name == "retry-after") r.retry_after = value;
                if (name == "content-encoding") r.content_encoding = value;
                if (name == "vary") r.vary = value;
                if (name == "connection" && value == "close") close = true;
            }
            pos = next;
        }
        // read_until may already have taken in part of the body. With 300 of 1000 bytes buffered,
        // exactly 700 more are read; asking for more would block on a connection kept open.
        if (buffer_.size() < length) asio::read(socket_, buffer_, asio::transfer_exactly(length - buffer_.size()));
        r.body.assign(asio::buffers_begin(buffer_.data()), asio::buffers_begin(buffer_.data()) + length);
        buffer_.consume(length);
        if (close) socket_.close();
        return r;
    }

    std::uint16_t port_;
    asio::io_context io_;
    // Built on io_, which must stay declared above it, since members are constructed in
    // declaration order.
    asio::ip::tcp::socket socket_;
    asio::streambuf buffer_;
};

}  // namespace sortie::test
