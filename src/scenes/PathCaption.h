#pragma once

#include <string>
#include <string_view>

namespace crostic {

class TextLabel;

// Where a saved picture went, told in a Persian sentence with the path shown as it is: left to
// right with its folders in order, its own digits, and, when it is too long for its label, its
// middle left out («…») so that the start and the file's name stay in view.
class PathCaption {
  public:
    static constexpr char16_t ELLIPSIS = u'…';

    // «تصویر در PATH ذخیره شد.» with the path set apart as a left-to-right island, `removed`
    // characters of its middle left out; for a bare file name (what the browser hands on)
    // «تصویر با نام NAME آماده شد.».
    static std::u16string Sentence(std::u16string_view path, size_t removed = 0);
    // The path with `removed` characters of its middle given up for «…»; the whole path for 0.
    static std::u16string Elided(std::u16string_view path, size_t removed);
    // The sentence of `path` on `label`, which keeps the path's digits Latin, eliding the path
    // as little as lets the text fit the label's box.
    static void Show(TextLabel& label, const std::string& path);
};

}  // namespace crostic
