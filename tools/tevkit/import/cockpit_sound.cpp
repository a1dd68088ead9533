/*
 * Turns a cockpit recording into unsigned 8-bit clips, one per flight record. cockpitSound lays
 * out a single silent track for the whole flight, resampleInto writes the recording over the part
 * it covers, and the track is then cut at the records' boundaries. Resampling before cutting keeps
 * the sound continuous from clip to clip, as the resampler runs through without a restart at each
 * cut. The sample range that resampleInto hands back decides whether the caller warns of silent
 * records.
 */
#include "import/cockpit_sound.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/machine/timer.h"
#include "sound/sound_driver.h"
#include "sound/sound_index_format.h"

namespace tevkit::recorder {
namespace {

namespace format = sound::sound_index_format;

// The zero level of unsigned 8-bit sound, so whatever the recording does not overwrite plays as
// silence.
constexpr std::uint8_t kSilence = 128;
constexpr long kChunkFrames = 4096;

double clipRate(std::uint16_t rateWord) {
  return static_cast<double>(machine::kPitClockHz) / (format::rateByte(rateWord) + sound::kFastDivisor);
}

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
struct ResamplerDeleter {
  void operator()(SRC_STATE* state) const { src_delete(state); }
};

// The recording at the clips' rate into `track` (index 0 at the first frame's time), from
// where it starts to where the track ends; false with libsndfile's or libsamplerate's word.
bool resampleInto(const std::filesystem::path& path, double offset, double rate, std::vector<std::uint8_t>& track,
                  std::string& error, long& first, long& last) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(path, missing)) return error = "no such file (a regular one)", false;
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) return error = sf_strerror(nullptr), false;
  // These rates keep the ratio below between about 0.03 and 12, well inside the 1/256 to 256 that
  // libsamplerate accepts.
  if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 384000)
    return error = "a recording of " + std::to_string(info.channels) + " channels at " +
                   std::to_string(info.samplerate) + " Hz",
           false;
  // The track's sample j is the recording's time j / rate - offset.
  const double ratio = rate / info.samplerate;
  // One of the two stays 0. At 44 100 Hz an offset of -2.5 s skips 110 250 frames of the
  // recording; an offset of +2.5 s starts writing near sample 29 830 of the track.
  sf_count_t skip = 0;
  long at = 0;
  if (offset < 0)
    skip = static_cast<sf_count_t>(std::llround(-offset * info.samplerate));
  else
    at = std::lround(offset * rate);
  // No overlap with the flight is not an error: the empty range leaves the track silent and makes
  // the caller warn. An empty track also leaves here.
  if (skip >= info.frames || at >= static_cast<long>(track.size())) return first = last = 0, true;
  if (sf_seek(file.get(), skip, SEEK_SET) < 0) return error = sf_strerror(file.get()), false;
  int failure = 0;
  const std::unique_ptr<SRC_STATE, ResamplerDeleter> resampler(src_new(SRC_SINC_MEDIUM_QUALITY, 1, &failure));
  if (!resampler) return error = src_strerror(failure), false;
  std::vector<float> frames(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(info.channels));
  // Room for a whole chunk's output with 64 samples to spare: 1109 + 64 at 44 100 Hz.
  std::vector<float> mono(kChunkFrames), out(static_cast<std::size_t>(std::ceil(kChunkFrames * ratio)) + 64);
  first = at;
  const auto size = static_cast<long>(track.size());
  bool ended = false;
  while (at < size && !ended) {
    const sf_count_t read = sf_readf_float(file.get(), frames.data(), kChunkFrames);
    // A short read marks the end. When the length is a multiple of 4096, one more read gives 0
    // frames and the loop below only drains the resampler.
    ended = read < kChunkFrames;
    for (sf_count_t i = 0; i < read; ++i) {
      float sum = 0;
      for (int c = 0; c < info.channels; ++c) sum += frames[static_cast<std::size_t>(i * info.channels + c)];
      mono[static_cast<std::size_t>(i)] = sum / static_cast<float>(info.channels);
    }
    // All of the chunk, and at the end what the resampler still holds.
    long used = 0;
    SRC_DATA data{};
    // src_process may take part of the input or fill the output first, so `used` carries the
    // position from call to call. After the last chunk the calls go on until one yields nothing.
    do {
      data.data_in = mono.data() + used;
      data.input_frames = static_cast<long>(read) - used;
      data.data_out = out.data();
      data.output_frames = static_cast<long>(out.size());
      data.src_ratio = ratio;
      data.end_of_input = ended;
      if ((failure = src_process(resampler.get(), &data))) return error = src_strerror(failure), false;
      used += data.input_frames_used;
      // The range -1 to 1 becomes 0 to 255: 0 gives 128, -1 gives 0, and 1 would give 256 and is
      // clamped.
      for (long i = 0; i < data.output_frames_gen && at < size; ++i, ++at)
        track[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(
            std::clamp(std::lround(out[static_cast<std::size_t>(i)] * 128.0f + 128.0f), 0L, 255L));
    } while (at < size && (used < read || (ended && data.output_frames_gen > 0)));
  }
  last = at;
  return true;
}

}  // namespace

bool cockpitSound(const std::optional<std::filesystem::path>& recording, double offset, int records, double seconds,
                  const std::string& mappingFile, int line, CockpitSound& sound, Problems& problems,
                  Problems& warnings) {
  const double rate = clipRate(kClipRateWord);
  // Record r's clip runs from the track's sample round(r * seconds * rate) to the next one's.
  auto boundary = [&](int r) { return std::lround(r * seconds * rate); };
  std::vector<std::uint8_t> track(static_cast<std::size_t>(boundary(records)), kSilence);
  if (recording) {
    std::string error;
    long first = 0, last = 0;
    if (!resampleInto(*recording, offset, rate, track, error, first, last)) {
      problems.atLine(mappingFile, line, recording->filename().string() + ": " + error);
      return false;
    }
    // With an empty track both tests are false, so the division by its size is not reached.
    if (first > 0 || last < static_cast<long>(track.size()))
      warnings.atLine(mappingFile, line,
                      "the recording covers " +
                          std::to_string(static_cast<int>(100.0 * (last - first) / track.size())) +
                          " % of the flight; the records outside it get silent clips");
  }
  sound.clips.clear();
  // Each boundary is rounded from the start of the flight, so rounding does not add up: records of
  // 0.1 s get 1193, 1193 and 1194 samples.
  for (int r = 0; r < records; ++r)
    sound.clips.emplace_back(track.begin() + boundary(r), track.begin() + boundary(r + 1));
  return true;
}

}  // namespace tevkit::recorder
