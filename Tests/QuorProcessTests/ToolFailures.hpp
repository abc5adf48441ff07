#pragma once
#include <string>
#include <vector>

namespace quor::test {

// How real tools end their output when they fail, copied from their runs, and the line a
// failure quotes: the one that says what failed, not the closing lines some tools print after it.
struct ToolFailure {
  const char* tool;
  std::string output;
  std::string quoted;
};

inline const std::vector<ToolFailure>& toolFailures() {
  static const std::vector<ToolFailure> failures{
      {"node, port taken", R"(node:events:502
      throw er; // Unhandled 'error' event
      ^

Error: listen EADDRINUSE: address already in use :::3000
    at Server.setupListenHandle [as _listen2] (node:net:1908:16)
    at listenInCluster (node:net:1965:12)
    at Server.listen (node:net:2067:7)
    at Server.<anonymous> (/srv/api/index.js:1:105)
    at Object.onceWrapper (node:events:638:28)
    at Server.emit (node:events:536:35)
    at emitListeningNT (node:net:1951:10)
    at process.processTicksAndRejections (node:internal/process/task_queues:81:21)
Emitted 'error' event on Server instance at:
    at emitErrorNT (node:net:1944:8)
    at process.processTicksAndRejections (node:internal/process/task_queues:82:21) {
  code: 'EADDRINUSE',
  errno: -98,
  syscall: 'listen',
  address: '::',
  port: 3000
}

Node.js v20.20.2
)",
       "Error: listen EADDRINUSE: address already in use :::3000"},
      {"pnpm, no terminal", R"(
> web@0.0.1 dev /srv/web
> vite

node:tty:92
    throw new ERR_TTY_INIT_FAILED(ctx);
    ^

SystemError [ERR_TTY_INIT_FAILED]: TTY initialization failed: uv_tty_init returned EINVAL (invalid argument)
    at new WriteStream (node:tty:92:11)
    at createWritableStdioStream (node:internal/bootstrap/switches/is_main_thread:56:16)
    at process.getStdout [as stdout] (node:internal/bootstrap/switches/is_main_thread:152:12) {
  code: 'ERR_TTY_INIT_FAILED',
  info: {
    errno: -22,
    code: 'EINVAL',
    message: 'invalid argument',
    syscall: 'uv_tty_init'
  },
  errno: [Getter/Setter],
  syscall: [Getter/Setter]
}

Node.js v20.20.2
 ELIFECYCLE  Command failed with exit code 1.
)",
       "SystemError [ERR_TTY_INIT_FAILED]: TTY initialization failed: uv_tty_init returned EINVAL (invalid argument)"},
      {"docker without compose", R"(docker: unknown command: docker compose

Run 'docker --help' for more information
)",
       "docker: unknown command: docker compose"},
      {"yarn, registry unreachable", R"(yarn install v1.22.22
info No lockfile found.
[1/4] Resolving packages...
error An unexpected error occurred: "https://registry.yarnpkg.com/express: connect ECONNREFUSED 127.0.0.1:443".
info If you think this is a bug, please open a bug report with the information provided in "/srv/shop/yarn-error.log".
info Visit https://yarnpkg.com/en/docs/cli/install for documentation about this command.
)",
       R"(error An unexpected error occurred: "https://registry.yarnpkg.com/express: connect ECONNREFUSED 127.0.0.1:443".)"},
      {"npm, registry unreachable", R"(npm error code ECONNREFUSED
npm error syscall connect
npm error errno ECONNREFUSED
npm error FetchError: request to https://registry.npmjs.org/express failed, reason: connect ECONNREFUSED 127.0.0.1:443
npm error     at ClientRequest.<anonymous> (/usr/lib/node_modules/npm/node_modules/minipass-fetch/lib/index.js:130:14)
npm error     at ClientRequest.emit (node:events:524:28)
npm error     at process.processTicksAndRejections (node:internal/process/task_queues:83:21) {
npm error   code: 'ECONNREFUSED',
npm error   errno: 'ECONNREFUSED',
npm error   syscall: 'connect',
npm error   address: '127.0.0.1',
npm error   port: 443,
npm error   type: 'system',
npm error   requiredBy: '.'
npm error }
npm error
npm error If you are behind a proxy, please make sure that the 'proxy' config is set properly.  See: 'npm help config'
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-16T14_08_38_041Z-debug-0.log
)",
       "npm error code ECONNREFUSED"},
      // pnpm sets its error's code off with thin spaces (U+2009) and closes with hints.
      {"pnpm 9, create-t3-turbo, tarball checksum", "Scope: all 12 workspace projects\n"
       "Progress: resolved 1204, reused 1187, downloaded 16, added 0\n"
       "\u2009WARN\u2009 GET https://registry.npmjs.org/turbo-linux-64/-/turbo-linux-64-2.5.4.tgz error "
       "(ERR_PNPM_TARBALL_INTEGRITY). Will retry in 10 seconds. 2 retries left.\n"
       "\u2009ERR_PNPM_TARBALL_INTEGRITY\u2009 Got unexpected checksum for "
       "\"https://registry.npmjs.org/turbo-linux-64/-/turbo-linux-64-2.5.4.tgz\". Wanted \"sha512-Tj3r\". Got "
       "\"sha512-9Vd1\".\n"
       "\n"
       "This can indicate a tampered download or a registry mirror that serves stale data.\n"
       "Run \"pnpm store prune\" and try again.\n",
       "\u2009ERR_PNPM_TARBALL_INTEGRITY\u2009 Got unexpected checksum for "
       "\"https://registry.npmjs.org/turbo-linux-64/-/turbo-linux-64-2.5.4.tgz\". Wanted \"sha512-Tj3r\". Got "
       "\"sha512-9Vd1\"."},
      {"pnpm 9, workspace without packages", "\u2009ERROR\u2009 packages field missing or empty\n"
       "For help, run: pnpm help install\n",
       "\u2009ERROR\u2009 packages field missing or empty"},
      {"pnpm, copied with plain spaces", " ERROR  packages field missing or empty\nFor help, run: pnpm help install\n",
       " ERROR  packages field missing or empty"},
      // npm 11 prints its update notice between the report and the pointer to its log.
      {"npm 11, project_3D_developer_portfolio, peer conflict", R"(npm error code ERESOLVE
npm error ERESOLVE unable to resolve dependency tree
npm error
npm error While resolving: 3d_portfolio@0.0.0
npm error Found: react@18.2.0
npm error node_modules/react
npm error   react@"^18.2.0" from the root project
npm error
npm error Could not resolve dependency:
npm error peer react@"^19" from @react-three/drei@10.0.4
npm error node_modules/@react-three/drei
npm error   @react-three/drei@"^10.0.4" from the root project
npm error
npm error Fix the upstream dependency conflict, or retry
npm error this command with --force or --legacy-peer-deps
npm error to accept an incorrect (and potentially broken) dependency resolution.
npm error
npm error
npm error For a full report see:
npm error /root/.npm/_logs/2026-12-16T14_08_38_041Z-eresolve-report.txt
npm notice
npm notice New minor version of npm available! 11.4.2 -> 11.6.2
npm notice Changelog: https://github.com/npm/cli/releases/tag/v11.6.2
npm notice To update run: npm install -g npm@11.6.2
npm notice
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-16T14_08_38_041Z-debug-0.log
)",
       "npm error code ERESOLVE"},
      // A dependency's install script that failed: npm names its exit code, then what it printed.
      {"npm 11, dependency's postinstall offline", R"(npm error code 1
npm error path /srv/web/node_modules/cypress
npm error command failed
npm error command sh -c node index.js --exec install
npm error Installing Cypress (version: 13.6.0)
npm error Error: getaddrinfo ENOTFOUND download.cypress.io
npm error     at GetAddrInfoReqWrap.onlookup [as oncomplete] (node:dns:120:26)
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T08_18_48_249Z-debug-0.log
)",
       "npm error Error: getaddrinfo ENOTFOUND download.cypress.io"},
      {"python, module missing", R"(Traceback (most recent call last):
  File "/srv/api/app.py", line 1, in <module>
    from flask import Flask
ModuleNotFoundError: No module named 'flask'
)",
       "ModuleNotFoundError: No module named 'flask'"},
      {"python, an exception not named Error", R"( * Serving Flask app 'app'
Traceback (most recent call last):
  File "/srv/api/app.py", line 9, in <module>
    raise ImproperlyConfigured("SECRET_KEY is not set")
django.core.exceptions.ImproperlyConfigured: SECRET_KEY is not set
)",
       "django.core.exceptions.ImproperlyConfigured: SECRET_KEY is not set"},
      {"go not installed", "bash: line 1: go: command not found\n", "bash: line 1: go: command not found"},
      // The closing lines of npm, pnpm and yarn say only that the script failed.
      {"pnpm 9, vite not installed",
       "\n"
       "> web@0.0.1 dev /srv/web\n"
       "> vite\n"
       "\n"
       "sh: 1: vite: not found\n"
       "\u2009ELIFECYCLE\u2009 Command failed.\n"
       "\u2009WARN\u2009  Local package.json exists, but node_modules missing, did you mean to install?\n",
       "sh: 1: vite: not found"},
      {"yarn 1, vite not installed",
       "yarn run v1.22.22\n"
       "$ vite\n"
       "/bin/sh: 1: vite: not found\n"
       "error Command failed with exit code 127.\n"
       "info Visit https://yarnpkg.com/en/docs/cli/run for documentation about this command.\n",
       "/bin/sh: 1: vite: not found"},
      {"yarn 1, port taken",
       "yarn run v1.22.22\n"
       "$ node server.js\n"
       "node:events:502\n"
       "      throw er; // Unhandled 'error' event\n"
       "      ^\n"
       "\n"
       "Error: listen EADDRINUSE: address already in use 127.0.0.1:3003\n"
       "    at Server.setupListenHandle [as _listen2] (node:net:1908:16)\n"
       "    at listenInCluster (node:net:1965:12)\n"
       "    at doListen (node:net:2139:7)\n"
       "    at process.processTicksAndRejections (node:internal/process/task_queues:83:21)\n"
       "Emitted 'error' event on Server instance at:\n"
       "    at emitErrorNT (node:net:1944:8)\n"
       "    at process.processTicksAndRejections (node:internal/process/task_queues:82:21) {\n"
       "  code: 'EADDRINUSE',\n"
       "  errno: -98,\n"
       "  syscall: 'listen',\n"
       "  address: '127.0.0.1',\n"
       "  port: 3003\n"
       "}\n"
       "\n"
       "Node.js v20.20.2\n"
       "error Command failed with exit code 1.\n"
       "info Visit https://yarnpkg.com/en/docs/cli/run for documentation about this command.\n",
       "Error: listen EADDRINUSE: address already in use 127.0.0.1:3003"},
      // pnpm prefixes the lines of a dependency's install script with the package and the script.
      {"pnpm 9, Cypress's download offline",
       "Progress: resolved 1, reused 0, downloaded 0, added 0\n"
       "Progress: resolved 18, reused 5, downloaded 0, added 0\n"
       "Progress: resolved 45, reused 45, downloaded 0, added 0\n"
       "Progress: resolved 128, reused 96, downloaded 0, added 0\n"
       "Packages: +178\n"
       "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n"
       "Progress: resolved 178, reused 178, downloaded 0, added 178, done\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall$ node index.js --exec install\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Installing Cypress (version: 13.6.0)\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [STARTED] Task without title.\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] The Cypress App could not be downloaded.\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] \n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] Does your workplace require a proxy to be used to access the Internet? If so, you must configure the HTTP_PROXY environment variable before downloading Cypress. Read more: https://on.cypress.io/proxy-configuration\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] \n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] Otherwise, please check network connectivity and try again:\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] \n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] ----------\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] \n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] URL: https://download.cypress.io/desktop/13.6.0?platform=linux&arch=x64\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] Error: getaddrinfo ENOTFOUND download.cypress.io\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] \n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] ----------\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] \n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] Platform: linux-x64 (Debian - 12)\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: [FAILED] Cypress Version: 13.6.0\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: The Cypress App could not be downloaded.\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Does your workplace require a proxy to be used to access the Internet? If so, you must configure the HTTP_PROXY environment variable before downloading Cypress. Read more: https://on.cypress.io/proxy-configuration\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Otherwise, please check network connectivity and try again:\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: ----------\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: URL: https://download.cypress.io/desktop/13.6.0?platform=linux&arch=x64\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Error: getaddrinfo ENOTFOUND download.cypress.io\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: ----------\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Platform: linux-x64 (Debian - 12)\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Cypress Version: 13.6.0\n"
       ".../cypress@13.6.0/node_modules/cypress postinstall: Failed\n"
       "\u2009ELIFECYCLE\u2009 Command failed with exit code 1.\n",
       ".../cypress@13.6.0/node_modules/cypress postinstall: Error: getaddrinfo ENOTFOUND download.cypress.io"},
      // npm names a network failure by its code, then says what it asked for and why that failed.
      {"npm 10, a GitHub dependency offline", R"(npm error code ENOTFOUND
npm error syscall getaddrinfo
npm error errno ENOTFOUND
npm error network request to https://codeload.github.com/expressjs/morgan/tar.gz/7f6d3a5 failed, reason: getaddrinfo ENOTFOUND codeload.github.com
npm error network This is a problem related to network connectivity.
npm error network In most cases you are behind a proxy or have bad network settings.
npm error network
npm error network If you are behind a proxy, please make sure that the
npm error network 'proxy' config is set properly.  See: 'npm help config'
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T09_12_03_118Z-debug-0.log
)",
       "npm error network request to https://codeload.github.com/expressjs/morgan/tar.gz/7f6d3a5 failed, reason: "
       "getaddrinfo ENOTFOUND codeload.github.com"},
      // The JVM names the exception, then its stack's frames; the frames say only where.
      {"gradle wrapper offline, ./gradlew bootRun",
       "Downloading https://services.gradle.org/distributions/gradle-8.5-bin.zip\n"
       "\n"
       "Exception in thread \"main\" java.net.UnknownHostException: services.gradle.org\n"
       "\tat java.base/sun.nio.ch.NioSocketImpl.connect(NioSocketImpl.java:567)\n"
       "\tat java.base/java.net.SocksSocketImpl.connect(SocksSocketImpl.java:327)\n"
       "\tat java.base/java.net.Socket.connect(Socket.java:751)\n"
       "\tat java.base/sun.security.ssl.SSLSocketImpl.connect(SSLSocketImpl.java:304)\n"
       "\tat java.base/sun.net.NetworkClient.doConnect(NetworkClient.java:178)\n"
       "\tat java.base/sun.net.www.http.HttpClient.openServer(HttpClient.java:531)\n"
       "\tat java.base/sun.net.www.http.HttpClient.openServer(HttpClient.java:636)\n"
       "\tat java.base/sun.net.www.protocol.https.HttpsClient.<init>(HttpsClient.java:264)\n"
       "\tat java.base/sun.net.www.protocol.https.HttpsClient.New(HttpsClient.java:377)\n"
       "\tat java.base/sun.net.www.protocol.http.HttpURLConnection.plainConnect0(HttpURLConnection.java:1252)\n"
       "\tat java.base/sun.net.www.protocol.http.HttpURLConnection.getInputStream0(HttpURLConnection.java:1693)\n"
       "\tat org.gradle.wrapper.Download.downloadInternal(Download.java:129)\n"
       "\tat org.gradle.wrapper.Download.download(Download.java:109)\n"
       "\tat org.gradle.wrapper.Install.forceFetch(Install.java:171)\n"
       "\tat org.gradle.wrapper.Install.fetchDistribution(Install.java:104)\n"
       "\tat org.gradle.wrapper.Install$1.call(Install.java:81)\n"
       "\tat org.gradle.wrapper.ExclusiveFileAccessManager.access(ExclusiveFileAccessManager.java:69)\n"
       "\tat org.gradle.wrapper.Install.createDist(Install.java:68)\n"
       "\tat org.gradle.wrapper.WrapperExecutor.execute(WrapperExecutor.java:102)\n"
       "\tat org.gradle.wrapper.GradleWrapperMain.main(GradleWrapperMain.java:63)\n",
       "Exception in thread \"main\" java.net.UnknownHostException: services.gradle.org"},
      // The last exception that caused it says the cause.
      {"javalin, port taken",
       "[main] INFO org.eclipse.jetty.server.Server - jetty-11.0.17; built: 2023-10-09T18:39:14.424Z; git: "
       "48e7716b9462bebea6732b885dbebb4300787a5c; jvm 17.0.9+9-Debian-1deb12u1\n"
       "Exception in thread \"main\" io.javalin.util.JavalinBindException: Port already in use. Make sure no other "
       "process is using port 7070 and try again.\n"
       "\tat io.javalin.jetty.JettyServer.start(JettyServer.kt:90)\n"
       "\tat io.javalin.Javalin.start(Javalin.java:171)\n"
       "\tat io.javalin.Javalin.start(Javalin.java:148)\n"
       "\tat shop.App.main(App.java:8)\n"
       "Caused by: java.io.IOException: Failed to bind to 0.0.0.0/0.0.0.0:7070\n"
       "\tat org.eclipse.jetty.server.ServerConnector.openAcceptChannel(ServerConnector.java:349)\n"
       "\tat org.eclipse.jetty.server.ServerConnector.open(ServerConnector.java:310)\n"
       "\tat org.eclipse.jetty.server.Server.lambda$doStart$0(Server.java:402)\n"
       "\tat org.eclipse.jetty.server.Server.doStart(Server.java:398)\n"
       "\tat io.javalin.jetty.JettyServer.start(JettyServer.kt:86)\n"
       "\t... 3 more\n"
       "Caused by: java.net.BindException: Address already in use\n"
       "\tat java.base/sun.nio.ch.Net.bind0(Native Method)\n"
       "\tat java.base/sun.nio.ch.Net.bind(Net.java:555)\n"
       "\tat java.base/sun.nio.ch.ServerSocketChannelImpl.netBind(ServerSocketChannelImpl.java:337)\n"
       "\tat java.base/sun.nio.ch.ServerSocketChannelImpl.bind(ServerSocketChannelImpl.java:294)\n"
       "\tat org.eclipse.jetty.server.ServerConnector.openAcceptChannel(ServerConnector.java:344)\n"
       "\t... 12 more\n",
       "Caused by: java.net.BindException: Address already in use"},
      // Colours and the terminal's other sequences are no part of what is quoted.
      {"npm 6, coloured", "\x1b[31mnpm ERR! boom\x1b[0m\n", "npm ERR! boom"},
      {"a crash in bold red", "\x1b[32m> api@1.0.0 start\x1b[39m\n\x1b[1;31mError: port in use\x1b[0m\n",
       "Error: port in use"},
      {"cargo, coloured",
       "\x1b[0m\x1b[1m\x1b[32m   Compiling\x1b[0m app v0.1.0 (/srv/app)\n"
       "\x1b[0m\x1b[1m\x1b[38;5;9merror[E0425]\x1b[0m\x1b[0m\x1b[1m: cannot find value `port` in this scope\x1b[0m\n"
       "\x1b[0m \x1b[0m\x1b[0m\x1b[1m\x1b[38;5;12m--> \x1b[0m\x1b[0msrc/main.rs:4:22\x1b[0m\n"
       "\n"
       "\x1b[0m\x1b[1m\x1b[38;5;9merror\x1b[0m\x1b[0m\x1b[1m: could not compile `app` (bin \"app\") due to 1 previous "
       "error\x1b[0m\n",
       "error: could not compile `app` (bin \"app\") due to 1 previous error"},
      {"a watcher that gave up, its title set", "Found 0 errors. Watching for file changes.\n"
       "\x1b]0;tsc: stopped\x07watcher stopped: too many open files\n\x1b[0m\n",
       "watcher stopped: too many open files"},
      // Nothing reads as an error: the last line is quoted, as ever.
      {"a watcher that gave up", R"(Found 0 errors. Watching for file changes.
No errors in 12 files, 0 warnings
watcher stopped: too many open files
)",
       "watcher stopped: too many open files"},
  };
  return failures;
}

}  // namespace quor::test
