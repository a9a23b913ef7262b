#pragma once

#include <filesystem>
#include <string>

#include "platform/PictureShare.h"

namespace crostic {

class FontLibrary;
class TextLayouter;

// Shares pictures on SDL: draws them off screen (DrawOffscreen) and, on the desktop, saves the
// PNG in the folder «رمز بیت» of the pictures folder given (never over an older picture); in the
// browser hands it to the page, which offers the share sheet or downloads it.
class SdlPictureShare : public PictureShare {
  public:
    static constexpr const char* FOLDER = "رمز بیت";

    SdlPictureShare(FontLibrary& fonts, TextLayouter& layouter, std::filesystem::path iconDirectory,
                    std::filesystem::path picturesFolder);

    Result Share(const DrawList& list, const Rect& area, int width, int height,
                 const std::string& fileName) override;

  private:
    FontLibrary& fonts_;
    TextLayouter& layouter_;
    std::filesystem::path iconDirectory_;
    std::filesystem::path picturesFolder_;
};

}  // namespace crostic
