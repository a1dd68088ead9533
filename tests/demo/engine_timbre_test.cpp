// The five types' engines are told apart by their spectra: at the same power and airspeed
// the shapes of their spectra differ between any two types by more than 3 dB, where two
// runs of one engine differ by a fraction of one.
#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines.h"
#include "synthesis.h"

namespace {

constexpr int kFftSize = 2048;

// Levels in dB of third-octave bands from 50 Hz to below the clips' Nyquist frequency,
// less their mean: the spectrum's shape, whatever the loudness.
std::vector<double> bandShape(const std::vector<double>& samples) {
  std::vector<double> power(kFftSize / 2 + 1), in(kFftSize);
  std::vector<fftw_complex> out(kFftSize / 2 + 1);
  fftw_plan plan = fftw_plan_dft_r2c_1d(kFftSize, in.data(), out.data(), FFTW_ESTIMATE);
  for (std::size_t start = 0; start + kFftSize <= samples.size(); start += kFftSize / 2) {
    for (int i = 0; i < kFftSize; ++i)
      in[i] = samples[start + i] * (0.5 - 0.5 * std::cos(2 * demo::kPi * i / (kFftSize - 1)));
    fftw_execute(plan);
    for (int k = 0; k <= kFftSize / 2; ++k) power[k] += out[k][0] * out[k][0] + out[k][1] * out[k][1];
  }
  fftw_destroy_plan(plan);
  std::vector<double> bands;
  const double third = std::cbrt(2.0);
  for (double low = 50; low * third < demo::kClipRate / 2; low *= third) {
    double sum = 1e-12;
    for (int k = 0; k <= kFftSize / 2; ++k) {
      const double hz = k * demo::kClipRate / kFftSize;
      if (hz >= low && hz < low * third) sum += power[k];
    }
    bands.push_back(10 * std::log10(sum));
  }
  double mean = 0;
  for (const double b : bands) mean += b / static_cast<double>(bands.size());
  for (double& b : bands) b -= mean;
  return bands;
}

// Four seconds of the type's cockpit at cruise power and 250 km/h, once it has settled.
std::vector<double> cruise(demo::Aircraft aircraft) {
  const auto sound = demo::cockpitSound(aircraft);
  const demo::FlightState state{.power = {0.8, 0.8, 0.8}, .airspeed = 250, .verticalSpeed = 0};
  std::vector<double> samples;
  for (std::size_t i = 0; i < demo::samplesOf(6); ++i) {
    const double sample = sound->next(state);
    if (i >= demo::samplesOf(2)) samples.push_back(sample);
  }
  return samples;
}

double difference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST(EngineSpectra, TellTheFiveTypesApartAtTheSamePowerAndSpeed) {
  struct Type {
    const char* name;
    demo::Aircraft aircraft;
  };
  const Type types[] = {{"Tu-154B", demo::Aircraft::Tu154},
                        {"Yak-42", demo::Aircraft::Yak42},
                        {"An-24", demo::Aircraft::An24},
                        {"An-2", demo::Aircraft::An2},
                        {"Mi-8", demo::Aircraft::Mi8}};
  std::vector<std::vector<double>> shapes;
  for (const Type& t : types) shapes.push_back(bandShape(cruise(t.aircraft)));
  for (std::size_t a = 0; a < shapes.size(); ++a)
    for (std::size_t b = a + 1; b < shapes.size(); ++b)
      EXPECT_GT(difference(shapes[a], shapes[b]), 3.0) << types[a].name << " and " << types[b].name << " sound alike";
  // The measure itself: the same engine, heard again later, has the same shape.
  const auto again = cruise(demo::Aircraft::An2);
  EXPECT_LT(difference(bandShape({again.begin() + again.size() / 2, again.end()}),
                       bandShape({again.begin(), again.begin() + again.size() / 2})),
            1.5);
}

}  // namespace
