#pragma once
// ParticleSystem: a confetti burst. Play throws a burst of coloured pieces from the object's centre
// that fly out, fall and fade over their lifetime; Stop clears them; Restart does both.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ParticleSystem final : public UiBehaviour {
public:
    void Play();  // a new burst unless one is still playing
    void Stop();  // ends the burst and removes its pieces
    void Restart() {
        Stop();
        Play();
    }
    bool IsPlaying() const { return !pieces_.empty(); }
    std::size_t ParticleCount() const { return pieces_.size(); }

    void SetBurstCount(int count) { burstCount_ = count; }
    void SetLifetime(float seconds) { lifetime_ = seconds; }
    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }

protected:
    void Update() override;
    void Paint(PaintContext& ctx) override;

private:
    struct Piece {
        Vector2 position, velocity, size;
        Color color;
        float age;
    };
    float NextRandom();  // 0..1, a fixed sequence so runs repeat

    std::vector<Piece> pieces_;
    int burstCount_ = 80;
    float lifetime_ = 1.8f;
    float speed_ = 900;
    float gravity_ = 1400;
    std::uint32_t seed_ = 12345;
    std::vector<Color> colors_{{0.95f, 0.33f, 0.33f, 1}, {0.98f, 0.78f, 0.2f, 1}, {0.3f, 0.75f, 0.4f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.75f, 0.4f, 0.9f, 1}};
};

}  // namespace engine
