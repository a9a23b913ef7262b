#include "SourceRecord.h"

#include "content/JsonFields.h"
#include "platform/Utf.h"

namespace crostic {

std::optional<std::vector<SourceRecord>> SourceRecord::ParseTable(std::string_view text, std::string& error) {
    return ParseRows<SourceRecord>(text, "the source table", "a source record", error,
                                   [](const nlohmann::json& item) {
                                       SourceRecord record;
                                       record.level = ReadInt(item, "level").value_or(0);
                                       record.quote = ReadText(item, "quote").value_or(u"");
                                       record.title = ReadText(item, "title").value_or(u"");
                                       record.section = ReadText(item, "section").value_or(u"");
                                       record.link = ToUtf8(ReadText(item, "link").value_or(u""));
                                       record.checked = ToUtf8(ReadText(item, "checked").value_or(u""));
                                       return record;
                                   });
}

std::string SourceRecord::Describe() const {
    std::string out = ToUtf8(title);
    if (!section.empty()) {
        out += "، " + ToUtf8(section);
    }
    if (!link.empty()) {
        out += "  " + link;
    }
    if (!checked.empty()) {
        out += "  (checked: " + checked + ")";
    }
    return out;
}

}  // namespace crostic
