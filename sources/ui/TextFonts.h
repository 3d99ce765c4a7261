// The font files that text is drawn with.
#pragma once

namespace WindowSystem {

// Has the font matcher find the window system's face in its own two files
// where they are installed; once a process, before text is first drawn or
// measured.
void LoadTextFaceFiles();

}  // namespace WindowSystem
