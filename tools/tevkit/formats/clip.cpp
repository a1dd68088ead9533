/*
 * Turns WAV files or raw sound into the 8-bit bytes of a clip, and wraps samples in WAV files
 * again. Both readers deliver mono floats with their rate; makeClip takes these, drops what lies
 * past the clip's end, resamples when the rates differ and rounds to unsigned bytes. The target
 * rate comes from sampleRate, which clipWav uses too, so an exported clip states the rate it was
 * made for. The functions share no state; those that can fail return false with a text in *error.
 */
#include "formats/clip.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/bytes.h"
#include "platform/machine/timer.h"
#include "sound/sound_driver.h"
#include "sound/sound_index_format.h"

namespace tevkit::clip {

// The driver plays a clip at one sample per rate byte + 100 timer clocks.
int sampleRate(unsigned rateWord) {
  // A rate word of 6000 gives rate byte 100, so 200 clocks a sample: 1193182 / 200 is 5965.91,
  // rounded to 5966 Hz.
  const unsigned clocks =
      sound::sound_index_format::rateByte(static_cast<std::uint16_t>(rateWord)) + sound::kFastDivisor;
  return static_cast<int>(std::lround(static_cast<double>(machine::kPitClockHz) / clocks));
}

bool readWav(std::span<const std::uint8_t> bytes, Audio& audio, std::string* error) {
  ByteReader in(bytes);
  std::span<const std::uint8_t> riff, wave;
  std::uint32_t riffSize;
  if (!in.bytes(4, riff) || std::memcmp(riff.data(), "RIFF", 4) != 0 || !in.dword(riffSize) || !in.bytes(4, wave) ||
      std::memcmp(wave.data(), "WAVE", 4) != 0) {
    *error = "not a WAV file";
    return false;
  }
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::span<const std::uint8_t> data;
  bool haveFormat = false, haveData = false;
  // The walk ends at the first data chunk, so the format has to stand before it. Other chunks are
  // stepped over.
  while (!haveData && in.remaining() >= 8) {
    std::span<const std::uint8_t> id, body;
    std::uint32_t size = 0;
    in.bytes(4, id);
    in.dword(size);
    if (!in.bytes(std::min<std::size_t>(size, in.remaining()), body)) break;
    // A chunk of odd size has a pad byte after it: a body of 5 bytes moves the reader on by 6. At
    // the end of the file the pad may be missing.
    if (size % 2 && !in.atEnd()) in.seek(in.offset() + 1);
    // The six fields take 2+2+4+4+2+2 = 16 bytes, which is why the reads below need no check. The
    // byte rate and alignment are read just to reach the bits.
    if (std::memcmp(id.data(), "fmt ", 4) == 0 && body.size() >= 16) {
      ByteReader f(body);
      std::uint32_t byteRate;
      std::uint16_t align;
      f.uword(format);
      f.uword(channels);
      f.dword(rate);
      f.dword(byteRate);
      f.uword(align);
      f.uword(bits);
      haveFormat = true;
    } else if (std::memcmp(id.data(), "data", 4) == 0) {
      data = body;
      haveData = true;
    }
  }
  if (!haveFormat || !haveData) {
    *error = "WAV file without format or data";
    return false;
  }
  if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 8 || rate < 1000 || rate > 200000) {
    *error = "WAV file is not PCM of 8 or 16 bits at a usable rate";
    return false;
  }
  // One sample of every channel: 4 bytes for 16-bit stereo. The loop drops an incomplete last
  // frame, so 10 such bytes give two frames.
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
  audio.rate = static_cast<int>(rate);
  audio.samples.clear();
  for (std::size_t at = 0; at + frameBytes <= data.size(); at += frameBytes) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        sum += (static_cast<float>(data[at + c]) - 128.0f) / 128.0f;
      } else {
        const auto lo = data[at + 2 * c], hi = data[at + 2 * c + 1];
        sum += static_cast<float>(static_cast<std::int16_t>(lo | hi << 8)) / 32768.0f;
      }
    }
    audio.samples.push_back(sum / channels);
  }
  return true;
}

Audio rawAudio(std::span<const std::uint8_t> bytes, int rate) {
  Audio audio;
  audio.rate = rate;
  for (const auto b : bytes) audio.samples.push_back((static_cast<float>(b) - 128.0f) / 128.0f);
  return audio;
}

bool resample(std::vector<float>& samples, double ratio, std::string* error) {
  if (samples.empty()) return true;
  std::vector<float> out(static_cast<std::size_t>(std::ceil(samples.size() * ratio)) + 16);
  SRC_DATA data{};
  data.data_in = samples.data();
  data.input_frames = static_cast<long>(samples.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  if (const int failure = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1)) {
    *error = src_strerror(failure);
    return false;
  }
  out.resize(static_cast<std::size_t>(data.output_frames_gen));
  samples = std::move(out);
  return true;
}

bool makeClip(const Audio& audio, unsigned rateWord, std::vector<std::uint8_t>& clip, std::string* error, bool* cut) {
  const int target = sampleRate(rateWord);
  const double ratio = static_cast<double>(target) / audio.rate;
  // No more is made than plays: the first kClipBufferBytes samples, and of the source what
  // they need, with room for the resampler's filter.
  constexpr std::size_t kFilterRoom = 256;
  // At a ratio of 0.5 a full clip of 64000 samples needs 128000 of the source, plus the 256.
  const auto needed =
      static_cast<std::size_t>(std::ceil(sound::sound_index_format::kClipBufferBytes / ratio)) + kFilterRoom;
  // At equal rates nothing is filtered, so the buffer itself is the limit: 64100 samples are below
  // `needed` (64256) and still count as cut.
  if (cut)
    *cut = audio.samples.size() > needed ||
           (audio.rate == target && audio.samples.size() > sound::sound_index_format::kClipBufferBytes);
  std::vector<float> samples(audio.samples.begin(), audio.samples.begin() + std::min(audio.samples.size(), needed));
  if (audio.rate != target && !resample(samples, ratio, error)) return false;
  if (samples.size() > sound::sound_index_format::kClipBufferBytes)
    samples.resize(sound::sound_index_format::kClipBufferBytes);
  clip.clear();
  // Silence becomes 128 and -1 becomes 0. The clamp is needed because 1.0 gives 256, and the
  // resampler can overshoot the range.
  for (const float s : samples)
    clip.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(s * 128.0f + 128.0f), 0L, 255L)));
  return true;
}

std::vector<std::uint8_t> monoWav(std::span<const std::uint8_t> sampleBytes, std::uint32_t rate, int bitsPerSample) {
  const auto bytesPerSample = static_cast<std::uint16_t>(bitsPerSample / 8);
  ByteWriter out;
  out.text("RIFF");
  // The 36 bytes are "WAVE" (4), the format chunk (24) and the data chunk's head (8). Five sample
  // bytes give 36 + 5 + 1 = 42, while the data chunk's own size stays 5, without the pad.
  out.dword(static_cast<std::uint32_t>(36 + sampleBytes.size() + sampleBytes.size() % 2));
  out.text("WAVEfmt ");
  out.dword(16);
  out.word(1);  // PCM
  out.word(1);  // mono
  out.dword(rate);
  out.dword(rate * bytesPerSample);
  out.word(bytesPerSample);
  out.word(static_cast<std::uint16_t>(bitsPerSample));
  out.text("data");
  out.dword(static_cast<std::uint32_t>(sampleBytes.size()));
  out.bytes(sampleBytes);
  if (sampleBytes.size() % 2) out.byte(0);  // chunks are padded to an even length
  return out.data;
}

std::vector<std::uint8_t> clipWav(std::span<const std::uint8_t> clip, unsigned rateWord) {
  return monoWav(clip, static_cast<std::uint32_t>(sampleRate(rateWord)), 8);
}

}  // namespace tevkit::clip
