// tevkit render at the flight's pace: the animation shows each frame as long as the replay
// does or as clock 2 runs, divided by --speed, and the video holds the same screens with
// the replay's sound.
#include <gif_lib.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <filesystem>
#include <string>

#include "demo_data.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// The seconds the animation runs, from its images' delays.
double gifSeconds(const fs::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  // The negative result lies outside the tolerance of the durations expected here, so a file that
  // cannot be read fails the caller's check.
  if (!gif || DGifSlurp(gif) != GIF_OK) return -1;
  int hundredths = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control;
    // DelayTime counts hundredths of a second, so delays adding up to 6000 give 60 s. An image
    // without a control block adds nothing.
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) hundredths += control.DelayTime;
  }
  DGifCloseFile(gif, &error);
  return hundredths / 100.0;
}

// y42_01 flies 60 s by clock 2, a record a second, with a clip of the cockpit's sound at
// each; without its sound index the replay goes at the tempo's pace alone.
class RenderPace : public ::testing::Test {
 protected:
  // The sound index and the clips are left out on purpose; the test that needs sound copies them
  // itself.
  void SetUp() override {
    for (const char* file : {"tev.pdf", "y42_01.df", "y42_01.pdf"})
      fs::copy(tevkittest::demoData() / file, dir.path() / file);
  }
  // The tests render several times into the same folder, so --force is needed to replace the files
  // of the run before.
  int render(const std::string& options, std::string* told) {
    return tevkittest::runTevkit("render '" + (dir.path() / "y42_01.df").string() + "' '" +
                                     (dir.path() / "out").string() + "' --force " + options,
                                 told);
  }
  support::TempDirectory dir;
};

// Clock 2 covers 60 s, so --speed 4 must leave 60 / 4 = 15 s. A factor of 0 lies below the lowest
// allowed, 0.1, and ends with exit code 2.
TEST_F(RenderPace, WithoutClipsTheAnimationKeepsClockTwoDividedByTheSpeed) {
  std::string told;
  ASSERT_EQ(render("", &told), 0) << told;
  EXPECT_NEAR(gifSeconds(dir.path() / "out" / "y42_01.gif"), 60, 1.5) << told;
  ASSERT_EQ(render("--speed 4", &told), 0) << told;
  EXPECT_NEAR(gifSeconds(dir.path() / "out" / "y42_01.gif"), 15, 0.5) << told;
  EXPECT_EQ(render("--speed 0", &told), 2);
  EXPECT_NE(told.find("--speed takes a factor 0.1 to 100"), std::string::npos) << told;
}

// The defaults describe a file that could not be opened, and they fail the checks on length,
// frames and sound.
struct VideoStreams {
  double seconds = 0;
  int videoFrames = 0;
  double soundLevel = 0;  // root mean square of the decoded sound
  bool sound = false;
};

// Reads the container once from start to end: video packets are only counted, while packets of the
// best audio stream are decoded and their squared samples summed for the level.
VideoStreams readVideo(const fs::path& path) {
  VideoStreams found;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return found;
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    // The container's duration is in units of 1 / AV_TIME_BASE second.
    found.seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVCodecContext* decoder = nullptr;
    if (audio >= 0) {
      found.sound = true;
      const AVCodec* codec = avcodec_find_decoder(format->streams[audio]->codecpar->codec_id);
      decoder = avcodec_alloc_context3(codec);
      avcodec_parameters_to_context(decoder, format->streams[audio]->codecpar);
      // Freeing also sets the pointer to null, which makes the loop below skip decoding but still
      // count the video packets.
      if (avcodec_open2(decoder, codec, nullptr) < 0) avcodec_free_context(&decoder);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    double sum = 0;
    long count = 0;
    while (av_read_frame(format, packet) >= 0) {
      if (format->streams[packet->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) ++found.videoFrames;
      // One packet may yield several frames or none yet, so frames are taken until the decoder has
      // no more to give.
      if (decoder && packet->stream_index == audio && avcodec_send_packet(decoder, packet) >= 0)
        while (avcodec_receive_frame(decoder, frame) >= 0)
          for (int i = 0; i < frame->nb_samples; ++i, ++count) {
            // Samples of 16 bits are scaled to the range of the float ones, so 16384 becomes 0.5
            // and one threshold serves both. Only the first data plane is read.
            const float v = frame->format == AV_SAMPLE_FMT_S16
                                ? reinterpret_cast<const std::int16_t*>(frame->data[0])[i] / 32768.0f
                                : reinterpret_cast<const float*>(frame->data[0])[i];
            sum += static_cast<double>(v) * v;
          }
      // Each packet read holds a reference to its data, which must be released before the packet
      // is used for the next read.
      av_packet_unref(packet);
    }
    // Without decoded samples the level stays 0, which avoids a division by zero.
    found.soundLevel = count ? std::sqrt(sum / count) : 0;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
  }
  avformat_close_input(&format);
  return found;
}

TEST_F(RenderPace, TheVideoHoldsTheScreensWithTheReplaysSound) {
  fs::copy(tevkittest::demoData() / "y42_01.snd", dir.path() / "y42_01.snd");
  fs::copy(tevkittest::demoData() / "y42_01s", dir.path() / "y42_01s", fs::copy_options::recursive);
  for (const char* kind : {"webm", "mp4"}) {
    std::string told;
    ASSERT_EQ(render(std::string("--video ") + kind, &told), 0) << told;
    const VideoStreams video = readVideo(dir.path() / "out" / (std::string("y42_01.") + kind));
    // The same run writes the animation too, so both lengths come from one replay.
    EXPECT_NEAR(video.seconds, gifSeconds(dir.path() / "out" / "y42_01.gif"), 0.5) << kind;
    EXPECT_NEAR(video.seconds, 60, 1.5) << kind;
    EXPECT_GE(video.videoFrames, 50) << kind;
    EXPECT_TRUE(video.sound) << kind;
    // A sound stream may be present and yet silent; its level would then be 0, so the stream alone
    // proves nothing.
    EXPECT_GT(video.soundLevel, 0.01) << kind << ": the cockpit's sound is not in it";
  }
  std::string told;
  EXPECT_EQ(render("--video avi", &told), 2);
  EXPECT_NE(told.find("--video takes webm or mp4"), std::string::npos) << told;
}

}  // namespace
