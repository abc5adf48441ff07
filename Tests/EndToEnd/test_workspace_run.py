"""A web developer runs an npm workspace with Run Both, where the workspace root's own "dev"
script runs its packages' "dev" scripts through concurrently: each service starts once, as the
packages with their own logs and ports, and none of them crashes on a port its twin took. A root
whose script runs a server of its own and starts a package beside it (proshop's layout) runs
alone, and the package it starts is set up first as well."""

import json
import os
import unittest

from brantic_e2e import Session, answers, eventually, free_port

# A stand-in for concurrently (not installed here): runs the scripts of ./package.json its
# "npm:<pattern>" arguments name, side by side, as concurrently does.
CONCURRENTLY = r"""#!/usr/bin/env node
const { spawn } = require('child_process');
const scripts = require(process.cwd() + '/package.json').scripts;
const names = [];
for (const argument of process.argv.slice(2)) {
  const pattern = argument.replace(/^npm:/, '').replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*');
  names.push(...Object.keys(scripts).filter(name => new RegExp('^' + pattern + '$').test(name)));
}
let running = names.length, failed = 0;
for (const name of names)
  spawn('npm', ['run', name], { stdio: 'inherit' }).on('exit', code => {
    failed = failed || code;
    if (--running === 0) process.exit(failed ? 1 : 0);
  });
"""

# A stand-in for concurrently that also takes whole commands, as proshop's
# `concurrently "npm run server" "npm run client"` gives them.
CONCURRENTLY_COMMANDS = r"""#!/usr/bin/env node
const { spawn } = require('child_process');
let running = process.argv.length - 2, failed = 0;
for (const command of process.argv.slice(2))
  spawn('sh', ['-c', command.replace(/^npm:/, 'npm run ')], { stdio: 'inherit' }).on('exit', code => {
    failed = failed || code;
    if (--running === 0) process.exit(failed ? 1 : 0);
  });
"""

# A stand-in for npm without a registry: `install` puts every program of $FAKE_REGISTRY in
# node_modules/.bin and notes where it ran in $FAKE_NPM_LOG; `run NAME` and `start`, in the folder
# `--prefix` names, run the package's script with node_modules/.bin on the path, as npm does.
FAKE_NPM = r"""#!/usr/bin/env node
const { spawnSync } = require('child_process');
const fs = require('fs'), path = require('path');
const words = process.argv.slice(2);
const prefix = words.indexOf('--prefix');
if (prefix >= 0) { process.chdir(words[prefix + 1]); words.splice(prefix, 2); }
if (words[0] === 'install') {
  fs.appendFileSync(process.env.FAKE_NPM_LOG, 'install in ' + fs.realpathSync('.') + '\n');
  fs.mkdirSync('node_modules/.bin', { recursive: true });
  for (const name of fs.readdirSync(process.env.FAKE_REGISTRY))
    fs.copyFileSync(path.join(process.env.FAKE_REGISTRY, name), path.join('node_modules/.bin', name));
  process.exit(0);
}
const name = words[0] === 'start' ? 'start' : words[1];
const script = JSON.parse(fs.readFileSync('package.json')).scripts[name];
const bin = path.resolve('node_modules/.bin');
const result = spawnSync('sh', ['-c', script], { stdio: 'inherit', env: { ...process.env, PATH: bin + ':' + process.env.PATH } });
process.exit(result.status === null ? 1 : result.status);
"""


def server(name, port):
    """A small web server that counts its starts in ./starts and fails as Node does when its port
    is taken."""
    return (
        "require('fs').appendFileSync('starts', process.pid + '\\n');\n"
        f"require('http').createServer((_, reply) => reply.end('hello from {name}'))\n"
        "  .on('error', error => { console.error('Error: ' + error.message); process.exit(1); })\n"
        f"  .listen({port}, '127.0.0.1', () => console.log('Local: http://localhost:{port}/'));\n")


def working_folder(pid):
    try:
        return os.readlink(f"/proc/{pid}/cwd")
    except OSError:
        return None


class WorkspaceRun(unittest.TestCase):
    def test_run_both_starts_each_package_once(self):
        with Session() as session:
            client_port, backend_port = free_port(), free_port()
            session.write("mono/package.json", json.dumps({
                "name": "mono", "private": True, "workspaces": ["client", "backend"],
                "scripts": {"dev": "concurrently npm:dev-*", "dev-client": "npm run dev -w client",
                            "dev-backend": "npm run dev -w backend"},
                "devDependencies": {"concurrently": "8"}}))
            session.write("mono/client/package.json", json.dumps({
                "name": "client", "scripts": {"dev": "node server.js"}, "devDependencies": {"vite": "5"}}))
            session.write("mono/client/server.js", server("client", client_port))
            session.write("mono/backend/package.json", json.dumps({
                "name": "backend", "scripts": {"dev": "node server.js"}, "dependencies": {"express": "4"}}))
            session.write("mono/backend/server.js", server("backend", backend_port))
            mono = session.projects / "mono"
            for folder in (mono, mono / "client", mono / "backend"):
                (folder / "node_modules").mkdir()
            session.tool("concurrently", CONCURRENTLY)
            program = session.launch()
            program.find("button", "mono")

            chevron = program.find("button", contains="Choose what to run in mono")
            self.assertTrue(chevron.do_action())
            program.click("button", "Run mono: Both")
            self.assertTrue(eventually(lambda: answers(client_port) and answers(backend_port), 60),
                            session.log_tail())

            # Brantic started the two packages, and nothing of the root's script, which would
            # have started both again: no process works in the root's folder itself.
            in_root = [pid for pid in filter(str.isdigit, os.listdir("/proc"))
                       if working_folder(pid) == os.path.realpath(mono)]
            self.assertEqual(in_root, [])
            for part in ("client", "backend"):
                starts = (mono / part / "starts").read_text().split()
                self.assertEqual(len(starts), 1, f"{part} started {len(starts)} times")
            program.wait_text(f"localhost:{client_port}")
            program.wait_text(f"localhost:{backend_port}")
            program.screenshot("workspace-running")
            self.assertFalse([text for text in program.texts() if "stopped unexpectedly" in text])

    def test_a_root_that_starts_a_package_beside_its_server_sets_it_up_and_starts_it(self):
        with Session() as session:
            backend_port, frontend_port = free_port(), free_port()
            session.write("proshop/package.json", json.dumps({
                "name": "proshop2", "main": "server.js",
                "scripts": {"start": "node backend/server.js", "server": "nodemon backend/server.js",
                            "client": "npm start --prefix frontend",
                            "dev": 'concurrently "npm run server" "npm run client"'},
                "dependencies": {"express": "4"}, "devDependencies": {"concurrently": "7", "nodemon": "2"}}))
            session.write("proshop/package-lock.json", "{}")
            session.write("proshop/backend/server.js", server("backend", backend_port))
            session.write("proshop/frontend/package.json", json.dumps({
                "name": "frontend", "scripts": {"start": "react-scripts start"},
                "dependencies": {"react": "18", "react-scripts": "5"}}))
            session.write("proshop/frontend/package-lock.json", "{}")
            session.write("proshop/frontend/server.js", server("frontend", frontend_port))
            registry = session.root / "registry"
            registry.mkdir()
            for name, text in (("nodemon", '#!/bin/sh\nexec node "$@"\n'),
                               ("react-scripts", "#!/bin/sh\nexec node server.js\n")):
                (registry / name).write_text(text)
                (registry / name).chmod(0o755)
            log = session.root / "npm.log"
            session.env.update(FAKE_REGISTRY=str(registry), FAKE_NPM_LOG=str(log))
            session.tool("npm", FAKE_NPM)
            session.tool("concurrently", CONCURRENTLY_COMMANDS)
            proshop = session.projects / "proshop"
            program = session.launch()
            program.find("button", "proshop")

            chevron = program.find("button", contains="Choose what to run in proshop")
            self.assertTrue(chevron.do_action())
            program.click("button", "Run proshop: Both")
            # The sheet lists the frontend's own install beside the root's.
            program.find("button", "Set up and run", timeout=20)
            texts = program.texts()
            self.assertIn("Install packages with npm · /", texts)
            self.assertIn("Install packages with npm · /frontend", texts)
            program.screenshot("workspace-root-setup")
            program.click("button", "Set up and run")

            self.assertTrue(eventually(lambda: answers(backend_port) and answers(frontend_port), 60),
                            session.log_tail())
            self.assertEqual(sorted(log.read_text().splitlines()),
                             sorted(f"install in {folder.resolve()}" for folder in (proshop, proshop / "frontend")))
            # The root's script started the frontend, once; Brantic did not start it again.
            self.assertEqual(len((proshop / "frontend" / "starts").read_text().split()), 1)
            program.wait_text(f"localhost:{backend_port}")
            program.screenshot("workspace-root-running")


if __name__ == "__main__":
    unittest.main()
