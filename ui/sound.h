#pragma once

#include <string>

namespace velkor {

struct Session;

// Starts a WAV file of the working directory and goes on at once. Callers
// check the sound switch first.
void playSound(Session& s, const std::string& file);

}  // namespace velkor
