#include "QuorProcess/DesktopOpeners.hpp"

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorKit/RuntimeFolder.hpp"

namespace quor::DesktopOpeners {
namespace {

// One script for every name: it acts on the name it was run by. Its folder is the one it was run
// from, as the run's PATH and BROWSER name it.
std::string openerScript() {
  const std::string saved(usersBrowserVariable);
  return R"(#!/bin/sh
# Written by Brantic: what a service or an agent run hands the desktop to open opens outside the
# run, without its mark and in a session of its own, so the run's stop leaves it open.
openers=${0%/*}
name=${0##*/}
set -f
path=
IFS=:
for folder in $PATH; do
	[ "$folder" = "$openers" ] || path=${path:+$path:}$folder
done
unset IFS
PATH=$path
export PATH
if [ "$name" = gio ] && [ "${1-}" != open ]; then
	exec gio "$@"
fi
if [ "${BROWSER-}" = "$openers/browser" ]; then
	BROWSER=${)" + saved + R"(-}
fi
unset )" + saved + R"(
if [ -z "${BROWSER-}" ] || [ "$BROWSER" = "$openers/browser" ]; then
	unset BROWSER
fi
if [ "$name" = browser ]; then
	# The user's choice as xdg-open reads it: the first command of a list split at ':' found.
	chosen=
	IFS=:
	for entry in ${BROWSER-}; do
		if command -v "${entry%% *}" >/dev/null 2>&1; then
			chosen=$entry
			break
		fi
	done
	unset IFS
	if [ -z "$chosen" ]; then
		echo "$name: ${BROWSER-}: not found" >&2
		exit 127
	fi
	set -- $chosen "$@"
else
	set -- "$name" "$@"
fi
if ! command -v "$1" >/dev/null 2>&1; then
	echo "$1: not found" >&2
	exit 127
fi
unset )" + std::string(ProcessMark::variable) + R"(
if command -v setsid >/dev/null 2>&1; then
	exec setsid -w "$@" </dev/null >/dev/null 2>&1
fi
exec "$@" </dev/null >/dev/null 2>&1
)";
}

std::optional<std::filesystem::path> writeOpeners() {
  const auto script = openerScript();
  std::optional<std::filesystem::path> written;
  for (const auto name : names) {
    written = RuntimeFolder::write(RuntimeFolder::user(), std::filesystem::path("openers") / name, script, 0700);
    if (!written) return std::nullopt;
  }
  return *written / "openers";
}

}  // namespace

const std::optional<std::filesystem::path>& folder() {
  static const std::optional<std::filesystem::path> written = writeOpeners();
  return written;
}

std::string commandLine(const std::string& command) {
  const auto& openers = folder();
  if (!openers) return command;
  const std::string saved(usersBrowserVariable);
  // A BROWSER the user has not set stays unset, and "none" stays as it is: Create React App
  // opens no page then, and takes its own choice from a project's .env only where the
  // environment makes none.
  return "PATH=" + CommandBuilder::quote(openers->string()) + "${PATH:+:$PATH}; export PATH; case ${BROWSER:-none} in " +
         "none) ;; *) " + saved + "=$BROWSER; BROWSER=" + CommandBuilder::quote((*openers / browser).string()) +
         "; export BROWSER " + saved + ";; esac; " + command;
}

}  // namespace quor::DesktopOpeners
