#pragma once
// AudioMeasurement: what the cook log says of each clip, so a level of loudness or a seam can be
// checked without listening: length, sample peak, RMS, integrated loudness (ITU-R BS.1770: K-weighted,
// gated over 400 ms blocks) and the step from its last sample to its first, where a loop wraps, as a
// multiple of the RMS step between neighbouring samples in the 10 ms on either side (about 1 or less:
// no click; far above 1: a click at the seam).
#include <string>

#include "engine/audio/AudioClip.h"

namespace cook {

struct AudioMeasurement {
    double seconds = 0;
    double peakDb = 0;        // dBFS
    double rmsDb = 0;         // dBFS
    double loudnessLufs = 0;  // -inf for silence
    double seamRatio = 0;     // the wrap's step over the RMS step around it

    static AudioMeasurement Of(const engine::AudioClip& clip);
    std::string Describe() const;  // "52.6 s, peak -1.0 dBFS, RMS -19.2 dBFS, -16.0 LUFS, seam 0.8"
};

}  // namespace cook
