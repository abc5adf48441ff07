#pragma once

namespace quor {

// Past the file-size limit (`ulimit -f`) the system ends a writing process with SIGXFSZ unless
// the process handles that signal; handled, the write fails with EFBIG ("File too large"), and a
// store says so and leaves nothing behind, as on a full disk. The signal is handled, not
// ignored, so the programs the process starts get it as usual. Call once, at start.
void failWritesPastFileSizeLimit();

}  // namespace quor
