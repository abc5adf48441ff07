#include "QuorProcess/PortParser.hpp"

#include <glibmm/regex.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "QuorKit/Utf8.hpp"
#include "QuorProcess/LineLabel.hpp"

namespace quor {
namespace {

const Glib::RefPtr<Glib::Regex>& ansi() {
  static const auto expression = Glib::Regex::create("\x1b\\[[0-9;?]*[ -/]*[@-~]", Glib::Regex::CompileFlags::OPTIMIZE);
  return expression;
}

struct PortPattern {
  Glib::RefPtr<Glib::Regex> expression;
  // A cheap test that the text can match at all: most output lines hold neither form, and a
  // chatty service runs every line through here until it announces a port.
  bool (*mayMatch)(std::string_view text);
};

bool hasColon(std::string_view text) { return text.find(':') != std::string_view::npos; }

char lowercaseASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Where the next `c` is at or after `from`; the text's size when there is none.
std::size_t next(std::string_view text, char c, std::size_t from) {
  if (from >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + from, c, text.size() - from);
  return found == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

bool isOrt(std::string_view text, std::size_t p) {
  return p + 4 <= text.size() && lowercaseASCII(text[p + 1]) == 'o' && lowercaseASCII(text[p + 2]) == 'r' &&
         lowercaseASCII(text[p + 3]) == 't';
}

// Where `lowercaseWord` first stands in `text` at or after `from`, in any case; npos when nowhere.
std::size_t findIgnoringCase(std::string_view text, std::string_view lowercaseWord, std::size_t from = 0) {
  if (from > text.size()) return std::string_view::npos;
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), lowercaseWord.begin(),
                                 lowercaseWord.end(), [](char a, char b) { return lowercaseASCII(a) == b; });
  return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// What a line says when the address in it is some other server's: its port is taken, a
// connection to it failed or is made ("Connected to database on port 5432"), requests are
// proxied to it (a dev server's proxy, "[HPM] Proxy created: /api  -> http://localhost:8080"),
// its health is reported ("Elasticsearch at http://localhost:9200 is healthy"), or it is a
// message broker, node's debugger ("Debugger listening on ws://127.0.0.1:9229/…") or the
// server that tells browsers to reload ("Live Reload listening on port 35729"). Or the server is
// one no browser opens, started beside the service or by it: Dart's and Flutter's debuggers ("A
// Dart VM Service on Linux is available at: http://127.0.0.1:36271/…", "Debug service listening
// on ws://…", "An Observatory debugger …", the DevTools), a database's, broker's or search
// engine's listener in a compose project's output (PostgreSQL's "listening on IPv4 address
// "0.0.0.0", port 5432", RabbitMQ's "started TCP listener on [::]:5672" and "HTTP (non-TLS)
// listener started on port 15672", Elasticsearch's "bound_addresses {0.0.0.0:9300}", Kafka's
// "Awaiting socket connections on 0.0.0.0:9092", MongoDB's "waiting for connections on port
// 27017", ZooKeeper's "Started AdminServer on address 0.0.0.0, port 8080").
constexpr auto otherServerPhrases = std::to_array<std::string_view>({
    "in use",        "already",      "eaddrinuse",   "econnrefused",       "etimedout",
    "ehostunreach",  "connection refused", "could not connect", "connect to", "connects to",
    "connecting to", "connected to", "connection to", "proxying",          "proxy to",
    "proxies to",    "proxied to",   "proxy created", "[hpm]",             "healthy",
    "debugger listening", "broker",  "live reload",  "livereload",        "dart vm service",
    "debug service", "observatory",  "devtools",     "listening on ipv4",  "listening on ipv6",
    "tcp listener",  "tls) listener", "ssl) listener", "bound_addresses",  "publish_address",
    "awaiting socket connections", "waiting for connections", "ready for connections", "adminserver"});

// The schemes of the databases, caches and queues a service uses, which no browser opens:
// "mongodb://127.0.0.1:27017/test", "DATABASE_URL=mysql://root@127.0.0.1:3306/app".
constexpr std::array<std::string_view, 10> otherServerSchemes{
    "mongodb", "mongodb+srv", "postgres", "postgresql", "mysql", "mariadb", "redis", "rediss", "amqp", "amqps"};

bool isSchemeCharacter(char c) {
  const char lower = lowercaseASCII(c);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
}

bool hasOtherServersScheme(std::string_view line) {
  for (std::size_t slashes = line.find("://"); slashes != std::string_view::npos;
       slashes = line.find("://", slashes + 1)) {
    std::size_t start = slashes;
    while (start > 0 && isSchemeCharacter(line[start - 1])) --start;
    std::string scheme(line.substr(start, slashes - start));
    std::ranges::transform(scheme, scheme.begin(), lowercaseASCII);
    if (std::ranges::find(otherServerSchemes, scheme) != otherServerSchemes.end()) return true;
  }
  return false;
}

// An address as Java writes a socket's, its host's name and its number joined by a slash, which
// the JVM's servers of databases and queues print as they bind ("binding to port
// 0.0.0.0/0.0.0.0:2181", Cassandra's "listening for CQL clients on localhost/127.0.0.1:9042");
// a web server's line gives a URL ("http://localhost:8080", two slashes).
bool hasJavaSocketAddress(std::string_view line) {
  constexpr std::array<std::string_view, 4> hosts{"0.0.0.0:", "127.0.0.1:", "localhost:", "[::"};
  for (std::size_t slash = line.find('/'); slash != std::string_view::npos; slash = line.find('/', slash + 1)) {
    if (slash == 0) continue;
    const char before = lowercaseASCII(line[slash - 1]);
    const bool afterName = (before >= 'a' && before <= 'z') || (before >= '0' && before <= '9') || before == '.';
    const std::string_view rest = line.substr(slash + 1);
    if (afterName && std::ranges::any_of(hosts, [&](std::string_view host) { return rest.starts_with(host); }))
      return true;
  }
  return false;
}

// "port" has no non-ASCII case variants, so an ASCII case-insensitive search is exact. The two
// cases of the first letter are looked for apart, each at memchr's pace.
bool hasWordPort(std::string_view text) {
  std::size_t lower = next(text, 'p', 0), upper = next(text, 'P', 0);
  while (lower < text.size() || upper < text.size()) {
    if (lower < upper) {
      if (isOrt(text, lower)) return true;
      lower = next(text, 'p', lower + 1);
    } else {
      if (isOrt(text, upper)) return true;
      upper = next(text, 'P', upper + 1);
    }
  }
  return false;
}

const std::array<PortPattern, 2>& patterns() {
  using Flags = Glib::Regex::CompileFlags;
  static const std::array<PortPattern, 2> list{{
      {Glib::Regex::create("(?:localhost|127\\.0\\.0\\.1|0\\.0\\.0\\.0|\\[::1?\\]):(\\d{2,5})(?!\\d)", Flags::OPTIMIZE),
       hasColon},
      // Spring Boot 2 names its ports in a list: "Tomcat started on port(s): 8080 (http)".
      {Glib::Regex::create("port(?:\\(s\\):?)?\\s+(\\d{2,5})(?!\\d)", Flags::CASELESS | Flags::OPTIMIZE), hasWordPort},
  }};
  return list;
}

// Group 1 of the first match as a port, when it is ASCII digits in range. The digit class
// also takes other scripts' digits, which are no port.
std::optional<int> firstPort(const Glib::RefPtr<Glib::Regex>& expression, const std::string& text) {
  Glib::MatchInfo match;
  if (!expression->match(text.c_str(), static_cast<gssize>(text.size()), 0, match)) return std::nullopt;
  int start = 0, end = 0;
  if (!match.fetch_pos(1, start, end) || start < 0 || end <= start) return std::nullopt;
  int value = 0;
  for (int i = start; i < end; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

// The expressions work on valid UTF-8 only; outside text may not be.
std::string validText(std::string_view text) {
  if (isUTF8WithoutNUL(text)) return std::string(text);
  return lossyUTF8(text);
}

// `line` itself when it holds no escape, else its stripped copy, kept in `storage`.
std::string_view withoutEscapes(std::string_view line, std::string& storage) {
  if (line.find('\x1b') == std::string_view::npos) return line;
  storage = PortParser::stripANSI(line);
  return storage;
}

}  // namespace

std::string PortParser::stripANSI(std::string_view text) {
  if (text.find('\x1b') == std::string_view::npos) return std::string(text);
  // Matches are cut out by position: GLib's replace hands back a C string, which would end the
  // text at its first NUL byte.
  const std::string valid = validText(text);
  std::string stripped;
  stripped.reserve(valid.size());
  std::size_t kept = 0;
  Glib::MatchInfo match;
  for (bool found = ansi()->match(valid.c_str(), static_cast<gssize>(valid.size()), 0, match); found;
       found = match.next()) {
    int start = 0, end = 0;
    if (!match.fetch_pos(0, start, end)) break;
    stripped.append(valid, kept, static_cast<std::size_t>(start) - kept);
    kept = static_cast<std::size_t>(end);
  }
  stripped.append(valid, kept);
  return stripped;
}

// Stripping escapes only removes text, so without an escape the text must hold what one of
// the expressions needs, stripped or not.
bool PortParser::mayHoldPort(std::string_view text) {
  return text.find('\x1b') != std::string_view::npos || hasColon(text) || hasWordPort(text);
}

bool PortParser::namesAnotherServer(std::string_view rawLine) {
  std::string stripped;
  const std::string_view line = withoutEscapes(rawLine, stripped);
  if (std::ranges::any_of(otherServerPhrases, [&](std::string_view phrase) {
        return findIgnoringCase(line, phrase) != std::string_view::npos;
      }))
    return true;
  if (hasOtherServersScheme(line) || hasJavaSocketAddress(line)) return true;
  // "connection to server at "localhost" (::1), port 5432 failed: …"
  const std::size_t connect = findIgnoringCase(line, "connect");
  return connect != std::string_view::npos && findIgnoringCase(line, "failed", connect) != std::string_view::npos;
}

std::optional<int> PortParser::port(std::string_view line) {
  std::string stripped;
  const std::string_view text = withoutEscapes(line, stripped);
  for (const auto& pattern : patterns()) {
    if (!pattern.mayMatch(text)) continue;
    if (auto port = firstPort(pattern.expression, validText(text))) return port;
  }
  return std::nullopt;
}

bool PortParser::echoesCommand(std::string_view rawLine) {
  std::string stripped;
  const std::string_view line = LineLabel::past(withoutEscapes(rawLine, stripped));
  if (!line.starts_with("> ") && !line.starts_with("$ ")) return false;
  const std::string_view said = line.substr(2);
  const std::string_view first = said.substr(0, said.find(' '));
  const bool capitalised = !first.empty() && first[0] >= 'A' && first[0] <= 'Z';
  return !capitalised || first.find('=') != std::string_view::npos;
}

std::optional<int> PortParser::announcedPort(std::string_view line) {
  auto found = port(line);
  if (found && (namesAnotherServer(line) || echoesCommand(line))) return std::nullopt;
  return found;
}

}  // namespace quor
