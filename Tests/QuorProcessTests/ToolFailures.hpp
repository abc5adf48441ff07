/*
 * Pairs sample outputs of failed commands with the exact text to be quoted from each, as a
 * read-only table that exists once per program. The data flows one way: a caller asks for the
 * table, walks its records, derives a quote from a record's output by its own means and compares
 * that with the expected text stored beside it. Nothing here picks the quote, so the records
 * together are the statement of which line wins. The table is built on the first request and later
 * requests share it, so there is no setup call and no order to keep between callers.
 */
#pragma once
#include <string>
#include <vector>

namespace quor::test {

// How real tools end their output when they fail, copied from their runs, and the line a
// failure quotes: the one that says what failed, not the closing lines some tools print after it.
struct ToolFailure {
  // Names the sample by its tool and situation, and sometimes its version or project, so that a
  // mismatch can be traced to one record. It is a label and not a command to run: "backspaces" and
  // "a NUL and a bell" name no program at all. The pointer owns nothing. The records here give it
  // string literals, which live as long as the program; a record built from a temporary string's
  // characters would be left with a dangling pointer.
  const char* tool;
  // Keeps the output as the raw characters a program wrote, so colour sequences, a window title,
  // backspaces and thin spaces are still in it. It is a std::string because one sample holds a NUL
  // in its middle: that record passes the length 18 (7 for "Error: ", 4 for "nul ", 1 for the NUL,
  // 4 for "byte", 1 for the bell, 1 for the newline). Without the length, construction would stop
  // at the NUL and keep just "Error: nul ". Keep that number in step with the text when editing
  // it.
  std::string output;
  std::string quoted;
};

// Builds the table on the first call and hands out the same one afterwards. Being inline, the
// function can be defined in a header that several source files include, and they all share its
// single static table instead of each getting a copy. The language makes that first construction
// happen once even if several threads call at the same moment. Because the table is made on
// demand, it is also ready for code that runs while other static objects are still being
// initialised.
inline const std::vector<ToolFailure>& toolFailures() {
  // Fields are filled by position: label, output, quote. The last two are both strings, so
  // swapping them still compiles. A raw literal ends at its first closing parenthesis followed by
  // a double quote, and its lines must stay unindented because leading spaces are part of the
  // sample. Neighbouring records often pull against each other: pip quotes its last retry,
  // total=0, when the network is down, but its final ERROR line when no retry was printed. The
  // watcher samples quote their last visible line although "Found 0 errors" stands above it.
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
       "npm error FetchError: request to https://registry.npmjs.org/express failed, reason: connect ECONNREFUSED "
       "127.0.0.1:443"},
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
       "ERR_PNPM_TARBALL_INTEGRITY\u2009 Got unexpected checksum for "
       "\"https://registry.npmjs.org/turbo-linux-64/-/turbo-linux-64-2.5.4.tgz\". Wanted \"sha512-Tj3r\". Got "
       "\"sha512-9Vd1\"."},
      // The space pnpm opens its summary with is no part of the quote, which follows a colon.
      {"pnpm 9, workspace without packages", "\u2009ERROR\u2009 packages field missing or empty\n"
       "For help, run: pnpm help install\n",
       "ERROR\u2009 packages field missing or empty"},
      {"pnpm, copied with plain spaces", " ERROR  packages field missing or empty\nFor help, run: pnpm help install\n",
       "ERROR  packages field missing or empty"},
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
       "npm error ERESOLVE unable to resolve dependency tree"},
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
      // npm prefixes every line of a dependency's failed install script with "npm error": node-gyp's
      // report says what failed in its "stack Error: …" line, past its "info" lines and the
      // frame of npm's report, however far above the end npm's report began.
      {"npm 10, better-sqlite3 offline without Python", R"(npm warn deprecated inflight@1.0.6: This module is not supported, and leaks memory. Do not use it.
npm warn deprecated glob@7.2.3: Glob versions prior to v9 are no longer supported
npm error code 1
npm error path /srv/notes/node_modules/better-sqlite3
npm error command failed
npm error command sh -c prebuild-install || node-gyp rebuild --release
npm error prebuild-install warn install request to https://github.com/WiseLibs/better-sqlite3/releases/download/v11.7.0/better-sqlite3-v11.7.0-node-v115-linux-x64.tar.gz failed, reason: getaddrinfo ENOTFOUND github.com
npm error gyp info it worked if it ends with ok
npm error gyp info using node-gyp@10.1.0
npm error gyp info using node@20.20.2 | linux | x64
npm error gyp ERR! find Python
npm error gyp ERR! find Python Python is not set from command line or npm configuration
npm error gyp ERR! find Python Python is not set from environment variable PYTHON
npm error gyp ERR! find Python checking if "python3" can be used
npm error gyp ERR! find Python - executable path is ""
npm error gyp ERR! find Python - "" could not be run
npm error gyp ERR! find Python checking if "python" can be used
npm error gyp ERR! find Python - executable path is ""
npm error gyp ERR! find Python - "" could not be run
npm error gyp ERR! find Python
npm error gyp ERR! find Python **********************************************************
npm error gyp ERR! find Python You need to install the latest version of Python.
npm error gyp ERR! find Python Node-gyp should be able to find and use Python. If not,
npm error gyp ERR! find Python you can try one of the following options:
npm error gyp ERR! find Python - Use the switch --python="/path/to/pythonexecutable"
npm error gyp ERR! find Python   (accepted by both node-gyp and npm)
npm error gyp ERR! find Python - Set the environment variable PYTHON
npm error gyp ERR! find Python - Set the npm configuration variable python:
npm error gyp ERR! find Python   npm config set python "/path/to/pythonexecutable"
npm error gyp ERR! find Python For more information consult the documentation at:
npm error gyp ERR! find Python https://github.com/nodejs/node-gyp#installation
npm error gyp ERR! find Python **********************************************************
npm error gyp ERR! find Python
npm error gyp ERR! configure error
npm error gyp ERR! stack Error: Could not find any Python installation to use
npm error gyp ERR! stack     at PythonFinder.fail (/usr/lib/node_modules/npm/node_modules/node-gyp/lib/find-python.js:306:11)
npm error gyp ERR! stack     at PythonFinder.findPython (/usr/lib/node_modules/npm/node_modules/node-gyp/lib/find-python.js:164:17)
npm error gyp ERR! stack     at process.processTicksAndRejections (node:internal/process/task_queues:95:5)
npm error gyp ERR! stack     at async configure (/usr/lib/node_modules/npm/node_modules/node-gyp/lib/configure.js:27:18)
npm error gyp ERR! stack     at async run (/usr/lib/node_modules/npm/node_modules/node-gyp/bin/node-gyp.js:81:18)
npm error gyp ERR! System Linux 6.1.0-28-amd64
npm error gyp ERR! command "/usr/bin/node" "/usr/lib/node_modules/npm/node_modules/node-gyp/bin/node-gyp.js" "rebuild" "--release"
npm error gyp ERR! cwd /srv/notes/node_modules/better-sqlite3
npm error gyp ERR! node -v v20.20.2
npm error gyp ERR! node-gyp -v v10.1.0
npm error gyp ERR! not ok
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_02_11_518Z-debug-0.log
)",
       "npm error gyp ERR! stack Error: Could not find any Python installation to use"},
      // A prebuilt binary that could not be fetched is a warning: the build from source that
      // follows is what failed.
      {"npm 10, better-sqlite3 offline", R"(npm error code 1
npm error path /srv/notes/node_modules/better-sqlite3
npm error command failed
npm error command sh -c prebuild-install || node-gyp rebuild --release
npm error prebuild-install warn install request to https://github.com/WiseLibs/better-sqlite3/releases/download/v11.7.0/better-sqlite3-v11.7.0-node-v115-linux-x64.tar.gz failed, reason: getaddrinfo ENOTFOUND github.com
npm error gyp info it worked if it ends with ok
npm error gyp info using node-gyp@10.1.0
npm error gyp info using node@20.20.2 | linux | x64
npm error gyp info find Python using Python version 3.11.2 found at "/usr/bin/python3"
npm error gyp http GET https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
npm error gyp WARN install got an error, rolling back install
npm error gyp ERR! configure error
npm error gyp ERR! stack FetchError: request to https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz failed, reason: getaddrinfo ENOTFOUND nodejs.org
npm error gyp ERR! stack     at ClientRequest.<anonymous> (/usr/lib/node_modules/npm/node_modules/minipass-fetch/lib/index.js:130:14)
npm error gyp ERR! System Linux 6.1.0-28-amd64
npm error gyp ERR! command "/usr/bin/node" "/usr/lib/node_modules/npm/node_modules/node-gyp/bin/node-gyp.js" "rebuild" "--release"
npm error gyp ERR! cwd /srv/notes/node_modules/better-sqlite3
npm error gyp ERR! node -v v20.20.2
npm error gyp ERR! node-gyp -v v10.1.0
npm error gyp ERR! not ok
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_06_40_271Z-debug-0.log
)",
       "npm error gyp ERR! stack FetchError: request to "
       "https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz failed, reason: getaddrinfo "
       "ENOTFOUND nodejs.org"},
      {"npm 11, node-gyp without the headers of its node", R"(npm error code 1
npm error path /srv/clock/node_modules/microtime
npm error command failed
npm error command sh -c node-gyp-build
npm error gyp info it worked if it ends with ok
npm error gyp info using node-gyp@11.0.0
npm error gyp info using node@20.20.2 | linux | x64
npm error gyp info find Python using Python version 3.11.2 found at "/usr/bin/python3"
npm error gyp http GET https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
npm error gyp http 404 https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
npm error gyp WARN install got an error, rolling back install
npm error gyp ERR! configure error
npm error gyp ERR! stack Error: 404 response downloading https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
npm error gyp ERR! stack     at go (/usr/lib/node_modules/npm/node_modules/node-gyp/lib/download.js:35:15)
npm error gyp ERR! stack     at process.processTicksAndRejections (node:internal/process/task_queues:105:5)
npm error gyp ERR! stack     at async downloadTarball (/usr/lib/node_modules/npm/node_modules/node-gyp/lib/install.js:218:5)
npm error gyp ERR! System Linux 6.1.0-28-amd64
npm error gyp ERR! command "/usr/bin/node" "/usr/lib/node_modules/npm/node_modules/node-gyp/bin/node-gyp.js" "rebuild"
npm error gyp ERR! cwd /srv/clock/node_modules/microtime
npm error gyp ERR! node -v v20.20.2
npm error gyp ERR! node-gyp -v v11.0.0
npm error gyp ERR! not ok
npm notice
npm notice New minor version of npm available! 11.4.2 -> 11.6.2
npm notice To update run: npm install -g npm@11.6.2
npm notice
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_14_52_007Z-debug-0.log
)",
       "npm error gyp ERR! stack Error: 404 response downloading "
       "https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz"},
      // A Next.js template's sharp, offline: its own line says the download failed.
      {"npm 10, next.js template, sharp offline", R"(npm warn deprecated @humanwhocodes/config-array@0.11.14: Use @eslint/config-array instead
npm error code 1
npm error path /srv/site/node_modules/sharp
npm error command failed
npm error command sh -c (node install/libvips && node install/dll-copy && prebuild-install) || (node install/can-compile && node-gyp rebuild && node install/dll-copy)
npm error sharp: Downloading https://github.com/lovell/sharp-libvips/releases/download/v8.14.5/libvips-8.14.5-linux-x64.tar.br
npm error sharp: Installation error: getaddrinfo ENOTFOUND github.com
npm error sharp: Please see https://sharp.pixelplumbing.com/install for required dependencies
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_20_33_410Z-debug-0.log
)",
       "npm error sharp: Installation error: getaddrinfo ENOTFOUND github.com"},
      {"pnpm 9, sharp offline",
       "Packages: +312\n"
       "Progress: resolved 312, reused 312, downloaded 0, added 312, done\n"
       ".../sharp@0.32.6/node_modules/sharp install$ (node install/libvips && node install/dll-copy && "
       "prebuild-install) || (node install/can-compile && node-gyp rebuild && node install/dll-copy)\n"
       ".../sharp@0.32.6/node_modules/sharp install: sharp: Downloading "
       "https://github.com/lovell/sharp-libvips/releases/download/v8.14.5/libvips-8.14.5-linux-x64.tar.br\n"
       ".../sharp@0.32.6/node_modules/sharp install: sharp: Installation error: getaddrinfo ENOTFOUND github.com\n"
       ".../sharp@0.32.6/node_modules/sharp install: sharp: Please see https://sharp.pixelplumbing.com/install for "
       "required dependencies\n"
       ".../sharp@0.32.6/node_modules/sharp install: Failed\n"
       "\u2009ELIFECYCLE\u2009 Command failed with exit code 1.\n",
       ".../sharp@0.32.6/node_modules/sharp install: sharp: Installation error: getaddrinfo ENOTFOUND github.com"},
      {"yarn 1, sharp offline", R"(yarn install v1.22.22
[1/4] Resolving packages...
[2/4] Fetching packages...
[3/4] Linking dependencies...
[4/4] Building fresh packages...
error /srv/site/node_modules/sharp: Command failed.
Exit code: 1
Command: (node install/libvips && node install/dll-copy && prebuild-install) || (node install/can-compile && node-gyp rebuild && node install/dll-copy)
Arguments: 
Directory: /srv/site/node_modules/sharp
Output:
sharp: Downloading https://github.com/lovell/sharp-libvips/releases/download/v8.14.5/libvips-8.14.5-linux-x64.tar.br
sharp: Installation error: getaddrinfo ENOTFOUND github.com
sharp: Please see https://sharp.pixelplumbing.com/install for required dependencies
info Visit https://yarnpkg.com/en/docs/cli/install for documentation about this command.
)",
       "sharp: Installation error: getaddrinfo ENOTFOUND github.com"},
      {"yarn 1, node-gyp without the headers of its node", R"(yarn install v1.22.22
[4/4] Building fresh packages...
error /srv/clock/node_modules/microtime: Command failed.
Exit code: 1
Command: node-gyp-build
Arguments: 
Directory: /srv/clock/node_modules/microtime
Output:
gyp info it worked if it ends with ok
gyp info using node-gyp@10.1.0
gyp info using node@20.20.2 | linux | x64
gyp http GET https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
gyp http 404 https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
gyp WARN install got an error, rolling back install
gyp ERR! configure error
gyp ERR! stack Error: 404 response downloading https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz
gyp ERR! stack     at go (/usr/share/yarn/node_modules/node-gyp/lib/download.js:35:15)
gyp ERR! System Linux 6.1.0-28-amd64
gyp ERR! command "/usr/bin/node" "/usr/share/yarn/node_modules/node-gyp/bin/node-gyp.js" "rebuild"
gyp ERR! cwd /srv/clock/node_modules/microtime
gyp ERR! node -v v20.20.2
gyp ERR! node-gyp -v v10.1.0
gyp ERR! not ok
info Visit https://yarnpkg.com/en/docs/cli/install for documentation about this command.
)",
       "gyp ERR! stack Error: 404 response downloading "
       "https://nodejs.org/download/release/v20.20.2/node-v20.20.2-headers.tar.gz"},
      // npm's report of a script that failed says only that it did: what failed is the script's
      // own line above it.
      {"npm 10, workspace script, vite not installed", R"(
> web@0.0.0 dev
> vite

sh: 1: vite: not found
npm error Lifecycle script `dev` failed with error:
npm error code 127
npm error path /srv/shop/web
npm error workspace web@0.0.0
npm error location /srv/shop/web
npm error command failed
npm error command sh -c vite
)",
       "sh: 1: vite: not found"},
      {"npm 10, script's module missing", R"(
> api@1.0.0 start
> node index.js

node:internal/modules/cjs/loader:1228
  throw err;
  ^

Error: Cannot find module 'express'
Require stack:
- /srv/api/index.js
    at Module._resolveFilename (node:internal/modules/cjs/loader:1225:15)
    at Module._load (node:internal/modules/cjs/loader:1051:27)
    at Module.require (node:internal/modules/cjs/loader:1311:19)
    at require (node:internal/modules/helpers:179:18)
    at Object.<anonymous> (/srv/api/index.js:1:17)
    at Module._compile (node:internal/modules/cjs/loader:1469:14) {
  code: 'MODULE_NOT_FOUND',
  requireStack: [ '/srv/api/index.js' ]
}

Node.js v20.20.2
npm error code 1
npm error path /srv/api
npm error command failed
npm error command sh -c node index.js
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_31_07_926Z-debug-0.log
)",
       "Error: Cannot find module 'express'"},
      {"npm 10, next build killed", R"(
> site@0.1.0 build
> next build

   ▲ Next.js 14.2.15

   Creating an optimized production build ...
Killed
npm error code 137
npm error path /srv/site
npm error command failed
npm error command sh -c next build
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_40_12_003Z-debug-0.log
)",
       "Killed"},
      {"npm 6, script's error above its report", R"(
> api@1.0.0 start /srv/api
> node index.js

Error: SECRET_KEY is not set
npm ERR! code ELIFECYCLE
npm ERR! errno 1
npm ERR! api@1.0.0 start: `node index.js`
npm ERR! Exit status 1
npm ERR!
npm ERR! Failed at the api@1.0.0 start script.
npm ERR! This is probably not a problem with npm. There is likely additional logging output above.

npm ERR! A complete log of this run can be found in:
npm ERR!     /root/.npm/_logs/2026-12-17T10_45_00_000Z-debug.log
)",
       "Error: SECRET_KEY is not set"},
      {"npm 10, package not in the registry", R"(npm error code E404
npm error 404 Not Found - GET https://registry.npmjs.org/@shop%2fui - Not found
npm error 404
npm error 404  '@shop/ui@^2.0.0' is not in this registry.
npm error 404
npm error 404 Note that you can also install from a
npm error 404 tarball, folder, http url, or git url.
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_50_41_662Z-debug-0.log
)",
       "npm error 404 Not Found - GET https://registry.npmjs.org/@shop%2fui - Not found"},
      {"npm 10, engine refused", R"(npm error code EBADENGINE
npm error engine Unsupported engine for next@15.1.0: wanted: {"node":"^18.18.0 || ^19.8.0 || >= 20.0.0"} (current: {"node":"18.17.0","npm":"10.8.2"})
npm error notsup Not compatible with your version of node/npm: next@15.1.0
npm error notsup Required: {"node":"^18.18.0 || ^19.8.0 || >= 20.0.0"}
npm error notsup Actual:   {"npm":"10.8.2","node":"18.17.0"}
npm error A complete log of this run can be found in: /root/.npm/_logs/2026-12-17T10_52_19_114Z-debug-0.log
)",
       R"(npm error engine Unsupported engine for next@15.1.0: wanted: {"node":"^18.18.0 || ^19.8.0 || >= 20.0.0"} (current: {"node":"18.17.0","npm":"10.8.2"}))"},
      // A Rust panic says where on one line and what on the next; the note after it is help.
      {"cargo run, panic", R"(   Compiling api v0.1.0 (/srv/api)
    Finished `dev` profile [unoptimized + debuginfo] target(s) in 2.41s
     Running `target/debug/api`
thread 'main' panicked at src/main.rs:14:49:
called `Result::unwrap()` on an `Err` value: Os { code: 98, kind: AddrInUse, message: "Address already in use" }
note: run with `RUST_BACKTRACE=1` environment variable to display a backtrace
)",
       "thread 'main' panicked at src/main.rs:14:49: called `Result::unwrap()` on an `Err` value: Os { code: 98, "
       "kind: AddrInUse, message: \"Address already in use\" }"},
      {"cargo run, panic before Rust 1.73", R"(    Finished dev [unoptimized + debuginfo] target(s) in 0.04s
     Running `target/debug/api`
thread 'main' panicked at 'DATABASE_URL must be set: NotPresent', src/main.rs:9:10
note: run with `RUST_BACKTRACE=1` environment variable to display a backtrace
)",
       "thread 'main' panicked at 'DATABASE_URL must be set: NotPresent', src/main.rs:9:10"},
      {"cargo run, panic with a backtrace", R"(     Running `target/debug/api`
thread 'tokio-runtime-worker' panicked at src/db.rs:31:14:
no database at /srv/api/data.db
stack backtrace:
   0: rust_begin_unwind
             at /rustc/90b35a6239c3d8bdabc530a6a0816f7ff89a0aaf/library/std/src/panicking.rs:665:5
   1: core::panicking::panic_fmt
note: Some details are omitted, run with `RUST_BACKTRACE=full` for a verbose backtrace.
)",
       "thread 'tokio-runtime-worker' panicked at src/db.rs:31:14: no database at /srv/api/data.db"},
      // What a terminal draws: a backspace steps back and what follows writes over; a NUL and the
      // other controls draw nothing.
      {"backspaces", "Error: bs safe\b\b\b\bevil\n", "Error: bs evil"},
      {"a NUL and a bell", std::string("Error: nul \0byte\a\n", 18), "Error: nul byte"},
      {"backspaces past the start", "\b\b\bfatal: x\b\by\n", "fatal:yx"},
      // Maven closes with links to its help pages and advice; its summary of the error, the
      // project's own under the build's, names the cause, and its list's indentation goes.
      {"maven 3.8, parent POM offline, mvn spring-boot:run",
       "[\x1b[1;34mINFO\x1b[m] Scanning for projects...\n"
       "Downloading from central: https://repo.maven.apache.org/maven2/org/springframework/boot/"
       "spring-boot-starter-parent/2.0.3.RELEASE/spring-boot-starter-parent-2.0.3.RELEASE.pom\n"
       "[\x1b[1;31mERROR\x1b[m] [ERROR] Some problems were encountered while processing the POMs:\n"
       "[FATAL] Non-resolvable parent POM for com.piggymetrics:piggymetrics:1.0-SNAPSHOT: Could not transfer artifact "
       "org.springframework.boot:spring-boot-starter-parent:pom:2.0.3.RELEASE from/to central "
       "(https://repo.maven.apache.org/maven2): transfer failed for https://repo.maven.apache.org/maven2/org/"
       "springframework/boot/spring-boot-starter-parent/2.0.3.RELEASE/spring-boot-starter-parent-2.0.3.RELEASE.pom and "
       "'parent.relativePath' points at no local POM @ line 7, column 11\n"
       " @ \n"
       "[\x1b[1;31mERROR\x1b[m] The build could not read 1 project -> \x1b[1m[Help 1]\x1b[m\n"
       "[\x1b[1;31mERROR\x1b[m]   \n"
       "[\x1b[1;31mERROR\x1b[m]   The project com.piggymetrics:piggymetrics:1.0-SNAPSHOT (/srv/piggymetrics/pom.xml) "
       "has 1 error\n"
       "[\x1b[1;31mERROR\x1b[m]     Non-resolvable parent POM for com.piggymetrics:piggymetrics:1.0-SNAPSHOT: Could not "
       "transfer artifact org.springframework.boot:spring-boot-starter-parent:pom:2.0.3.RELEASE from/to central "
       "(https://repo.maven.apache.org/maven2): transfer failed for https://repo.maven.apache.org/maven2/org/"
       "springframework/boot/spring-boot-starter-parent/2.0.3.RELEASE/spring-boot-starter-parent-2.0.3.RELEASE.pom and "
       "'parent.relativePath' points at no local POM @ line 7, column 11: Unknown host repo.maven.apache.org: Name or "
       "service not known -> \x1b[1m[Help 2]\x1b[m\n"
       "[\x1b[1;31mERROR\x1b[m] \n"
       "[\x1b[1;31mERROR\x1b[m] To see the full stack trace of the errors, re-run Maven with the \x1b[1m-e\x1b[m "
       "switch.\n"
       "[\x1b[1;31mERROR\x1b[m] Re-run Maven using the \x1b[1m-X\x1b[m switch to enable full debug logging.\n"
       "[\x1b[1;31mERROR\x1b[m] \n"
       "[\x1b[1;31mERROR\x1b[m] For more information about the errors and possible solutions, please read the "
       "following articles:\n"
       "[\x1b[1;31mERROR\x1b[m] \x1b[1m[Help 1]\x1b[m http://cwiki.apache.org/confluence/display/MAVEN/"
       "ProjectBuildingException\n"
       "[\x1b[1;31mERROR\x1b[m] \x1b[1m[Help 2]\x1b[m http://cwiki.apache.org/confluence/display/MAVEN/"
       "UnresolvableModelException\n"
       "\x1b[0m\x1b[0m",
       "[ERROR] Non-resolvable parent POM for com.piggymetrics:piggymetrics:1.0-SNAPSHOT: Could not transfer artifact "
       "org.springframework.boot:spring-boot-starter-parent:pom:2.0.3.RELEASE from/to central "
       "(https://repo.maven.apache.org/maven2): transfer failed for https://repo.maven.apache.org/maven2/org/"
       "springframework/boot/spring-boot-starter-parent/2.0.3.RELEASE/spring-boot-starter-parent-2.0.3.RELEASE.pom and "
       "'parent.relativePath' points at no local POM @ line 7, column 11: Unknown host repo.maven.apache.org: Name or "
       "service not known -> [Help 2]"},
      // Without a summary that names the error, its fatal problem does; a compiler error's list
      // ends with the pointer alone, and the build's failure above the list is quoted.
      {"maven, only the fatal problem",
       "[INFO] Scanning for projects...\n"
       "[ERROR] [ERROR] Some problems were encountered while processing the POMs:\n"
       "[FATAL] Non-resolvable parent POM for shop:api:1.0: Unknown host repo.maven.apache.org @ line 5, column 11\n"
       " @ \n"
       "[ERROR] \n"
       "[ERROR] For more information about the errors and possible solutions, please read the following articles:\n"
       "[ERROR] [Help 1] http://cwiki.apache.org/confluence/display/MAVEN/ProjectBuildingException\n",
       "[FATAL] Non-resolvable parent POM for shop:api:1.0: Unknown host repo.maven.apache.org @ line 5, column 11"},
      {"maven, a compiler error",
       "[INFO] BUILD FAILURE\n"
       "[INFO] ------------------------------------------------------------------------\n"
       "[ERROR] Failed to execute goal org.apache.maven.plugins:maven-compiler-plugin:3.11.0:compile (default-compile) "
       "on project api: Compilation failure\n"
       "[ERROR] /srv/api/src/main/java/shop/App.java:[5,9] cannot find symbol\n"
       "[ERROR]   symbol:   variable port\n"
       "[ERROR]   location: class shop.App\n"
       "[ERROR] \n"
       "[ERROR] -> [Help 1]\n"
       "[ERROR] \n"
       "[ERROR] To see the full stack trace of the errors, re-run Maven with the -e switch.\n"
       "[ERROR] Re-run Maven using the -X switch to enable full debug logging.\n"
       "[ERROR] \n"
       "[ERROR] For more information about the errors and possible solutions, please read the following articles:\n"
       "[ERROR] [Help 1] http://cwiki.apache.org/confluence/display/MAVEN/MojoFailureException\n",
       "[ERROR] Failed to execute goal org.apache.maven.plugins:maven-compiler-plugin:3.11.0:compile (default-compile) "
       "on project api: Compilation failure"},
      // pip retried its connection before it found nothing: the retry says why.
      {"pip 23, no network",
       "WARNING: Retrying (Retry(total=4, connect=None, read=None, redirect=None, status=None)) after connection broken "
       "by 'NewConnectionError('<pip._vendor.urllib3.connection.HTTPSConnection object at 0x7fa5f9b02790>: Failed to "
       "establish a new connection: [Errno -2] Name or service not known')': /simple/aerich/\n"
       "WARNING: Retrying (Retry(total=0, connect=None, read=None, redirect=None, status=None)) after connection broken "
       "by 'NewConnectionError('<pip._vendor.urllib3.connection.HTTPSConnection object at 0x7fa5f9b10f90>: Failed to "
       "establish a new connection: [Errno -2] Name or service not known')': /simple/aerich/\n"
       "ERROR: Could not find a version that satisfies the requirement aerich==0.7.2 (from versions: none)\n"
       "ERROR: No matching distribution found for aerich==0.7.2\n",
       "WARNING: Retrying (Retry(total=0, connect=None, read=None, redirect=None, status=None)) after connection broken "
       "by 'NewConnectionError('<pip._vendor.urllib3.connection.HTTPSConnection object at 0x7fa5f9b10f90>: Failed to "
       "establish a new connection: [Errno -2] Name or service not known')': /simple/aerich/"},
      {"pip, a version that does not exist",
       "Collecting flask==9.9\n"
       "ERROR: Could not find a version that satisfies the requirement flask==9.9 (from versions: 2.3.3, 3.0.0)\n"
       "ERROR: No matching distribution found for flask==9.9\n",
       "ERROR: No matching distribution found for flask==9.9"},
      // concurrently labels each command's lines: what a command printed is read past its label.
      {"concurrently, the server's port taken",
       "[0] [nodemon] starting `node backend/server.js`\n"
       "[0] node:events:502\n"
       "[0]       throw er; // Unhandled 'error' event\n"
       "[0]       ^\n"
       "[0] \n"
       "[0] Error: listen EADDRINUSE: address already in use :::5000\n"
       "[0]     at Server.setupListenHandle [as _listen2] (node:net:1908:16)\n"
       "[0]     at listenInCluster (node:net:1965:12)\n"
       "[0] Node.js v20.20.2\n"
       "[1] Compiled successfully!\n"
       "[0] npm run server exited with code 1\n"
       "--> Sending SIGTERM to other processes..\n"
       "[1] npm run client exited with code SIGTERM\n",
       "[0] Error: listen EADDRINUSE: address already in use :::5000"},
      // Nothing reads as an error: the last line is quoted, as ever.
      {"a watcher that gave up", R"(Found 0 errors. Watching for file changes.
No errors in 12 files, 0 warnings
watcher stopped: too many open files
)",
       "watcher stopped: too many open files"},
  };
  // Returns a reference, so walking the table copies none of the long outputs. The vector is const
  // and never grows, which keeps references to its records valid until static objects are
  // destroyed at program exit. A caller that wants to alter a sample, for instance to cut it
  // short, has to copy the record first.
  return failures;
}

}  // namespace quor::test
