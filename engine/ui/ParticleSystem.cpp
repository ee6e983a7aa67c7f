/*
 * Simulates and draws a short burst of pieces held in one vector, whose being empty or not is also
 * the playing state. Play fills it, Update moves the pieces and erases those that have reached
 * their lifetime, and Paint draws what is left; once the last piece is erased, Play accepts a new
 * burst.
 */
#include "engine/ui/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace engine {

float ParticleSystem::NextRandom() {
    // Unsigned wraparound is part of the generator; the top 24 bits fit a float exactly, so the
    // result stays below 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (IsPlaying() || colors_.empty()) return;
    for (int i = 0; i < burstCount_; ++i) {
        const float angle = std::numbers::pi_v<float> * (0.1f + 0.8f * NextRandom());  // upwards fan
        const float speed = speed_ * (0.4f + 0.6f * NextRandom());
        // The modulo keeps the index in range should the product round up to the size.
        const Color color = colors_[static_cast<std::size_t>(NextRandom() * static_cast<float>(colors_.size())) % colors_.size()];
        pieces_.push_back({{}, {std::cos(angle) * speed, std::sin(angle) * speed}, {10 + 8 * NextRandom(), 14 + 10 * NextRandom()}, color, 0});
    }
}

void ParticleSystem::Stop() { pieces_.clear(); }

void ParticleSystem::Update() {
    UiBehaviour::Update();
    if (pieces_.empty()) return;
    const auto dt = static_cast<float>(Time::DeltaTime());
    for (Piece& p : pieces_) {
        p.age += dt;
        p.velocity.y -= gravity_ * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(pieces_, [&](const Piece& p) { return p.age >= lifetime_; });
}

void ParticleSystem::Paint(PaintContext& ctx) {
    for (const Piece& p : pieces_) {
        Color c = p.color;
        c.a *= ctx.alpha * (1 - p.age / lifetime_);
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Fill;
        cmd.rect = ctx.LocalToScreen({p.position - p.size * 0.5f, p.size});
        cmd.color = c;
        ctx.list.commands.push_back(std::move(cmd));
    }
}

}  // namespace engine
