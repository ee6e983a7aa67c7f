/*
 * Measures a 16-bit clip in three independent ways: peak and RMS straight from the samples,
 * loudness from a filtered copy cut into overlapping blocks, and the jump where a loop wraps
 * compared with the steps near it. Of runs them all and Describe formats the result for the log.
 * Samples are interleaved, so channel c of frame i is at i * channels + c.
 */
#include "AudioMeasurement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace cook {

namespace {

// Scales samples to -1 up to just under 1; a sample of -32768 gives exactly 1 in magnitude, which
// is 0 dBFS.
constexpr double FullScale = 32768.0;

// For amplitude ratios, hence the factor 20: 0.5 gives about -6 dB. Zero gives minus infinity.
double Db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -std::numeric_limits<double>::infinity(); }

// A second-order filter whose coefficients are already divided by a0. It remembers the last two
// inputs and outputs, so samples must arrive in order and each channel needs its own instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages of BS.1770 for any sample rate, from their analogue design.
std::vector<Biquad> KWeighting(double rate) {
    const double shelfGain = 3.999843853973347, shelfQ = 0.7071752369554196, shelfF = 1681.974450955533;
    const double k = std::tan(M_PI * shelfF / rate), vh = std::pow(10, shelfGain / 20);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / shelfQ + k * k;
    const Biquad shelf{(vh + vb * k / shelfQ + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / shelfQ + k * k) / a0,
                       2 * (k * k - 1) / a0, (1 - k / shelfQ + k * k) / a0};
    const double passQ = 0.5003270373238773, passF = 38.13547087602444;
    const double kp = std::tan(M_PI * passF / rate), p0 = 1 + kp / passQ + kp * kp;
    // The numerator 1, -2, 1 sums to zero, so a constant offset adds nothing once the filter has
    // settled.
    const Biquad highPass{1, -2, 1, 2 * (kp * kp - 1) / p0, (1 - kp / passQ + kp * kp) / p0};
    return {shelf, highPass};
}

double Loudness(const engine::AudioClip& clip) {
    const auto channels = static_cast<std::size_t>(clip.Channels());
    const std::size_t frames = clip.FrameCount();
    std::vector<std::vector<double>> weighted(channels, std::vector<double>(frames));
    for (std::size_t c = 0; c < channels; ++c) {
        auto stages = KWeighting(clip.SampleRate());
        for (std::size_t i = 0; i < frames; ++i) {
            double v = clip.Samples()[i * channels + c] / FullScale;
            for (auto& stage : stages) v = stage.Step(v);
            weighted[c][i] = v;
        }
    }
    // Blocks of 400 ms start every 100 ms: at 48000 Hz, 19200 frames every 4800. A clip shorter
    // than one block yields no powers and ends as minus infinity.
    const auto block = static_cast<std::size_t>(0.4 * clip.SampleRate());
    const auto hop = static_cast<std::size_t>(0.1 * clip.SampleRate());
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= frames; start += hop) {
        double sum = 0;
        // Channel energies are added, not averaged, so the same signal in two channels reads about
        // 3 dB louder than in one.
        for (const auto& channel : weighted)
            for (std::size_t i = start; i < start + block; ++i) sum += channel[i] * channel[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    const auto lufs = [](double power) { return -0.691 + 10 * std::log10(power); };
    const auto gatedMean = [&](double threshold) {
        double sum = 0;
        int count = 0;
        // The test for zero comes first to keep silent blocks away from the logarithm.
        for (double p : powers)
            if (p > 0 && lufs(p) > threshold) sum += p, ++count;
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    // The second gate is relative: if the blocks above -70 average -20 LUFS, the final mean takes
    // those above -30.
    return lufs(gatedMean(lufs(absolute) - 10));
}

double SeamRatio(const engine::AudioClip& clip) {
    const auto& samples = clip.Samples();
    const auto channels = static_cast<std::size_t>(clip.Channels());
    const std::size_t frames = clip.FrameCount();
    // 10 ms, or 441 frames at 44100 Hz, but at most half the clip, so the windows at its start and
    // end do not overlap.
    const std::size_t around = std::min(frames / 2, static_cast<std::size_t>(clip.SampleRate() / 100));
    const auto at = [&](std::size_t frame, std::size_t c) { return samples[(frame % frames) * channels + c] / FullScale; };
    double steps = 0, seam = 0;
    for (std::size_t c = 0; c < channels; ++c) {
        for (std::size_t i = 0; i + 1 < around; ++i) {
            steps += std::pow(at(i + 1, c) - at(i, c), 2);
            steps += std::pow(at(frames - around + i + 1, c) - at(frames - around + i, c), 2);
        }
        // The worst channel counts, so a click in one is not diluted by a quiet other.
        seam = std::max(seam, std::abs(at(0, c) - at(frames - 1, c)));
    }
    // Two windows of around - 1 steps in each channel. With an RMS step of 0.01, a seam of 0.05
    // gives a ratio of 5.
    const double typical = std::sqrt(steps / static_cast<double>(2 * channels * (around - 1)));
    return typical > 0 ? seam / typical : 0;
}

}  // namespace

AudioMeasurement AudioMeasurement::Of(const engine::AudioClip& clip) {
    AudioMeasurement m;
    const auto& samples = clip.Samples();
    m.seconds = clip.Seconds();
    double peak = 0, sum = 0;
    for (const std::int16_t s : samples) {
        peak = std::max(peak, std::abs(s / FullScale));
        sum += (s / FullScale) * (s / FullScale);
    }
    m.peakDb = Db(peak);
    m.rmsDb = Db(std::sqrt(sum / static_cast<double>(samples.size())));
    m.loudnessLufs = Loudness(clip);
    m.seamRatio = SeamRatio(clip);
    return m;
}

std::string AudioMeasurement::Describe() const {
    return fmt::format("{:.2f} s, peak {:.1f} dBFS, RMS {:.1f} dBFS, {:.1f} LUFS, seam {:.1f}", seconds, peakDb, rmsDb,
                       loudnessLufs, seamRatio);
}

}  // namespace cook
