#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include "platform/LateSymbol.h"
#endif

#include <algorithm>
#include <utility>

#include "platform/Log.h"

namespace crostic {

namespace {

constexpr int CHANNELS_AT_A_TIME = 16;

// The SDL_mixer functions the game calls. The desktop build loads the library, and the codec
// libraries it brings (FLAC, MP3, MOD, MIDI with its synthesiser...), after the first frame rather
// than with the program, whose start it cost several milliseconds; the browser build links it in.
struct Mixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
};

Mixer mixer;

#ifdef __EMSCRIPTEN__
bool LoadMixer() {
    mixer = Mixer{&Mix_OpenAudio,   &Mix_CloseAudio, &Mix_Init,      &Mix_AllocateChannels, &Mix_LoadWAV_RW,
                  &Mix_LoadMUS,     &Mix_FreeChunk,  &Mix_FreeMusic, &Mix_PlayChannelTimed, &Mix_PlayMusic,
                  &Mix_HaltChannel, &Mix_HaltMusic,  &Mix_Playing,   &Mix_PlayingMusic};
    return true;
}
#else
// Once a run; the library stays loaded to its end.
bool LoadMixer() {
    static const bool loaded = [] {
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* reason = dlerror();
            Log::Info("SdlAudio: no SDL_mixer ({0}); the game plays silently", reason ? reason : "unknown");
            return false;
        }
        Mixer m;
        const bool found = FindLateSymbol(library, m.openAudio, "Mix_OpenAudio") &&
                           FindLateSymbol(library, m.closeAudio, "Mix_CloseAudio") &&
                           FindLateSymbol(library, m.init, "Mix_Init") &&
                           FindLateSymbol(library, m.allocateChannels, "Mix_AllocateChannels") &&
                           FindLateSymbol(library, m.loadWav, "Mix_LoadWAV_RW") &&
                           FindLateSymbol(library, m.loadMusic, "Mix_LoadMUS") &&
                           FindLateSymbol(library, m.freeChunk, "Mix_FreeChunk") &&
                           FindLateSymbol(library, m.freeMusic, "Mix_FreeMusic") &&
                           FindLateSymbol(library, m.playChannel, "Mix_PlayChannelTimed") &&
                           FindLateSymbol(library, m.playMusic, "Mix_PlayMusic") &&
                           FindLateSymbol(library, m.haltChannel, "Mix_HaltChannel") &&
                           FindLateSymbol(library, m.haltMusic, "Mix_HaltMusic") &&
                           FindLateSymbol(library, m.playing, "Mix_Playing") &&
                           FindLateSymbol(library, m.playingMusic, "Mix_PlayingMusic");
        if (!found) {
            Log::Info("SdlAudio: SDL_mixer lacks {0}; the game plays silently", dlerror());
            return false;
        }
        mixer = m;
        return true;
    }();
    return loaded;
}
#endif

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDirectory) : directory_(std::move(soundDirectory)) {}

void SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("SdlAudio: no audio ({0}); the game plays silently", SDL_GetError());
        return;
    }
    if (mixer.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("SdlAudio: no audio device ({0}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    mixer.allocateChannels(CHANNELS_AT_A_TIME);
    mixer.init(MIX_INIT_OGG);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".wav" && StreamFile(file.stem().string()).empty()) {
            toLoad_.push_back(file.stem().string());
        }
    }
    std::sort(toLoad_.begin(), toLoad_.end());
    if (!loopAsked_.empty()) {
        Play(std::exchange(loopAsked_, std::string{}), true);
    }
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
    switch (stage_) {
        case Stage::Library:
            stage_ = LoadMixer() ? Stage::Device : Stage::Silent;
            break;
        case Stage::Device:
            OpenDevice();
            stage_ = open_ ? Stage::Effects : Stage::Silent;
            break;
        case Stage::Effects:
            return DecodeNext();
        case Stage::Silent:
            return false;
    }
    if (stage_ == Stage::Silent) {
        loopAsked_.clear();
        return false;
    }
    return stage_ == Stage::Device || !toLoad_.empty();
}

bool SdlAudio::DecodeNext() {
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
    mixer.haltChannel(-1);
    if (music_ != nullptr) {
        mixer.haltMusic();
        mixer.freeMusic(music_);
    }
    for (auto& [name, source] : sources_) {
        if (source.chunk != nullptr) {
            mixer.freeChunk(source.chunk);
        }
    }
    mixer.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Source* SdlAudio::Find(const std::string& name) {
    if (auto it = sources_.find(name); it != sources_.end()) {
        return it->second.chunk != nullptr ? &it->second : nullptr;
    }
    Source& source = sources_[name];
    const std::filesystem::path file = directory_ / (name + ".wav");
    source.chunk = mixer.loadWav(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (source.chunk == nullptr) {
        Log::Warning("SdlAudio: sound '{0}' couldn't be loaded: {1}", name, Mix_GetError());
        return nullptr;
    }
    if (channels_ >= CHANNELS_AT_A_TIME) {
        mixer.allocateChannels(channels_ + 1);
    }
    source.channel = channels_++;
    return &source;
}

void SdlAudio::Play(const std::string& source, bool loop) {
    if (!open_) {
        if (loop && stage_ != Stage::Silent) {
            loopAsked_ = source;
        }
        return;
    }
    if (const std::filesystem::path stream = loop ? StreamFile(source) : std::filesystem::path{};
        !stream.empty()) {
        if (music_ == nullptr || musicName_ != source) {
            if (music_ != nullptr) {
                mixer.haltMusic();
                mixer.freeMusic(music_);
            }
            music_ = mixer.loadMusic(stream.string().c_str());
            musicName_ = music_ != nullptr ? source : std::string{};
        }
        if (music_ != nullptr && mixer.playMusic(music_, -1) == 0) {
            return;
        }
        Log::Warning("SdlAudio: music '{0}' couldn't be streamed: {1}", source, Mix_GetError());
    }
    Source* s = Find(source);
    if (s == nullptr) {
        return;
    }
    mixer.haltChannel(s->channel);
    if (mixer.playChannel(s->channel, s->chunk, loop ? -1 : 0, -1) < 0) {
        Log::Warning("SdlAudio: sound '{0}' couldn't be played: {1}", source, Mix_GetError());
    }
}

void SdlAudio::Stop(const std::string& source) {
    if (!open_) {
        if (source == loopAsked_) {
            loopAsked_.clear();
        }
        return;
    }
    if (music_ != nullptr && source == musicName_) {
        mixer.haltMusic();
    }
    if (auto it = sources_.find(source); it != sources_.end() && it->second.chunk != nullptr) {
        mixer.haltChannel(it->second.channel);
    }
}

bool SdlAudio::IsPlaying(const std::string& source) const {
    if (!open_) {
        return !source.empty() && source == loopAsked_;
    }
    if (music_ != nullptr && source == musicName_ && mixer.playingMusic() != 0) {
        return true;
    }
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.chunk != nullptr && mixer.playing(it->second.channel) != 0;
}

}  // namespace crostic
