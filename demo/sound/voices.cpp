/*
 * Rewrites a line so that its numbers are read as they are spoken on the air, has espeak-ng say
 * it, and returns the sound at the clips' rate. open() must succeed before say(), which divides by
 * the rate found there. The samples arrive through a callback that writes to a file-wide pointer,
 * so only one say() may run at a time.
 */
#include "voices.h"

#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <cstring>

#include "formats/clip.h"
#include "synthesis.h"

namespace demo {
namespace {

std::vector<short>* heard = nullptr;

// espeak-ng hands over the sound in blocks, with null samples at the end; returning 0 lets the
// synthesis go on.
int collect(short* samples, int count, espeak_EVENT*) {
  if (samples && heard) heard->insert(heard->end(), samples, samples + count);
  return 0;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// How each speaker sounds: the crew lower and steadier, the controller quicker.
struct VoiceSetting {
  int pitch, range, wordsPerMinute;
};
constexpr VoiceSetting kCrew{35, 40, 190}, kController{58, 55, 200};

}  // namespace

Speaker speakerOf(std::string_view line) {
  return !line.empty() && isDigit(line[0]) ? Speaker::Controller : Speaker::Crew;
}

// "метр", "метра" or "метров", as the number before it asks.
std::string_view metresAfter(std::string_view number) {
  // 21 gives "метр", 3 "метра" and 5 "метров"; 12 and 112 also give "метров", because of the 1
  // before the last digit.
  const int last = number.empty() ? 0 : number.back() - '0';
  const bool teen = number.size() > 1 && number[number.size() - 2] == '1';
  if (teen || last == 0 || last > 4) return "метров";
  return last == 1 ? "метр" : "метра";
}

std::string spokenForm(std::string_view line) {
  constexpr std::string_view kMetresPerSecond = "м/с";
  std::string out;
  std::string_view lastNumber;
  for (std::size_t i = 0; i < line.size();) {
    if (line.substr(i, kMetresPerSecond.size()) == kMetresPerSecond) {
      (out += metresAfter(lastNumber)) += " в секунду";
      i += kMetresPerSecond.size();
      continue;
    }
    if (!isDigit(line[i])) {
      // UTF-8 letters pass through byte by byte, as none of their bytes is an ASCII digit.
      out += line[i++];
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && isDigit(line[end])) ++end;
    const std::string_view number = line.substr(i, end - i);
    lastNumber = number;
    // Exactly five digits are taken for a call sign: "85432" becomes "8 5 4 3 2", while "090"
    // becomes "0 90".
    if (number.size() == 5) {
      for (const char digit : number) (out += digit) += ' ';
      out.pop_back();
    } else if (number.size() > 1 && number[0] == '0') {
      out += "0 ";
      out += number.substr(1);
    } else {
      out += number;
    }
    // "12.40", a time of day, is said as two numbers.
    if (end + 1 < line.size() && line[end] == '.' && isDigit(line[end + 1])) {
      out += ' ';
      ++end;
    }
    i = end;
  }
  return out;
}

bool Voices::open(std::string& error) {
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate_ <= 0) {
    error = "the speech synthesizer espeak-ng cannot start";
    return false;
  }
  // Set before the voice is chosen, so that the destructor shuts the synthesizer down even when no
  // Russian voice is found.
  opened_ = true;
  espeak_SetSynthCallback(collect);
  if (espeak_SetVoiceByName("ru") != EE_OK) {
    error = "espeak-ng has no Russian voice";
    return false;
  }
  return true;
}

Voices::~Voices() {
  if (opened_) espeak_Terminate();
}

std::vector<float> Voices::say(std::string_view line, Speaker speaker) {
  const VoiceSetting& voice = speaker == Speaker::Crew ? kCrew : kController;
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, voice.range, 0);
  espeak_SetParameter(espeakRATE, voice.wordsPerMinute, 0);
  const std::string text = spokenForm(line);
  std::vector<short> samples;
  heard = &samples;
  // The size counts the closing zero. Synchronizing waits until the callback has had all the
  // samples, so the pointer can be cleared before the local vector goes.
  const bool spoken =
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) == EE_OK &&
      espeak_Synchronize() == EE_OK;
  heard = nullptr;
  if (!spoken || samples.empty()) return {};
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
  std::string ignored;
  if (!tevkit::clip::resample(out, kClipRate / rate_, &ignored)) return {};
  // Scaled last, since resampling can shift the peaks.
  normalise(out, 1.0);
  return out;
}

}  // namespace demo
