/*
 * Builds a link by putting the scheme before a pattern code, and reads one back: trim, check the
 * scheme in any letter case, decode percent escapes, then cut slashes from both ends.
 */
#include "dialogs/PatternLink.h"

#include <QByteArray>

#include "base/TextUtils.h"

namespace {

constexpr std::string_view Scheme = "quillory:";

} // namespace

std::string PatternLink(const std::string& code)
{
    return std::string(Scheme) + code;
}

std::optional<std::string> CodeOfPatternLink(std::string_view text)
{
    text = Trim(text);
    if (text.size() < Scheme.size() || !SameText(text.substr(0, Scheme.size()), Scheme)) {
        return std::nullopt;
    }
    const QByteArray escaped(text.data() + Scheme.size(), static_cast<qsizetype>(text.size() - Scheme.size()));
    std::string code = QByteArray::fromPercentEncoding(escaped).toStdString();
    const size_t first = code.find_first_not_of('/');
    // A code of slashes alone, such as "//", is erased to empty, and "//AB/" comes out as "AB".
    code.erase(0, first == std::string::npos ? code.size() : first);
    const size_t last = code.find_last_not_of('/');
    code.erase(last == std::string::npos ? 0 : last + 1);
    return code;
}
