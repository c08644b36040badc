/*
 * Reads and writes the short owner note of a local save, and keeps a save that is not loaded under
 * a free name beside it. Format and Parse are a pair: the account stands on the first line and the
 * date on the second. KeepLocalSaveAside builds its file name with SafeLabel and tries numbered
 * names until one fits.
 */
#include "platform/saves/LocalSaveOwner.h"

#include "engine/files/FileStore.h"
#include "engine/util/NumberText.h"

namespace {

constexpr std::size_t kLabelCap = 64;
constexpr int kMaxCopies = 100;

// "yyyy-MM-dd HH:mm:ss" as FormatDateTime writes it; only the date is taken.
std::optional<engine::LocalDateTime> ParseDate(std::string_view text) {
    // The length test comes first, so the fixed positions below (year at 0, month at 5, day at 8)
    // exist.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::optional<int> year = engine::TryParseInt(text.substr(0, 4));
    const std::optional<int> month = engine::TryParseInt(text.substr(5, 2));
    const std::optional<int> day = engine::TryParseInt(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    engine::LocalDateTime date;
    date.year = *year;
    date.month = *month;
    date.day = *day;
    if (!engine::IsValidDateTime(date))
        return std::nullopt;
    // The text holds no weekday, so it is worked out from the date.
    date.weekday = engine::WeekdayOf(date.year, date.month, date.day);
    return date;
}

// Characters are dropped, not replaced: "a b/c" becomes "abc", and a label with nothing left
// becomes "unknown".
std::string SafeLabel(std::string_view label) {
    std::string safe;
    for (const char c : label) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (plain && safe.size() < kLabelCap)
            safe += c;
    }
    return safe.empty() ? std::string("unknown") : safe;
}

} // namespace

std::string LocalSaveOwner::Format(std::string_view account, const engine::LocalDateTime& savedOn) {
    return std::string(account) + "\n" + engine::FormatDateTime(engine::DateOnly(savedOn)) + "\n";
}

LocalSaveOwner LocalSaveOwner::Parse(std::string_view text) {
    LocalSaveOwner owner;
    const std::size_t end = text.find('\n');
    owner.account = std::string(text.substr(0, end));
    // Without a line break the whole text is the account and the date stays empty; a malformed
    // date also gives none, but the account is kept.
    if (end != std::string_view::npos)
        owner.savedOn = ParseDate(text.substr(end + 1));
    return owner;
}

std::optional<std::filesystem::path> KeepLocalSaveAside(engine::IFileStore& files,
                                                        const std::filesystem::path& saveFile,
                                                        std::string_view label, const std::string& text,
                                                        std::string& error) {
    const std::string base = saveFile.filename().string() + "." + SafeLabel(label);
    const std::filesystem::path folder = saveFile.parent_path();
    for (int n = 1; n <= kMaxCopies; ++n) {
        // For "save.json" and label "abc" the names run "save.json.abc", "save.json.abc.2" and so
        // on up to ".100".
        const std::filesystem::path copy =
            engine::ChildPath(folder, n == 1 ? base : base + "." + engine::FormatInt(n));
        const engine::ReadTextResult existing = files.ReadText(copy);
        if (existing.text && *existing.text == text)
            return copy; // kept by an earlier start
        if (!existing.missing)
            continue; // another copy (or a name that cannot be read): never written over
        try {
            files.WriteTextAtomic(copy, text);
        } catch (const engine::FileError& e) {
            // A failed write ends the search; later names are not tried.
            error = e.what();
            return std::nullopt;
        }
        return copy;
    }
    error = "every name up to " + base + "." + engine::FormatInt(kMaxCopies) + " is taken";
    return std::nullopt;
}
