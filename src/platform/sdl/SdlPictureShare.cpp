#include "platform/sdl/SdlPictureShare.h"

#include <SDL_image.h>

#include <system_error>

#include "platform/Log.h"
#include "platform/SafeFileName.h"
#include "platform/sdl/OffscreenPicture.h"

#ifdef __EMSCRIPTEN__
// The page's part (BrowserLibrary.js): offers the file to the share sheet or downloads it.
extern "C" void crostic_share_picture(const char* path, const char* name);
#endif

namespace crostic {

SdlPictureShare::SdlPictureShare(FontLibrary& fonts, TextLayouter& layouter,
                                 std::filesystem::path iconDirectory, std::filesystem::path picturesFolder)
    : fonts_(fonts),
      layouter_(layouter),
      iconDirectory_(std::move(iconDirectory)),
      picturesFolder_(std::move(picturesFolder)) {}

PictureShare::Result SdlPictureShare::Share(const DrawList& list, const Rect& area, int width, int height,
                                            const std::string& fileName) {
    Result result;
    SDL_Surface* picture =
        DrawOffscreen(list, area, width, height, fonts_, layouter_, iconDirectory_, result.error);
    if (picture == nullptr) {
        return result;
    }
#ifdef __EMSCRIPTEN__
    const std::filesystem::path path =
        std::filesystem::path("/tmp") / std::filesystem::path(fileName + ".png");
#else
    const std::filesystem::path folder = picturesFolder_ / std::filesystem::path(FOLDER);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = SafeFileName::Unused(folder, fileName, ".png");
#endif
    result.shared = IMG_SavePNG(picture, path.string().c_str()) == 0;
    SDL_FreeSurface(picture);
    if (!result.shared) {
        result.error = IMG_GetError();
        return result;
    }
#ifdef __EMSCRIPTEN__
    crostic_share_picture(path.string().c_str(), (fileName + ".png").c_str());
    result.where = fileName + ".png";
#else
    result.where = path.string();
#endif
    return result;
}

}  // namespace crostic
