#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorProcess/PortParser.hpp"

namespace quor {
namespace {

struct PortCase {
  std::string line;
  std::optional<int> port;
};

TEST(PortParser, FindsTheAnnouncedPortByExpressionOrderAndRange) {
  const std::vector<PortCase> cases{
      {"  Local:   http://localhost:5173/", 5173},
      {"running on 0.0.0.0:8000", 8000},
      {"listening on [::1]:3000", 3000},
      {"listening on [::]:3000", 3000},
      {"http://127.0.0.1:9000/", 9000},
      {"Listening on PORT 4000", 4000},
      {"port\t8080", 8080},
      // Spring Boot 2 lists its ports; Boot 3 names one.
      {"2026-12-16 14:08:38.041  INFO 48213 --- [           main] o.s.b.w.embedded.tomcat.TomcatWebServer  : "
       "Tomcat started on port(s): 8080 (http) with context path ''",
       8080},
      {"Netty started on port(s): 8081", 8081},
      {"Undertow started on port(s) 8082 (http)", 8082},
      {"port(s):8080", std::nullopt},
      {"Support 42", 42},
      {"report 42", 42},
      {"LOCALHOST:3000", std::nullopt},
      {"LOCALHOST:3000 on port 3001", 3001},
      {"http://192.168.1.5:3000", std::nullopt},
      {"port 6000 then localhost:5000", 5000},
      {"localhost:8", std::nullopt},
      {"localhost:123456", std::nullopt},
      {"Server running at http://localhost:300000/", std::nullopt},
      {"port 4294967297", std::nullopt},
      {"port 4294967297 then localhost:3000", 3000},
      {"localhost:300000 on port 3001", 3001},
      {"port 65535", 65535},
      {"localhost:00", std::nullopt},
      {"localhost:70000 then localhost:3000", std::nullopt},
      {"localhost:70000 on port 3000", 3000},
      {"localhost:\x1b[1m3000\x1b[0m", 3000},
      {"\x1b[32mport\x1b[0m 5000", 5000},
      {"localhost:\xd9\xa3\xd9\xa0\xd9\xa0\xd9\xa0", std::nullopt},  // Arabic-Indic digits
      {"localhost:\xd9\xa3\xd9\xa0\xd9\xa0\xd9\xa0 then localhost:3000", std::nullopt},
      {std::string("binary\0 dump, then localhost:3000", 33), 3000},
      {"invalid \xff bytes on localhost:3000", 3000},
      {"", std::nullopt},
      {"compiled successfully", std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(PortParser::port(test.line), test.port) << test.line;
}

TEST(PortParser, StripsControlSequencesOnly) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"\x1b[0;32mready\x1b[0m in 300 ms", "ready in 300 ms"},
      {"\x1b[2Kline", "line"},
      {"\x1b[?25lhidden cursor", "hidden cursor"},
      {"\x1b]0;title\x07rest", "\x1b]0;title\x07rest"},
      {"\x1b" "(Bcharset", "\x1b" "(Bcharset"},
      {"\x1b[>4;1mprivate", "\x1b[>4;1mprivate"},
      {"plain text", "plain text"},
      {std::string("a\x1b[0m\0b", 7), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(PortParser::stripANSI(text), stripped) << text;
}

// An address after the scheme of a database, cache or queue is that server's, in any case and
// through colours; a web address, or another word before "://", is not. A proxy's target and a
// live reload server are other servers too.
TEST(PortParser, TellsOtherServersAddressesFromTheServicesOwn) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"mongodb+srv://localhost:27017/test", true},
      {"Using postgresql://app@localhost:5432/app", true},
      {"jdbc:postgresql://localhost:5432/shop", true},
      {"MARIADB://localhost:3306/shop", true},
      {"session store \x1b[36mrediss://localhost:6380\x1b[39m", true},
      {"queue amqps://guest@localhost:5671/ opened", true},
      {"queue amqp://guest@localhost:5672/ opened", true},
      {"  Local:   http://localhost:5173/", false},
      {"Subscriptions ready at ws://localhost:4000/graphql", false},
      {"myredis://localhost:4000", false},
      {"Listening on port 3000", false},
      // A dev server's proxy names its target, and a live reload server its own port.
      {"[HPM] Proxy created: /api  -> http://localhost:8080", true},
      {"[HPM] Proxy created: /  -> http://127.0.0.1:3000", true},
      {"Live Reload listening on port 35729", true},
      {"LiveReload address: http://127.0.0.1:35729", true},
      {"Tomcat started on port(s): 8080 (http) with context path ''", false},
  };
  for (const auto& [line, other] : cases) EXPECT_EQ(PortParser::namesAnotherServer(line), other) << line;
}

// Debuggers, DevTools, databases, brokers and search engines listen too, beside a web server or
// under it, and no browser opens them: their lines give no port. The web servers' own lines,
// which name the same hosts and words, still give theirs.
TEST(PortParser, ServersNoBrowserOpensGiveNoPortAndWebServersStillDo) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases{
      {"A Dart VM Service on Linux is available at: http://127.0.0.1:36271/4pEuGDSNyGQ=/", std::nullopt},
      {"The Dart VM service is listening on http://127.0.0.1:8181/Hn9mW1qXzJk=/", std::nullopt},
      {"An Observatory debugger and profiler on Linux is available at: http://127.0.0.1:41457/5Yq0r2tG4HQ=/",
       std::nullopt},
      {"The Flutter DevTools debugger and profiler on Linux is available at: "
       "http://127.0.0.1:9101?uri=http://127.0.0.1:36271/4pEuGDSNyGQ=/",
       std::nullopt},
      {"Debug service listening on ws://127.0.0.1:51234/4pEuGDSNyGQ=/ws", std::nullopt},
      {"DevTools listening on ws://127.0.0.1:9222/devtools/browser/3c1f8a0e-5b7d-4d3e-9a3f-2f6f1e0b9c11",
       std::nullopt},
      {"db-1  | 2026-12-16 14:08:38.041 UTC [1] LOG:  listening on IPv4 address \"0.0.0.0\", port 5432", std::nullopt},
      {"db-1  | 2026-12-16 14:08:38.041 UTC [1] LOG:  listening on IPv6 address \"::\", port 5432", std::nullopt},
      {"\x1b[36mdb-1  |\x1b[0m LOG:  listening on IPv4 address \"0.0.0.0\", port 5432", std::nullopt},
      {"rabbitmq-1  | 2026-12-16 14:08:38.041178+00:00 [info] <0.726.0> started TCP listener on [::]:5672",
       std::nullopt},
      {"rabbitmq-1  | 2026-12-16 14:08:38.198+00:00 [info] <0.741.0> started TLS (SSL) listener on [::]:5671",
       std::nullopt},
      {"rabbitmq-1  | [info] <0.789.0> Management plugin: HTTP (non-TLS) listener started on port 15672", std::nullopt},
      {"elasticsearch-1  | publish_address {172.18.0.3:9300}, bound_addresses {0.0.0.0:9300}", std::nullopt},
      {"elasticsearch-1  | publish_address {172.18.0.3:9200}, bound_addresses {[::]:9200}", std::nullopt},
      {"zookeeper-1  | [2026-12-16 14:08:38,041] INFO binding to port 0.0.0.0/0.0.0.0:2181 "
       "(org.apache.zookeeper.server.NIOServerCnxnFactory)",
       std::nullopt},
      {"zookeeper-1  | INFO Started AdminServer on address 0.0.0.0, port 8080 and command URL /commands",
       std::nullopt},
      {"cassandra-1  | INFO  Starting listening for CQL clients on localhost/127.0.0.1:9042 (unencrypted)...",
       std::nullopt},
      {"kafka-1  | INFO Awaiting socket connections on 0.0.0.0:9092. (kafka.network.DataPlaneAcceptor)", std::nullopt},
      {"mongo-1  | I  NETWORK  [listener] waiting for connections on port 27017", std::nullopt},
      // The web servers' own lines.
      {"lib/main.dart is being served at http://localhost:8080", 8080},
      {"web-1  |   \xE2\x9E\x9C  Local:   http://localhost:5173/", 5173},
      {"web-1  | * Listening on http://0.0.0.0:3000", 3000},
      {"Started ServerConnector@5a7bd3f{HTTP/1.1, (http/1.1)}{0.0.0.0:8080}", 8080},
      {"Responding at http://0.0.0.0:8080", 8080},
      {"Running MyAppWeb.Endpoint with Bandit 1.5.0 at 127.0.0.1:4000 (http)", 4000},
      {"** Angular Live Development Server is listening on localhost:4200, open your browser on "
       "http://localhost:4200/ **",
       4200},
      {"Web Server is available at http://localhost:1313/ (bind address 127.0.0.1)", 1313},
      {"Listening on: http://localhost:8080", 8080},
      {"Netty started on port 8080", 8080},
  };
  for (const auto& [line, port] : cases) EXPECT_EQ(PortParser::announcedPort(line), port) << line;
}

// npm, pnpm, yarn and bun echo the script before it runs, under the label of concurrently or
// npm-run-all too: the port its command asks for may be taken, and the server then names another
// one. A server's own message that opens the same way still gives its port.
TEST(PortParser, APackageManagersEchoOfTheScriptGivesNoPort) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases{
      {"> vite --port 3000 --open", std::nullopt},
      {"> web@0.0.0 dev", std::nullopt},
      {"> web@0.0.1 dev /srv/report 4000", std::nullopt},
      {"> next dev -p 3000 --hostname localhost:3000", std::nullopt},
      {"> PORT=4000 react-scripts start --port 4000", std::nullopt},
      {"$ vite --port 3000", std::nullopt},
      {"\x1b[2m> vite --port 3000\x1b[22m", std::nullopt},
      {"[1] > vite --port 3000", std::nullopt},
      {"[client] $ vite --port 3000", std::nullopt},
      // What the server says of itself.
      {"Port 3000 is in use, trying another one...", std::nullopt},
      {"  \xE2\x9E\x9C  Local:   http://localhost:3001/", 3001},
      {"[1]   \xE2\x9E\x9C  Local:   http://localhost:3001/", 3001},
      {"> Ready on http://localhost:3000", 3000},
      {"> Running on localhost:3000", 3000},
      {">> listening on port 3000", 3000},
  };
  for (const auto& [line, port] : cases) EXPECT_EQ(PortParser::announcedPort(line), port) << line;
}

}  // namespace
}  // namespace quor
