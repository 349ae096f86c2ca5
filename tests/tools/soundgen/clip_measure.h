#pragma once
// Objective checks on sound: level, DC, loop seams, loudness and how much the spectrum moves.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace measure {

inline double PeakDbfs(const std::vector<float>& x) {
  float peak = 0;
  for (float s : x) peak = std::max(peak, std::fabs(s));
  return 20.0 * std::log10(std::max(peak, 1e-9f));
}

inline double Mean(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += s;
  return x.empty() ? 0.0 : sum / x.size();
}

inline double RmsDbfs(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += double(s) * s;
  return 10.0 * std::log10(std::max(sum / std::max<size_t>(x.size(), 1), 1e-18));
}

// The jump from the last sample back to the first, against the clip's own sample-to-sample
// movement: a clean loop's seam is an ordinary step (ratio well under 4).
inline double SeamStepRatio(const std::vector<float>& x) {
  double sum = 0;
  for (size_t i = 1; i < x.size(); ++i) sum += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
  double rmsStep = std::sqrt(sum / std::max<size_t>(x.size() - 1, 1));
  return std::fabs(x.front() - x.back()) / std::max(rmsStep, 1e-6);
}

inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> u = 1;
      for (size_t k = 0; k < len / 2; ++k, u *= w) {
        auto even = a[i + k], odd = a[i + k + len / 2] * u;
        a[i + k] = even + odd;
        a[i + k + len / 2] = even - odd;
      }
    }
  }
}

struct SpectrumMotion {
  double meanFlux;      // 1 - cosine similarity of successive windows' spectra, averaged
  int distinctPeaks;    // different strongest bins over all windows
};

// Windows of 4096 samples every `hopSeconds`.
inline SpectrumMotion MeasureSpectrumMotion(const std::vector<float>& x, int rate, double hopSeconds = 0.5) {
  constexpr size_t kSize = 4096;
  std::vector<std::vector<double>> spectra;
  std::vector<int> peaks;
  for (size_t start = 0; start + kSize <= x.size(); start += size_t(hopSeconds * rate)) {
    std::vector<std::complex<double>> a(kSize);
    for (size_t i = 0; i < kSize; ++i)
      a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kSize));
    Fft(a);
    std::vector<double> magnitude(kSize / 2);
    for (size_t i = 1; i < kSize / 2; ++i) magnitude[i] = std::abs(a[i]);
    peaks.push_back(int(std::max_element(magnitude.begin(), magnitude.end()) - magnitude.begin()));
    spectra.push_back(std::move(magnitude));
  }
  double flux = 0;
  for (size_t w = 1; w < spectra.size(); ++w) {
    double dot = 0, a2 = 0, b2 = 0;
    for (size_t i = 0; i < spectra[w].size(); ++i) {
      dot += spectra[w][i] * spectra[w - 1][i];
      a2 += spectra[w][i] * spectra[w][i];
      b2 += spectra[w - 1][i] * spectra[w - 1][i];
    }
    flux += 1.0 - dot / std::max(std::sqrt(a2 * b2), 1e-18);
  }
  std::sort(peaks.begin(), peaks.end());
  int distinct = int(std::unique(peaks.begin(), peaks.end()) - peaks.begin());
  return {spectra.size() > 1 ? flux / (spectra.size() - 1) : 0.0, distinct};
}

}  // namespace measure
