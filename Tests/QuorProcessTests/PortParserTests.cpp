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

}  // namespace
}  // namespace quor
