#pragma once
// The crew's and the controller's lines, spoken in Russian by the speech synthesizer
// (espeak-ng), at the clips' rate.

#include <string>
#include <string_view>
#include <vector>

namespace demo {

enum class Speaker {
  Crew,        // heard in the cockpit
  Controller,  // heard over the radio: band-limited, with the squelch's rush after it
};

// Radio calls name the station called first: a line that begins with a number calls the
// aircraft by its number, so the controller says it.
Speaker speakerOf(std::string_view utf8Line);

// The line as it is said: call signs digit by digit, a leading zero as "ноль" ("090":
// "ноль девяносто"), "м/с" in words that agree with the number before it.
std::string spokenForm(std::string_view utf8Line);

class Voices {
 public:
  // False when the synthesizer or its Russian voice cannot be had; `error` says why.
  bool open(std::string& error);
  ~Voices();
  // The line in the speaker's voice, peaks at 1; empty when the synthesizer fails.
  std::vector<float> say(std::string_view utf8Line, Speaker speaker);

 private:
  bool opened_ = false;
  int rate_ = 0;
};

}  // namespace demo
