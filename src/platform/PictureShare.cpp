#include "platform/PictureShare.h"

namespace crostic {

PictureShare::Result PictureShare::Share(const DrawList&, const Rect&, int, int, const std::string&) {
    Result result;
    result.error = "this platform cannot draw pictures";
    return result;
}

}  // namespace crostic
