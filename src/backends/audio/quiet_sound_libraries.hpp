#pragma once
// Where there is no sound card (a server, CI) the system's sound libraries print their own lines
// about it to stderr; the game says in one line what it does instead, so theirs are kept quiet.
namespace backends {

// Call before the first OpenAL call. A player's own ALSOFT_LOGLEVEL still wins.
void QuietSoundLibraries();

}  // namespace backends
