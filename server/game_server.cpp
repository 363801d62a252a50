#include "server/game_server.hpp"

#include <restinio/all.hpp>

#include <thread>

namespace sortie::server {

namespace {

using traits_t = restinio::default_traits_t;

// Enough for the largest base layout text with its JSON quoting.
constexpr std::size_t kMaxBody = 64 * 1024;
constexpr std::size_t kMaxUrl = 8 * 1024;

const char* reason_of(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        default: return "Internal Server Error";
    }
}

restinio::request_handling_status_t serve(Operations& ops, const restinio::request_handle_t& req) {
    Request r;
    r.method = req->header().method().c_str();
    r.path = std::string(req->header().path());
    Reply reply;
    // The query is decoded once, here; the handlers see plain values.
    auto query = restinio::try_parse_query<restinio::parse_query_traits::relaxed>(req->header().query());
    if (!query) {
        reply = Reply{400, "text/plain", "refused: query not decodable\n"};
    } else {
        r.query.reserve(query->size());
        for (const auto& [k, v] : *query) r.query.emplace_back(std::string(k), std::string(v));
        r.body = req->body();
        r.peer = req->remote_endpoint().address().to_string();
        reply = ops.handle(r);
    }
    req->create_response(restinio::http_status_line_t{restinio::http_status_code_t{static_cast<std::uint16_t>(reply.status)},
                                                      reason_of(reply.status)})
        .append_header(restinio::http_field::content_type, reply.content_type)
        .set_body(std::move(reply.body))
        .done();
    return restinio::request_accepted();
}

}  // namespace

struct GameServer::Http {
    restinio::running_server_handle_t<traits_t> handle;
    bool stopped = false;
};

GameServer::GameServer(GameServerConfig config) {
    db_ = open_database(config.db_target);
    store_ = std::make_unique<Store>(*db_);
    ops_ = std::make_unique<Operations>(*store_, config.net, config.operations);

    std::size_t threads = config.threads ? config.threads : std::max(1u, std::thread::hardware_concurrency());
    std::uint16_t bound_port = 0;
    Operations* ops = ops_.get();
    auto settings = restinio::server_settings_t<traits_t>{}
                        .address(config.bind)
                        .port(config.port)
                        .incoming_http_msg_limits(
                            restinio::incoming_http_msg_limits_t{}.max_body_size(kMaxBody).max_url_size(kMaxUrl))
                        .acceptor_post_bind_hook([&bound_port](restinio::asio_ns::ip::tcp::acceptor& a) {
                            bound_port = a.local_endpoint().port();
                        })
                        .request_handler([ops](restinio::request_handle_t req) { return serve(*ops, req); });
    http_ = std::make_unique<Http>();
    http_->handle = restinio::run_async<traits_t>(restinio::own_io_context(), std::move(settings), threads);
    port_ = bound_port;
}

void GameServer::stop() {
    if (!http_ || http_->stopped) return;
    http_->stopped = true;
    http_->handle->stop();
    http_->handle->wait();
}

GameServer::~GameServer() { stop(); }

}  // namespace sortie::server
