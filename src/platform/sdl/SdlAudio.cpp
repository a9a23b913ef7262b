#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Log.h"

namespace crostic {

namespace {

constexpr int CHANNELS_AT_A_TIME = 16;

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDirectory) : directory_(std::move(soundDirectory)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("SdlAudio: no audio ({0}); the game plays silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("SdlAudio: no audio device ({0}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(CHANNELS_AT_A_TIME);
    Mix_Init(MIX_INIT_OGG);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".wav" && StreamFile(file.stem().string()).empty()) {
            toLoad_.push_back(file.stem().string());
        }
    }
    std::sort(toLoad_.begin(), toLoad_.end());
}

std::filesystem::path SdlAudio::StreamFile(const std::string& name) const {
    std::filesystem::path file = directory_ / (name + ".ogg");
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? file : std::filesystem::path{};
}

std::size_t SdlAudio::DecodedCount() const {
    return static_cast<std::size_t>(std::count_if(sources_.begin(), sources_.end(),
                                                  [](const auto& s) { return s.second.chunk != nullptr; }));
}

bool SdlAudio::LoadNext() {
    while (!toLoad_.empty()) {
        const std::string name = toLoad_.back();
        toLoad_.pop_back();
        if (sources_.find(name) == sources_.end()) {
            Find(name);
            return !toLoad_.empty();
        }
    }
    return false;
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    for (auto& [name, source] : sources_) {
        if (source.chunk != nullptr) {
            Mix_FreeChunk(source.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Source* SdlAudio::Find(const std::string& name) {
    if (auto it = sources_.find(name); it != sources_.end()) {
        return it->second.chunk != nullptr ? &it->second : nullptr;
    }
    Source& source = sources_[name];
    const std::filesystem::path file = directory_ / (name + ".wav");
    source.chunk = Mix_LoadWAV(file.string().c_str());
    if (source.chunk == nullptr) {
        Log::Warning("SdlAudio: sound '{0}' couldn't be loaded: {1}", name, Mix_GetError());
        return nullptr;
    }
    if (channels_ >= CHANNELS_AT_A_TIME) {
        Mix_AllocateChannels(channels_ + 1);
    }
    source.channel = channels_++;
    return &source;
}

void SdlAudio::Play(const std::string& source, bool loop) {
    if (!open_) {
        return;
    }
    if (const std::filesystem::path stream = loop ? StreamFile(source) : std::filesystem::path{};
        !stream.empty()) {
        if (music_ == nullptr || musicName_ != source) {
            if (music_ != nullptr) {
                Mix_HaltMusic();
                Mix_FreeMusic(music_);
            }
            music_ = Mix_LoadMUS(stream.string().c_str());
            musicName_ = music_ != nullptr ? source : std::string{};
        }
        if (music_ != nullptr && Mix_PlayMusic(music_, -1) == 0) {
            return;
        }
        Log::Warning("SdlAudio: music '{0}' couldn't be streamed: {1}", source, Mix_GetError());
    }
    Source* s = Find(source);
    if (s == nullptr) {
        return;
    }
    Mix_HaltChannel(s->channel);
    if (Mix_PlayChannel(s->channel, s->chunk, loop ? -1 : 0) < 0) {
        Log::Warning("SdlAudio: sound '{0}' couldn't be played: {1}", source, Mix_GetError());
    }
}

void SdlAudio::Stop(const std::string& source) {
    if (!open_) {
        return;
    }
    if (music_ != nullptr && source == musicName_) {
        Mix_HaltMusic();
    }
    if (auto it = sources_.find(source); it != sources_.end() && it->second.chunk != nullptr) {
        Mix_HaltChannel(it->second.channel);
    }
}

bool SdlAudio::IsPlaying(const std::string& source) const {
    if (!open_) {
        return false;
    }
    if (music_ != nullptr && source == musicName_ && Mix_PlayingMusic() != 0) {
        return true;
    }
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.chunk != nullptr && Mix_Playing(it->second.channel) != 0;
}

}  // namespace crostic
