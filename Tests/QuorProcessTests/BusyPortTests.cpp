// A dev server whose usual port is taken says so, names that port, and moves on to another; one
// whose database or cache is not there names that server's address in the failed connection;
// one that uses a database, a cache, a broker or another server, or runs under node's debugger,
// names that server's address before its own: the service's port is the one it listens on,
// never the other server's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"
#include "QuorKit/EscapeSequences.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

using test::eventually;

class BusyPortTest : public test::ServiceFixture {
 protected:
  // Every port the service was ever shown running on, in order.
  std::vector<int> portsShown(const ServiceID& id) const {
    std::vector<int> ports;
    for (const auto& state : history(id))
      if (state.port()) ports.push_back(*state.port());
    return ports;
  }
};

struct Banner {
  std::string server;
  std::string otherServerLine;
  std::string addressLine;
  int port;
};

const std::vector<Banner> banners{
    {"vite", "Port 5173 is in use, trying another one...", "  \xE2\x9E\x9C  Local:   http://localhost:5174/", 5174},
    {"next", " \xE2\x9A\xA0 Port 3000 is in use, trying 3001 instead.", "   - Local:        http://localhost:3001", 3001},
    {"cra", "\x1b[31mSomething is already running on port 3000.\x1b[39m", "  Local:            http://localhost:3001",
     3001},
    {"flask",
     "Port 5000 is in use by another program. Either identify and stop that program, or start the server with a "
     "different port.",
     " * Running on http://127.0.0.1:5001", 5001},
    {"puma", "Address already in use - bind(2) for \"0.0.0.0\" port 3000 (Errno::EADDRINUSE)",
     "* Listening on http://0.0.0.0:3001", 3001},
    // fastify/demo without its MySQL: pino-pretty under concurrently, the listen line a second later.
    {"fastify", "[App] [14:02:11.482] \x1b[31mERROR\x1b[39m (48213): \x1b[36mconnect ECONNREFUSED 127.0.0.1:3306\x1b[39m",
     "[App] [14:02:12.507] \x1b[32mINFO\x1b[39m (48213): \x1b[36mServer listening at http://127.0.0.1:3000\x1b[39m", 3000},
    // node-express-boilerplate without its MongoDB: winston's line for mongoose's failure.
    {"express", "\x1b[31merror\x1b[39m: MongooseServerSelectionError: connect ECONNREFUSED 127.0.0.1:27017",
     "\x1b[32minfo\x1b[39m: Listening to port 3000", 3000},
    {"django",
     "django.db.utils.OperationalError: connection to server at \"localhost\" (127.0.0.1), port 5432 failed: "
     "Connection refused",
     "Starting development server at http://127.0.0.1:8000/", 8000},
    {"redis", "Could not connect to Redis at 127.0.0.1:6379: Connection refused", "Listening on port 4000", 4000},
    {"pg, timed out", "Error: connect ETIMEDOUT 127.0.0.1:5432", "Server ready at http://localhost:4000/graphql", 4000},
    {"pg, unreachable", "Error: connect EHOSTUNREACH 127.0.0.1:5432", "  Local:   http://localhost:5173/", 5173},
    // Servers a service uses or serves beside its own, named before the service's own address by
    // real listening lines: Vite, Next, Django, Flask, Rails, Spring, Go's Echo, Express.
    {"mongodb", "Connecting to MongoDB at mongodb://127.0.0.1:27017/test", "Server listening on http://localhost:8000",
     8000},
    {"node --inspect", "Debugger listening on ws://127.0.0.1:9229/1d6bdc20-ed36-44be-8cec-54c0e4cec026",
     "Example app listening on port 3000", 3000},
    {"postgres", "Connected to postgres://localhost:5432/app", "Starting development server at http://127.0.0.1:8000/",
     8000},
    {"redis url", "Using Redis at redis://localhost:6379", "* Listening on http://127.0.0.1:3000", 3000},
    {"mysql url", "DATABASE_URL=mysql://root@127.0.0.1:3306/app", "   - Local:        http://localhost:3000", 3000},
    {"database port", "Connected to database on port 5432", " * Running on http://127.0.0.1:5000", 5000},
    {"kafka",
     "Kafka broker localhost:9092 ready",
     "2026-12-16T14:08:38.041Z  INFO 48213 --- [           main] o.s.b.w.embedded.tomcat.TomcatWebServer  : "
     "Tomcat started on port 8080 (http) with context path ''",
     8080},
    {"vite proxy", "Proxying /api to http://localhost:8080", "  \xE2\x9E\x9C  Local:   http://localhost:5173/", 5173},
    {"elasticsearch", "Elasticsearch at http://localhost:9200 is healthy", "\xE2\x87\xA8 http server started on [::]:1323",
     1323},
    // The dev proxy of the Angular, Vue and React templates names its target before the dev
    // server's own address.
    {"angular proxy", "[HPM] Proxy created: /api  -> http://localhost:8080",
     "  \xE2\x9E\x9C  Local:   http://localhost:4200/", 4200},
    // Laravel's asset watcher with its live reload server, then `php artisan serve`.
    {"laravel live reload", "Live Reload listening on port 35729",
     "   INFO  Server running on [http://127.0.0.1:8000].", 8000},
    // Servers no browser opens, started under the service (a Flutter run's debugger and
    // DevTools) or beside it (a compose project's database, broker and search engine, whose
    // lines come first when they are listed first), before the web server's own line.
    {"flutter web debugger", "Debug service listening on ws://127.0.0.1:51234/4pEuGDSNyGQ=/ws",
     "lib/main.dart is being served at http://localhost:8080", 8080},
    {"dart vm service", "A Dart VM Service on Linux is available at: http://127.0.0.1:36271/4pEuGDSNyGQ=/",
     "lib/main.dart is being served at http://localhost:8081", 8081},
    {"flutter devtools",
     "The Flutter DevTools debugger and profiler on Linux is available at: "
     "http://127.0.0.1:9101?uri=http://127.0.0.1:36271/4pEuGDSNyGQ=/",
     "lib/main.dart is being served at http://localhost:8082", 8082},
    {"compose postgres",
     "\x1b[36mdb-1   | \x1b[0m2026-12-16 14:08:38.041 UTC [1] LOG:  listening on IPv4 address \"0.0.0.0\", port 5432",
     "\x1b[33mweb-1  | \x1b[0m  \xE2\x9E\x9C  Local:   http://localhost:5173/", 5173},
    {"compose postgres ipv6", "db-1   | 2026-12-16 14:08:38.041 UTC [1] LOG:  listening on IPv6 address \"::\", port 5432",
     "web-1  | Server listening on http://0.0.0.0:3000", 3000},
    {"compose rabbitmq",
     "rabbitmq-1  | 2026-12-16 14:08:38.041178+00:00 [info] <0.726.0> started TCP listener on [::]:5672",
     "web-1       | * Listening on http://0.0.0.0:3000", 3000},
    {"compose rabbitmq management",
     "rabbitmq-1  | 2026-12-16 14:08:39.112+00:00 [info] <0.789.0> Management plugin: HTTP (non-TLS) listener "
     "started on port 15672",
     "web-1       | Starting development server at http://0.0.0.0:8000/", 8000},
    {"compose elasticsearch",
     "elasticsearch-1  | {\"@timestamp\":\"2026-12-16T14:08:38.041Z\", \"log.level\": \"INFO\", \"message\":"
     "\"publish_address {172.18.0.3:9300}, bound_addresses {0.0.0.0:9300}\", \"log.logger\":"
     "\"org.elasticsearch.transport.TransportService\"}",
     "web-1            |  * Running on http://127.0.0.1:5000", 5000},
    {"compose zookeeper",
     "zookeeper-1  | [2026-12-16 14:08:38,041] INFO binding to port 0.0.0.0/0.0.0.0:2181 "
     "(org.apache.zookeeper.server.NIOServerCnxnFactory)",
     "web-1        |    - Local:        http://localhost:3000", 3000},
    {"compose zookeeper admin",
     "zookeeper-1  | [2026-12-16 14:08:38,201] INFO Started AdminServer on address 0.0.0.0, port 8080 and command "
     "URL /commands (org.apache.zookeeper.server.admin.JettyAdminServer)",
     "web-1        | Listening on port 4000", 4000},
    {"compose kafka",
     "kafka-1  | [2026-12-16 14:08:41,377] INFO Awaiting socket connections on 0.0.0.0:9092. "
     "(kafka.network.DataPlaneAcceptor)",
     "web-1    | Server ready at http://localhost:4000/graphql", 4000},
    {"compose mongo 4", "mongo-1  | 2026-12-16T14:08:38.041+0000 I  NETWORK  [listener] waiting for connections on port 27017",
     "web-1    | Example app listening on port 3000", 3000},
    // Spring Boot 2 without its PostgreSQL, which lists its ports.
    {"spring boot 2",
     "org.postgresql.util.PSQLException: Connection to localhost:5432 refused. Check that the hostname and port are "
     "correct and that the postmaster is accepting TCP/IP connections.",
     "2026-12-16 14:08:38.041  INFO 48213 --- [           main] o.s.b.w.embedded.tomcat.TomcatWebServer  : "
     "Tomcat started on port(s): 8080 (http) with context path ''",
     8080},
};

// What a failure quotes of a line: the text a terminal shows.
// As a failure quotes a line: without its escapes, nor the space it opens with.
std::string plain(const std::string& line) {
  return std::string(trimmingSpacesAndTabs(withoutEscapeSequences(line).text));
}

std::string printLines(const std::vector<std::string>& lines) {
  std::string command = "printf '%s\\n'";
  for (const auto& line : lines) command += " " + CommandBuilder::quote(line);
  return command;
}

TEST_F(BusyPortTest, TheAddressAfterAnotherServersGivesTheRealPort) {
  std::vector<ServiceID> ids;
  for (const auto& banner : banners) ids.push_back(start(printLines({banner.otherServerLine, banner.addressLine}), banner.server));
  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < banners.size(); ++i) {
    EXPECT_EQ(portsShown(ids[i]), std::vector<int>{banners[i].port}) << banners[i].server;
    EXPECT_EQ(state(ids[i]), ServiceState::stopped()) << banners[i].server;
  }
}

TEST_F(BusyPortTest, AnotherServersAddressAloneGivesNoPortAndTheFailure) {
  std::vector<ServiceID> ids;
  for (const auto& banner : banners) ids.push_back(start(printLines({banner.otherServerLine}) + "; exit 1", banner.server));
  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < banners.size(); ++i) {
    EXPECT_EQ(history(ids[i]), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(),
                                                          ServiceState::failed("Exited with code 1: " +
                                                                               plain(banners[i].otherServerLine))}))
        << banners[i].server;
  }
}

}  // namespace
}  // namespace quor
