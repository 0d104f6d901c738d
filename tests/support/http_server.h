#pragma once
// A small HTTP server on 127.0.0.1 for tests and benchmarks, on a port of its own, one
// thread per connection. Paths:
//   /ok     200 with a short body
//   /error  500
//   /slow   answers after `slowSeconds` (past a client's timeout)
//   /loop   302 back to /loop, without end
//   /to-ok  302 to /ok
// DownUrl() names a port where nobody listens.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lr::test {

class HttpServer {
 public:
  explicit HttpServer(double slowSeconds = 3.0);
  ~HttpServer();  // stops listening and waits for its connections (a slow one ends early)
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool running() const { return listener_ >= 0; }
  int port() const { return port_; }
  std::string Url(const std::string& path) const;  // http://127.0.0.1:PORT/path
  int requests() const { return requests_.load(); }  // requests read so far

  static std::string DownUrl();

 private:
  void Accept();
  void Serve(int connection);

  double slowSeconds_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};

}  // namespace lr::test
