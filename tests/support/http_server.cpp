/*
 * Answers HTTP requests on a loopback port with fixed replies chosen by path. The constructor
 * opens the listening socket and starts an accepting thread, which gives each connection a thread
 * of its own to read the request headers, send one reply and close. The threads share the atomic
 * `stop_`, and they wait in short slices so that they notice it soon. Shutdown depends on order:
 * the accepting thread is joined first, then the connection threads, and the listener is closed
 * last.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace lr::test {

namespace {

// Returns a listening socket the caller must close, or -1 with `*port` left as it was.
int Listen(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t length = sizeof address;
  // Binding to port 0 lets the kernel choose, so getsockname has to read the chosen port back.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// send may take part of the text, hence the loop. MSG_NOSIGNAL turns a client that hung up into an
// error return instead of a SIGPIPE that would end the process.
void SendAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// `extra` holds whole header lines, each with its own line ending, because the blank line before
// the body follows it directly.
std::string Reply(int status, const char* reason, const std::string& extra, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

}  // namespace

HttpServer::HttpServer(double slowSeconds) : slowSeconds_(slowSeconds) {
  listener_ = Listen(&port_);
  if (listener_ >= 0) acceptor_ = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer() {
  stop_ = true;
  // Once this thread has ended, nothing can add to `connections_`, so the swap below takes them
  // all.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    connections.swap(connections_);
  }
  for (std::thread& t : connections) t.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string HttpServer::DownUrl() {
  // A port that was free a moment ago and has nobody listening now.
  int port = 0;
  // If Listen fails, the port in the URL stays 0.
  const int fd = Listen(&port);
  if (fd >= 0) ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + "/ok";
}

void HttpServer::Accept() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 50 ms timeout bounds how long a stop goes unnoticed.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void HttpServer::Serve(int connection) {
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stop_) {
    pollfd p{connection, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  ++requests_;
  // In "GET /ok HTTP/1.1" the first space is at 3, so the path starts at 4 and runs 3 characters
  // to the space at 7. With no space, npos + 1 wraps to 0 and the whole text becomes the path,
  // which ends in a 404.
  const std::size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  if (path == "/ok") {
    SendAll(connection, Reply(200, "OK", "", "online"));
  } else if (path == "/error") {
    SendAll(connection, Reply(500, "Internal Server Error", "", "down"));
  } else if (path == "/loop") {
    SendAll(connection, Reply(302, "Found", "Location: " + Url("/loop") + "\r\n", ""));
  } else if (path == "/to-ok") {
    SendAll(connection, Reply(302, "Found", "Location: " + Url("/ok") + "\r\n", ""));
  } else if (path == "/slow") {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(slowSeconds_);
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SendAll(connection, Reply(200, "OK", "", "late"));
  } else {
    SendAll(connection, Reply(404, "Not Found", "", ""));
  }
  ::close(connection);
}

}  // namespace lr::test
