#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

// Where one level's quote was checked word for word: the edition or archive page for verse and
// prose, a collection that lists it for a proverb. The table "sources.json" holds one per level;
// each record repeats its level's quote so that a moved or edited level cannot keep a source
// that was checked against another text.
struct SourceRecord {
    int level = 0;
    std::u16string quote;
    std::u16string title;    // the book, edition or collection
    std::u16string section;  // the part of it: a chapter, a story, a ghazal's number, a page
    std::string link;        // an address where the text can be read; may be empty
    // How the text was compared: "search" when it was compared word for word with the page
    // named here, "earlier" when it was compared in an earlier review that kept no page.
    std::string checked;

    // The table: a JSON array of objects with the keys "level", "quote", "title", "section", "link"
    // and "checked". Anything else gives nothing and the reason in `error`.
    static std::optional<std::vector<SourceRecord>> ParseTable(std::string_view text, std::string& error);

    // The record as `show` prints it, in one line.
    std::string Describe() const;
};

}  // namespace crostic
