#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// Reads the localhost port a development server announces in one line of its output, and
// removes terminal control sequences from text. Stateless and safe on any thread: the
// expressions are compiled once and only matched afterwards.
struct PortParser {
  // The text without colour and cursor sequences (ESC [ params intermediates final).
  static std::string stripANSI(std::string_view text);

  // The first port in 1...65535 that "localhost:N" (and its numeric forms) or "port N" (or a
  // list's "port(s): N") gives, tried in that order, after escape codes are stripped; none
  // otherwise. N is the whole run of digits there: part of a longer number is no port.
  static std::optional<int> port(std::string_view line);

  // True when the address in `line` is some other server's, which the line's service does not
  // listen on: the port is taken ("Port 5173 is in use, trying another one...", the real
  // address follows later); a connection to it failed ("connect ECONNREFUSED 127.0.0.1:3306",
  // "connection to … failed", "ETIMEDOUT") or is made ("Connecting to MongoDB at …",
  // "Connected to database on port 5432"); the address has a database's, cache's or queue's
  // scheme ("redis://localhost:6379"); requests are proxied to it ("[HPM] Proxy created: /api
  // -> http://localhost:8080"); its health is reported; or it is a message broker's, node's
  // debugger's ("Debugger listening on ws://…") or a live reload server's. A server no browser
  // opens names no port of the service either, though it runs beside it or under it: Dart's and
  // Flutter's debuggers and DevTools ("A Dart VM Service on Linux is available at: …", "Debug
  // service listening on ws://…"), and the databases, brokers and search engines of a compose
  // project (PostgreSQL's "listening on IPv4 address "0.0.0.0", port 5432", RabbitMQ's "started
  // TCP listener on [::]:5672", Elasticsearch's "bound_addresses {0.0.0.0:9300}", ZooKeeper's
  // "binding to port 0.0.0.0/0.0.0.0:2181"). The web server's own line still gives its port.
  static bool namesAnotherServer(std::string_view line);

  // True when `line` is npm's, pnpm's, yarn's or bun's echo of the script it runs ("> web@0.0.0
  // dev", "> vite --port 3000 --open", "$ vite --port 3000"), also under the label concurrently
  // or npm-run-all gives each command's lines ("[1] > vite --port 3000"): a port the command
  // names is the one it asks for, and the server's own line later names the one it got ("Port
  // 3000 is in use, trying another one..." then "Local: http://localhost:3001/"). A server's
  // own message that happens to open so ("> Ready on http://localhost:3000") is none: it opens
  // with a capital, where a command opens with its program or a variable it sets.
  static bool echoesCommand(std::string_view line);

  // The port a service announces in `line`: `port`, unless the line `namesAnotherServer` or
  // `echoesCommand`.
  static std::optional<int> announcedPort(std::string_view line);

  // False when no line of `text` can give a port: one pass over a whole read spares a chatty
  // service's lines the test one by one.
  static bool mayHoldPort(std::string_view text);
};

}  // namespace quor
