#pragma once
// `snapshot FILE [WIDTH HEIGHT]`: what the screen shows now, drawn off screen (no display needed)
// and written as a PNG, 1920x1080 unless a size is given. The drawing context is made on the
// first snapshot of a session and kept for the next.

namespace app {

class PlaySession;

void addSnapshotCommand(PlaySession& play);

}  // namespace app
