"""A web developer runs an npm workspace with Run Both, where the workspace root's own "dev"
script runs its packages' "dev" scripts through concurrently: each service starts once, as the
packages with their own logs and ports, and none of them crashes on a port its twin took."""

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


if __name__ == "__main__":
    unittest.main()
