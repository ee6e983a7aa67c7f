/*
 * Plays decoded clips as chunks on SDL_mixer's channels and streamed clips through a hook that
 * runs after the channels are mixed. A voice's id is its channel number, and Play picks the path
 * by the kind of clip. The audio thread walks streams_ in the hook, so changes to that list are
 * made under streamsLock_. Starting a sound first clears out what has ended.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerStream.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int Rate = 44100;
constexpr int BufferFrames = 1024;
constexpr int Channels = 16;  // voices and one-shots together

int MixerVolume(float volume) {
    // Scales to the mixer's 0..128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// The converted samples (when the device needs another format) live here as long as the chunk that
// points into them; `clip` tells when the clip they came from is gone.
struct SdlAudioBackend::Chunk {
    // Weak, so that a cached chunk does not keep its clip alive; playing_ does that while a
    // channel needs it.
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> bytes;
    Mix_Chunk chunk{};
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(Rate, AUDIO_S16SYS, 2, BufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Device device{};
    // The device may have opened with another format than requested, and chunks and streams are
    // converted to the one it really has.
    Mix_QuerySpec(&device.rate, &device.format, &device.channels);
    Mix_AllocateChannels(Channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::SdlAudioBackend(Device device)
    : device_(device), voiceChannels_(Channels, false), playing_(Channels) {
    // Set last, with the members built, because the audio thread may call the hook from here on.
    Mix_SetPostMix(&SdlAudioBackend::MixStreams, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);  // returns once the audio thread has left the hook
    // The members are destroyed only after this body, so the chunks and samples the channels read
    // still exist until playback has halted.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::Driver() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

AudioBackend::VoiceId SdlAudioBackend::OpenVoice() {
    // Voices take the lowest channels, which the mixer then keeps out of one-shot allocation.
    const auto free = std::find(voiceChannels_.begin(), voiceChannels_.end(), false);
    // The last channel is held back for one-shots: of 16, voices can take 0 to 14.
    if (free == voiceChannels_.end() - 1) {
        Log::Error("[Audio] No free mixer channel for another audio source");
        return -1;
    }
    const auto channel = static_cast<int>(free - voiceChannels_.begin());
    voiceChannels_[static_cast<std::size_t>(channel)] = true;
    // Reserves up to the highest voice in use, gaps included: with voices 0 and 2 open, that is 3
    // channels.
    const auto reserved = std::find(voiceChannels_.rbegin(), voiceChannels_.rend(), true);
    Mix_ReserveChannels(static_cast<int>(voiceChannels_.rend() - reserved));
    return channel;
}

void SdlAudioBackend::CloseVoice(VoiceId voice) {
    if (voice < 0 || voice >= ChannelCount()) return;
    Mix_HaltChannel(voice);
    TakeStream(voice);
    voiceChannels_[static_cast<std::size_t>(voice)] = false;
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    auto& slot = chunks_[clip.get()];
    // A new clip can get the address of one that is gone. The weak pointer then no longer matches,
    // and the chunk is made afresh.
    if (slot && slot->clip.lock() == clip) return &slot->chunk;
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                          device_.format, static_cast<Uint8>(device_.channels), device_.rate) < 0) {
        Log::Error("[Audio] Cannot convert clip '{}' for the audio device: {}", clip->Name(), SDL_GetError());
        // The lookup above may have made an empty slot, and DropUnusedChunks reads through each
        // entry's pointer, so the slot must not stay.
        chunks_.erase(clip.get());
        return nullptr;
    }
    auto made = std::make_unique<Chunk>();
    made->clip = clip;
    const auto length = static_cast<int>(clip->Samples().size() * sizeof(std::int16_t));
    if (convert.needed) {
        // SDL converts in place and may need more room on the way than the input takes, hence
        // len_mult; afterwards the buffer is cut to the len_cvt bytes that came out.
        made->bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
        std::memcpy(made->bytes.data(), clip->Samples().data(), static_cast<std::size_t>(length));
        convert.buf = made->bytes.data();
        convert.len = length;
        if (SDL_ConvertAudio(&convert) != 0) {
            Log::Error("[Audio] Cannot convert clip '{}' for the audio device: {}", clip->Name(), SDL_GetError());
            chunks_.erase(clip.get());
            return nullptr;
        }
        made->bytes.resize(static_cast<std::size_t>(convert.len_cvt));
    }
    // In the device's own format the chunk reads the clip's samples, no copy (the mixer only reads a
    // chunk it did not allocate); they stay alive while the clip plays (playing_).
    made->chunk.allocated = 0;
    made->chunk.abuf = convert.needed ? made->bytes.data() : const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip->Samples().data()));
    made->chunk.alen = static_cast<Uint32>(convert.needed ? made->bytes.size() : static_cast<std::size_t>(length));
    made->chunk.volume = MIX_MAX_VOLUME;
    // Moving the unique_ptr leaves the Chunk and its bytes where they are, so abuf stays valid.
    slot = std::move(made);
    return &slot->chunk;
}

// Channel -1 lets the mixer pick a free channel outside the reserved ones. `loops` counts the
// repeats after the first pass, with -1 for endless.
void SdlAudioBackend::Start(int channel, const std::shared_ptr<const AudioClip>& clip, int loops, float volume) {
    DropUnusedChunks();
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    if (channel >= 0) Mix_HaltChannel(channel);
    const int used = Mix_PlayChannel(channel, chunk, loops);
    if (used < 0) {
        if (channel >= 0) Log::Error("[Audio] Cannot play clip '{}': {}", clip->Name(), Mix_GetError());
        return;  // a one-shot with every channel busy is skipped
    }
    // For a one-shot the channel is known only now, and it still has the volume of whatever used
    // it before.
    Mix_Volume(used, MixerVolume(volume));
    // Holding the clip keeps its samples and its cached chunk alive until the channel is found
    // idle.
    playing_[static_cast<std::size_t>(used)] = clip;
}

void SdlAudioBackend::DropUnusedChunks() {
    // Comes before the chunks are checked: the reference let go here may be a clip's last, which
    // makes its chunk expire.
    for (int channel = 0; channel < ChannelCount(); ++channel)
        if (!Mix_Playing(channel)) playing_[static_cast<std::size_t>(channel)].reset();
    std::erase_if(chunks_, [](const auto& entry) { return entry.second->clip.expired(); });
    std::vector<std::unique_ptr<MixerStream>> ended;  // freed once the lock is let go
    // Declared after `ended`, so it is destroyed first and the streams are freed without holding
    // up the audio thread.
    const std::lock_guard lock(streamsLock_);
    // A voice's ended stream stays until the voice plays again: it tells how it ended.
    for (auto& [voice, stream] : streams_)
        if (voice < 0 && stream->Finished()) ended.push_back(std::move(stream));
    // The streams moved out left null pointers, which have to go under the same lock, as the hook
    // calls through each entry.
    std::erase_if(streams_, [](const auto& entry) { return !entry.second; });
}

void SdlAudioBackend::StartStream(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    DropUnusedChunks();
    // Opened before the lock is taken, so the audio thread does not wait for the decoder to be set
    // up.
    auto stream = MixerStream::Open(clip, {device_.rate, device_.format, device_.channels}, loop, MixerVolume(volume));
    if (!stream) return;
    const std::lock_guard lock(streamsLock_);
    streams_.emplace_back(voice, std::move(stream));
}

// Hands the stream to the caller, so it is freed after the lock is released, even where the result
// is ignored.
std::unique_ptr<MixerStream> SdlAudioBackend::TakeStream(VoiceId voice) {
    const std::lock_guard lock(streamsLock_);
    const auto found = std::find_if(streams_.begin(), streams_.end(), [voice](const auto& entry) { return entry.first == voice; });
    if (found == streams_.end()) return nullptr;
    auto stream = std::move(found->second);
    streams_.erase(found);
    return stream;
}

MixerStream* SdlAudioBackend::StreamOf(VoiceId voice) const {
    // Only the main thread changes the list, so it reads it without the lock.
    const auto found = std::find_if(streams_.begin(), streams_.end(), [voice](const auto& entry) { return entry.first == voice; });
    return found == streams_.end() ? nullptr : found->second.get();
}

void SdlAudioBackend::MixStreams(void* self, std::uint8_t* out, int length) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // Held for the whole pass, so a stream cannot be taken out and freed while it is being mixed.
    const std::lock_guard lock(backend.streamsLock_);
    for (auto& [voice, stream] : backend.streams_) stream->MixInto(out, length);
}

void SdlAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (voice < 0 || voice >= ChannelCount() || !clip) return;
    // Goes first on both paths: a stream left in the list would go on sounding and answer
    // IsPlaying for the new clip.
    TakeStream(voice);
    if (clip->IsStreamed()) {
        Mix_HaltChannel(voice);
        started_.erase(voice);
        StartStream(voice, clip, loop, volume);
        return;
    }
    Start(voice, clip, loop ? -1 : 0, volume);
    started_[voice] = {SDL_GetTicks(), loop};
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (MixerStream* stream = StreamOf(voice)) {
        stream->SetLoop(loop);
        return;
    }
    const auto found = started_.find(voice);
    // Only a channel started as endless is changed: turning its loop off sets a time to stop, and
    // turning it on again lifts that. A clip started to play once runs to its end.
    if (voice < 0 || voice >= ChannelCount() || found == started_.end() || !found->second.loops || !Mix_Playing(voice)) return;
    const auto& clip = playing_[static_cast<std::size_t>(voice)];
    if (!clip) return;
    if (loop) {
        Mix_ExpireChannel(voice, -1);
        return;
    }
    const auto pass = static_cast<std::uint32_t>(clip->Seconds() * 1000);
    const std::uint32_t elapsed = SDL_GetTicks() - found->second.ticks;  // unsigned: right across the wrap
    // For a 2 s clip started 3.5 s ago, 3500 % 2000 is 1500, so 500 ms of the pass are left.
    const std::uint32_t left = pass == 0 ? 0 : pass - elapsed % pass;
    // At least 1, because the mixer takes 0 as no limit, and a clip under a millisecond gives 0.
    Mix_ExpireChannel(voice, static_cast<int>(std::max<std::uint32_t>(left, 1)));
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (voice < 0 || voice >= ChannelCount()) return;
    Mix_HaltChannel(voice);
    TakeStream(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (voice < 0 || voice >= ChannelCount()) return false;
    const MixerStream* stream = StreamOf(voice);
    return stream ? !stream->Finished() : Mix_Playing(voice) != 0;
}

bool SdlAudioBackend::StoppedAtDamage(VoiceId voice) const {
    // Stop takes the stream away and Play replaces it, so the answer lasts only until either is
    // called.
    const MixerStream* stream = StreamOf(voice);
    return stream && stream->StoppedAtDamage();
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (voice < 0 || voice >= ChannelCount()) return;
    Mix_Volume(voice, MixerVolume(volume));
    if (MixerStream* stream = StreamOf(voice)) stream->SetVolume(MixerVolume(volume));
}

void SdlAudioBackend::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip) return;
    // Streamed one-shots share the id -1, so several can be listed at once; they use no mixer
    // channel, and DropUnusedChunks removes them when finished.
    if (clip->IsStreamed()) StartStream(-1, clip, false, volume);
    else Start(-1, clip, 0, volume);
}

}  // namespace engine
