/*
 * Builds one mix for the whole flight and cuts it at the data frames into 8-bit clips. The frames
 * are read from the records and placed on the sample axis by clock 2, then the engine track is
 * laid and the voices and alerts are added to it. Voices must come before alerts, because ducking
 * scales whatever is already in the mix. The first step that fails sets `error` and ends the work
 * before `clips` is touched.
 */
#include "flight_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/cp866.h"
#include "radio.h"
#include "synthesis.h"

namespace demo {
namespace {

namespace format = tevkit::incident;

// Where each part of the sound stands in the mix, its peaks before the limiter.
constexpr double kEngineLevel = 0.7, kCrewLevel = 0.75, kRadioLevel = 0.6, kAlertLevel = 0.35;
// Under a line the engines are heard half as loud, as the crew's intercom carries the voice
// over them; the alerts are not.
constexpr double kDuckedLevel = 0.5, kDuckSeconds = 0.08;
// Two lines are this far apart at least.
constexpr double kBreathSeconds = 0.15;

// A data frame; `record` leads back to its place among the incident's records, since other kinds
// of record are skipped.
struct Frame {
  int record;
  double seconds;  // clock 2
  FlightState state;
  std::size_t start = 0;  // its first sample
};

// Clock 2 to a tenth of a second.
std::string clockText(double seconds) {
  const int whole = static_cast<int>(seconds);
  char text[24];
  // For example, 3725.5 seconds gives 01:02:05.5.
  std::snprintf(text, sizeof text, "%02d:%02d:%04.1f", whole / 3600 % 100, whole / 60 % 60, std::fmod(seconds, 60));
  return text;
}

std::vector<Frame> dataFrames(const format::Incident& incident) {
  std::vector<Frame> frames;
  for (std::size_t r = 0; r < incident.records.size(); ++r) {
    const auto& w = incident.records[r].w;
    if (!format::isDataFrame(incident.records[r].kind())) continue;
    const auto clock = format::clockOf(w, 1);
    Frame f{static_cast<int>(r), clock.hours * 3600.0 + clock.minutes * 60.0 + clock.seconds, {}};
    // The words hold percent, so 95 becomes 0.95.
    for (int e = 0; e < 3; ++e) f.state.power[e] = w[kEnginePowerWord + e] / 100.0;
    f.state.airspeed = w[format::record_word::kAirspeed];
    f.state.verticalSpeed = w[format::record_word::kVerticalSpeed];
    frames.push_back(f);
  }
  return frames;
}

FlightState between(const FlightState& a, const FlightState& b, double f) {
  FlightState s;
  for (int e = 0; e < 3; ++e) s.power[e] = a.power[e] + (b.power[e] - a.power[e]) * f;
  s.airspeed = a.airspeed + (b.airspeed - a.airspeed) * f;
  s.verticalSpeed = a.verticalSpeed + (b.verticalSpeed - a.verticalSpeed) * f;
  return s;
}

// Places the frames on the flight's samples; the last lasts as long as the gap before it.
bool placeFrames(std::vector<Frame>& frames, std::size_t& end, std::string& error) {
  // The last frame has no successor to end it, so it borrows the latest gap above zero, or one
  // second when there is none, as with a single frame.
  double last = 1;
  for (std::size_t j = 0; j < frames.size(); ++j) {
    // Measured from the first frame rather than added up gap by gap, so rounding errors do not
    // pile up over the flight.
    frames[j].start = samplesOf(frames[j].seconds - frames[0].seconds);
    if (j == 0) continue;
    const double gap = frames[j].seconds - frames[j - 1].seconds;
    // A gap of zero is allowed: both frames then start at the same sample.
    if (gap < 0 || gap > kLongestClipSeconds) {
      char text[160];
      std::snprintf(text, sizeof text, "records %d and %d are %g s apart by clock 2: a clip covers 0 to %g s",
                    frames[j - 1].record, frames[j].record, gap, kLongestClipSeconds);
      error = text;
      return false;
    }
    if (gap > 0) last = gap;
  }
  end = samplesOf(frames.back().seconds - frames[0].seconds + last);
  return true;
}

std::vector<float> engineTrack(const std::vector<Frame>& frames, std::size_t end, Aircraft aircraft) {
  std::vector<float> track(end);
  // One generator serves the whole flight and is asked for each sample in order, so the sound runs
  // on across the records instead of starting afresh at each.
  const auto sound = cockpitSound(aircraft);
  for (std::size_t j = 0; j < frames.size(); ++j) {
    // The last frame is paired with itself, which holds its state steady to the end.
    const Frame& next = frames[std::min(j + 1, frames.size() - 1)];
    const std::size_t until = j + 1 < frames.size() ? next.start : end;
    for (std::size_t i = frames[j].start; i < until; ++i) {
      const double f =
          until > frames[j].start ? static_cast<double>(i - frames[j].start) / (until - frames[j].start) : 0;
      // Over a gap of four samples f is 0, 0.25, 0.5 and 0.75; the next frame's own state comes
      // with its first sample.
      track[i] = static_cast<float>(kEngineLevel * sound->next(between(frames[j].state, next.state, f)));
    }
  }
  return track;
}

// A spoken line as it lies in the mix, kept for the overlap check; `end` is one past its last
// sample.
struct Line {
  std::size_t start, end;
  int record;
  std::string text;
};

// Brings the mix down to kDuckedLevel from `start` to `end`, in and out over kDuckSeconds.
void duck(std::vector<float>& mix, std::size_t start, std::size_t end) {
  const std::size_t ramp = samplesOf(kDuckSeconds);
  // The sample positions are unsigned, so a line near the beginning must not take the ramp below
  // zero.
  const std::size_t from = start > ramp ? start - ramp : 0, to = std::min(end + ramp, mix.size());
  for (std::size_t i = from; i < to; ++i) {
    // `into` falls towards 0 before the line and `out` rises towards 1 after it. Both are 0 during
    // the line, giving a gain of 0.5; halfway along a ramp the gain is 0.5 + 0.5 * 0.5 = 0.75.
    const double into = i < start ? static_cast<double>(start - i) / ramp : 0;
    const double out = i >= end ? static_cast<double>(i - end) / ramp : 0;
    mix[i] = static_cast<float>(mix[i] * (kDuckedLevel + (1 - kDuckedLevel) * std::max(into, out)));
  }
}

bool addVoices(const format::Incident& incident, const std::vector<Frame>& frames, Voices& voices,
               std::vector<float>& mix, std::string& error) {
  std::vector<Line> lines;
  for (const Frame& f : frames) {
    for (int window = 0; window < 2; ++window) {
      const std::string& message = incident.records[f.record].str[window];
      if (message.empty()) continue;
      const std::string text = text::toUtf8(message);
      // The first window is the crew's by rule; in the second, the text itself decides who speaks.
      const Speaker speaker = window == 0 ? Speaker::Crew : speakerOf(text);
      std::vector<float> spoken = voices.say(text, speaker);
      if (spoken.empty()) {
        error = "record " + std::to_string(f.record) + ": the synthesizer did not speak \"" + text + "\"";
        return false;
      }
      if (speaker == Speaker::Controller) spoken = overRadio(spoken);
      // Ducking comes before the line is mixed in, so that the line keeps its own level.
      duck(mix, f.start, f.start + spoken.size());
      mixInto(mix, spoken, f.start, speaker == Speaker::Crew ? kCrewLevel : kRadioLevel);
      lines.push_back({f.start, f.start + spoken.size(), f.record, text});
    }
  }
  // Every overlap is told, so that the records can be mended at once.
  const auto clockAt = [&](std::size_t sample) { return clockText(frames[0].seconds + sample / kClipRate); };
  std::string overlaps;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Line& before = lines[i - 1];
    // Frames run in clock order, so comparing neighbours is enough to find a clash. A line that
    // starts at 10 s and lasts 2 s lets the next begin at 12.15 s. Lines in both windows of one
    // record start together and are therefore reported.
    if (lines[i].start >= before.end + samplesOf(kBreathSeconds)) continue;
    overlaps += (overlaps.empty() ? "" : "\n") + std::string("record ") + std::to_string(lines[i].record) + " at " +
                clockAt(lines[i].start) + ": \"" + lines[i].text + "\" would be spoken over \"" + before.text +
                "\" of record " + std::to_string(before.record) + ", which lasts until " + clockAt(before.end);
  }
  error = overlaps;
  return overlaps.empty();
}

bool addAlerts(const format::Incident& incident, const std::vector<Frame>& frames, const Soundtrack& soundtrack,
               std::vector<float>& mix, std::string& error) {
  for (const AlertCue& cue : soundtrack.alerts) {
    // The records hold their text in code page 866, so the cue is converted once and must then
    // match the whole alarm window.
    const std::string alarm = text::toCp866(cue.alarm);
    // The first frame that shows the alarm starts the alert; later frames with the same text do
    // not start it again.
    const auto shown = std::find_if(frames.begin(), frames.end(),
                                    [&](const Frame& f) { return incident.records[f.record].str[2] == alarm; });
    if (shown == frames.end()) {
      error = std::string("no record shows the alarm \"") + cue.alarm + "\"";
      return false;
    }
    mixInto(mix, alertSound(cue.alert, cue.seconds), shown->start, kAlertLevel);
  }
  return true;
}

// Peaks beyond 0.7 are bent down to stay within 0.97, then the samples are made unsigned
// 8-bit with a dither of one step.
std::vector<std::uint8_t> eightBit(std::span<const float> mix, std::size_t from, std::size_t to, Noise& dither) {
  std::vector<std::uint8_t> out;
  out.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) {
    const double x = mix[i], size = std::abs(x);
    // The curve leaves 0.7 with a slope of 1, so the bend has no corner. A peak of 1.0 becomes 0.7
    // + 0.27 * tanh(1.11), about 0.92.
    const double limited = size < 0.7 ? x : std::copysign(0.7 + 0.27 * std::tanh((size - 0.7) / 0.27), x);
    const double value = limited * 127 + 128 + 0.5 * (dither.next() + dither.next());
    // Silence lies at 128, and the limiter's 0.97 reaches about 251 or 5 before the dither; the
    // clamp keeps the bytes within 1 to 254.
    out.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(value), 1L, 254L)));
  }
  return out;
}

}  // namespace

bool makeFlightSound(const format::Incident& incident, const Soundtrack& soundtrack, Voices& voices,
                     std::vector<RecordClip>& clips, std::string& error) {
  std::vector<Frame> frames = dataFrames(incident);
  std::size_t end = 0;
  // placeFrames and the steps after it read the first frame without asking, so an empty list has
  // to stop here.
  if (frames.empty()) {
    error = "the incident has no data frame";
    return false;
  }
  if (!placeFrames(frames, end, error)) return false;
  std::vector<float> mix = engineTrack(frames, end, soundtrack.aircraft);
  if (!addVoices(incident, frames, voices, mix, error) || !addAlerts(incident, frames, soundtrack, mix, error))
    return false;
  // The fixed seed repeats the same dither on every run, and the one generator carries on from
  // clip to clip.
  Noise dither(0xD17E);
  clips.clear();
  for (std::size_t j = 0; j < frames.size(); ++j) {
    const std::size_t until = j + 1 < frames.size() ? frames[j + 1].start : end;
    // A frame that shares its start with the next has no samples of its own and gets no clip.
    if (until > frames[j].start) clips.push_back({frames[j].record, eightBit(mix, frames[j].start, until, dither)});
  }
  return true;
}

}  // namespace demo
