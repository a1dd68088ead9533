/*
 * Encodes replay screens and mono sound through FFmpeg, whose muxer hands its bytes to callbacks
 * that write a host::OutputFile. open() builds the encoders and writes the header, addScreen() and
 * addSound() feed them, and finish() pads both streams, flushes the encoders, writes the trailer
 * and commits the file. The FFmpeg objects sit together in one Encoding, which also keeps the text
 * of the first failure, so that finish() can still report what went wrong earlier. The other calls
 * dereference encoding_ unchecked, so open() has to come first.
 */
#include "render/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/output_file.h"

namespace tevkit::render {
namespace {

constexpr int kWidth = machine::kScreenWidth, kHeight = 480;
constexpr AVRational kMilliseconds{1, 1000};
constexpr int kIoBufferBytes = 1 << 16;

// FFmpeg's write callback: it expects the byte count back, or a negative error code, which the
// muxer then passes up.
int writeOut(void* output, std::uint8_t* bytes, int count) {
  return static_cast<host::OutputFile*>(output)->write({bytes, static_cast<std::size_t>(count)}) ? count : AVERROR(EIO);
}

// Seeking lets the muxer return to places already written and fill in sizes or durations it learns
// later.
std::int64_t seekOut(void* output, std::int64_t offset, int whence) {
  // AVSEEK_SIZE asks for the file's size instead of a move; a negative answer says that this is
  // not supported. AVSEEK_FORCE is a mere flag, masked off below so that a plain whence reaches
  // the output.
  if (whence & AVSEEK_SIZE) return -1;
  std::int64_t position = 0;
  return static_cast<host::OutputFile*>(output)->seek(offset, whence & ~AVSEEK_FORCE, &position) ? position
                                                                                                 : AVERROR(EIO);
}

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Owns the FFmpeg objects it points to, except the two streams, which belong to `format` and are
// freed with it. `sound` stays null in a video without sound.
struct VideoFile::Encoding {
  std::unique_ptr<host::OutputFile> output;
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* soundStream = nullptr;
  SwsContext* scale = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* samples = nullptr;
  AVPacket* packet = nullptr;
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 3);
  std::vector<float> pendingSound;  // less than a frame of the sound encoder
  std::int64_t soundPts = 0;        // samples given to the sound encoder
  // Time of the last encoded screen; -1 lets a first screen at 0 ms pass the test in addScreen().
  std::int64_t lastMs = -1;
  bool headerWritten = false;
  std::string failure;

  // Also runs after an open() that stopped halfway, when some pointers are still null. The I/O
  // buffer is freed through io->buffer, because FFmpeg may have replaced the one allocated in
  // open(), and avio_context_free() leaves it alone.
  ~Encoding() {
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    av_frame_free(&picture);
    av_frame_free(&samples);
    av_packet_free(&packet);
    sws_freeContext(scale);
    if (format) avformat_free_context(format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  // Keeps the first failure, since later ones tend to follow from it. It returns false so that
  // callers can return its result directly.
  bool fail(const std::string& what, int code = 0) {
    if (failure.empty()) failure = code ? what + ": " + avError(code) : what;
    return false;
  }

  // Every packet the encoder has ready, into the file.
  bool drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
      const int got = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants more input, EOF that a flush is complete; both are the
      // normal way out.
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return fail("cannot encode", got);
      // The encoder counts in its own time base, while the muxer may have changed the stream's
      // when writing the header. With a stream in milliseconds, a sound packet at sample 960 of
      // 48000 a second gets time 20.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This takes over the packet's data and leaves the packet blank, ready for the next round
      // without an unref.
      const int written = av_interleaved_write_frame(format, packet);
      if (written < 0) return fail("cannot write", written);
    }
  }

  // A null frame starts the flush, and drain() then runs until EOF. Draining after each frame
  // keeps the encoder from refusing the next one for want of room.
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    const int sent = avcodec_send_frame(codec, frame);
    if (sent < 0) return fail("cannot encode", sent);
    return drain(codec, stream);
  }

  bool openVideo(Kind kind) {
    const AVCodec* codec =
        kind == Kind::WebM ? avcodec_find_encoder_by_name("libvpx") : avcodec_find_encoder_by_name("libx264");
    // Without the preferred library, another encoder of the same format will do.
    if (!codec) codec = avcodec_find_encoder(kind == Kind::WebM ? AV_CODEC_ID_VP8 : AV_CODEC_ID_H264);
    if (!codec) return fail(kind == Kind::WebM ? "this FFmpeg has no VP8 encoder" : "this FFmpeg has no H.264 encoder");
    video = avcodec_alloc_context3(codec);
    video->width = kWidth;
    video->height = kHeight;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // Timestamps are milliseconds, so screens may come at uneven intervals; the frame rate below
    // is a nominal figure for the encoder.
    video->time_base = kMilliseconds;
    video->framerate = {25, 1};
    // Counted in frames, which here means screens, not a fixed stretch of time.
    video->gop_size = 250;
    // Some containers, MP4 among them, keep the codec's headers once in the file header instead of
    // in the stream. The flag must be set before the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Screens of flat colours: quality kept, encoding quick.
    if (kind == Kind::WebM) {
      av_opt_set(video->priv_data, "deadline", "realtime", 0);
      av_opt_set_int(video->priv_data, "cpu-used", 8, 0);
      av_opt_set_int(video->priv_data, "crf", 10, 0);
      video->bit_rate = 2000000;
    } else {
      av_opt_set(video->priv_data, "preset", "veryfast", 0);
      av_opt_set(video->priv_data, "tune", "animation", 0);
      av_opt_set_int(video->priv_data, "crf", 20, 0);
    }
    if (const int opened = avcodec_open2(video, codec, nullptr); opened < 0)
      return fail("cannot open the video encoder", opened);
    // Made after the encoder is open, so that the parameters copied below include the headers it
    // has produced.
    videoStream = avformat_new_stream(format, nullptr);
    videoStream->time_base = kMilliseconds;
    avcodec_parameters_from_context(videoStream->codecpar, video);
    picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = kWidth;
    picture->height = kHeight;
    if (av_frame_get_buffer(picture, 0) < 0) return fail("out of memory");
    // Source and target have the same size, so this converts colours and does no scaling;
    // addScreen() has already stretched the rows.
    scale = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr,
                           nullptr, nullptr);
    return scale || fail("cannot convert the colours");
  }

  bool openSound(Kind kind) {
    const AVCodec* codec =
        kind == Kind::WebM ? avcodec_find_encoder_by_name("libopus") : avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return fail(kind == Kind::WebM ? "this FFmpeg has no Opus encoder" : "this FFmpeg has no AAC encoder");
    sound = avcodec_alloc_context3(codec);
    // Mono float samples lie alike planar and interleaved; the encoder takes one of them.
    sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    // The loop does not stop at a match, so the last float format listed wins; planar stays if
    // neither is listed.
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_FLTP) sound->sample_fmt = *f;
    sound->sample_rate = kVideoSoundRate;
    av_channel_layout_default(&sound->ch_layout, 1);
    sound->bit_rate = 96000;
    sound->time_base = {1, kVideoSoundRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int opened = avcodec_open2(sound, codec, nullptr); opened < 0)
      return fail("cannot open the sound encoder", opened);
    soundStream = avformat_new_stream(format, nullptr);
    soundStream->time_base = sound->time_base;
    avcodec_parameters_from_context(soundStream->codecpar, sound);
    samples = av_frame_alloc();
    samples->format = sound->sample_fmt;
    samples->sample_rate = kVideoSoundRate;
    // A frame size of 0 means the encoder takes any number of samples, and 1024 is used then.
    samples->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
    av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout);
    return av_frame_get_buffer(samples, 0) >= 0 || fail("out of memory");
  }

  // `from` must point to at least nb_samples floats; addSound() sees to that.
  bool soundFrame(const float* from) {
    // The encoder may still hold a reference to the last frame's data; this gives the frame a
    // buffer of its own before it is overwritten.
    if (av_frame_make_writable(samples) < 0) return fail("out of memory");
    std::memcpy(samples->data[0], from, sizeof(float) * static_cast<std::size_t>(samples->nb_samples));
    samples->pts = soundPts;
    // Sound time is the count of samples given so far, which fits the time base of
    // 1/kVideoSoundRate.
    soundPts += samples->nb_samples;
    return encode(sound, soundStream, samples);
  }
};

// Defined here because the unique_ptr needs the complete Encoding to destroy it.
VideoFile::VideoFile() = default;
VideoFile::~VideoFile() = default;

bool VideoFile::open(const std::filesystem::path& path, Kind kind, bool withSound, std::string* error) {
  av_log_set_level(AV_LOG_ERROR);  // the encoders' reports are no business of the tool's user
  encoding_ = std::make_unique<Encoding>();
  Encoding& e = *encoding_;
  e.output = std::make_unique<host::OutputFile>(path);
  // A text recorded by fail() goes before `what`, so callers that have already recorded one pass
  // an empty string.
  auto failed = [&](const std::string& what) {
    *error = e.failure.empty() ? what : e.failure;
    return false;
  };
  if (!e.output->open()) return failed(std::strerror(e.output->error()));
  if (avformat_alloc_output_context2(&e.format, nullptr, kind == Kind::WebM ? "webm" : "mp4", nullptr) < 0)
    return failed("this FFmpeg cannot write the format");
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
  e.io = avio_alloc_context(buffer, kIoBufferBytes, 1, e.output.get(), nullptr, writeOut, seekOut);
  if (!e.io) return failed("out of memory");
  // The muxer must have its output before the header is written.
  e.format->pb = e.io;
  e.packet = av_packet_alloc();
  // Both streams have to exist before the header, which describes them.
  if (!e.openVideo(kind) || (withSound && !e.openSound(kind))) return failed("");
  if (const int written = avformat_write_header(e.format, nullptr); written < 0)
    return e.fail("cannot write", written), failed("");
  e.headerWritten = true;
  return true;
}

bool VideoFile::addScreen(const machine::Page& page, double seconds) {
  Encoding& e = *encoding_;
  // Cut to whole milliseconds: screens at 0.0402 s and 0.0409 s both give 40, and the second is
  // dropped, as timestamps must rise.
  const auto ms = static_cast<std::int64_t>(seconds * 1000);
  if (ms <= e.lastMs) return true;  // too close to the screen before to be seen: it stays
  for (int y = 0; y < kHeight; ++y) {
    // Repeats page rows to fill the taller picture: output row 240 of 480 takes the page row at
    // half of kScreenHeight.
    const std::uint8_t* row = page[y * machine::kScreenHeight / kHeight];
    std::uint8_t* out = &e.rgb[static_cast<std::size_t>(y) * kWidth * 3];
    for (int x = 0; x < kWidth; ++x) {
      const machine::Rgb& c = machine::kEgaPalette[row[x] & 0x0F];
      out[3 * x] = c.r, out[3 * x + 1] = c.g, out[3 * x + 2] = c.b;
    }
  }
  if (av_frame_make_writable(e.picture) < 0) return e.fail("out of memory");
  const std::uint8_t* planes[] = {e.rgb.data()};
  const int strides[] = {kWidth * 3};
  sws_scale(e.scale, planes, strides, 0, kHeight, e.picture->data, e.picture->linesize);
  e.picture->pts = ms;
  e.lastMs = ms;
  return e.encode(e.video, e.videoStream, e.picture);
}

// The encoder takes whole frames, so the remainder waits for the next call. With frames of 960,
// 500 samples waiting and 1000 new ones make one frame and leave 540.
bool VideoFile::addSound(std::span<const float> samples) {
  Encoding& e = *encoding_;
  if (!e.sound) return true;
  e.pendingSound.insert(e.pendingSound.end(), samples.begin(), samples.end());
  const auto frame = static_cast<std::size_t>(e.samples->nb_samples);
  std::size_t used = 0;
  for (; e.pendingSound.size() - used >= frame; used += frame)
    if (!e.soundFrame(e.pendingSound.data() + used)) return false;
  e.pendingSound.erase(e.pendingSound.begin(), e.pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
  return true;
}

bool VideoFile::finish(double seconds, std::string* error) {
  Encoding& e = *encoding_;
  auto failed = [&] {
    *error = e.failure.empty() ? "cannot write" : e.failure;
    return false;
  };
  if (!e.failure.empty()) return failed();
  // The sound to the end of the last screen, and the last screen held to it.
  if (e.sound) {
    // Silence fills the sound up to the end, then up to a whole frame. With frames of 960, an end
    // at 1.25 s is sample 60000; if 58560 are encoded and 440 wait, 1000 zeros are added, and the
    // 1440 waiting are rounded up to 1920, two frames.
    const auto end = static_cast<std::int64_t>(seconds * kVideoSoundRate);
    const std::int64_t have = e.soundPts + static_cast<std::int64_t>(e.pendingSound.size());
    if (end > have) e.pendingSound.resize(e.pendingSound.size() + static_cast<std::size_t>(end - have), 0.0f);
    const auto frame = static_cast<std::size_t>(e.samples->nb_samples);
    e.pendingSound.resize((e.pendingSound.size() + frame - 1) / frame * frame, 0.0f);
    // An empty addSound() encodes what is pending, now a multiple of the frame size; the null
    // frame then flushes the encoder.
    if (!addSound({}) || !e.encode(e.sound, e.soundStream, nullptr)) return failed();
  }
  const auto endMs = static_cast<std::int64_t>(seconds * 1000);
  // A frame lasts until the next one, so the last screen, still in `rgb`, is encoded again at the
  // end time. With no screen added there is nothing to repeat.
  if (endMs > e.lastMs && e.lastMs >= 0) {
    if (av_frame_make_writable(e.picture) < 0) return failed();
    const std::uint8_t* planes[] = {e.rgb.data()};
    const int strides[] = {kWidth * 3};
    sws_scale(e.scale, planes, strides, 0, kHeight, e.picture->data, e.picture->linesize);
    e.picture->pts = endMs;
    if (!e.encode(e.video, e.videoStream, e.picture)) return failed();
  }
  if (!e.encode(e.video, e.videoStream, nullptr)) return failed();
  if (const int written = av_write_trailer(e.format); written < 0) return e.fail("cannot write", written), failed();
  // Bytes still in FFmpeg's buffer must reach the output file before commit().
  avio_flush(e.io);
  if (e.io->error < 0 || !e.output->commit()) {
    e.fail(e.output->error() ? std::strerror(e.output->error()) : "cannot write");
    return failed();
  }
  return true;
}

}  // namespace tevkit::render
